#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CDialog;
class Numpad;
class ObservableFlag;
class Route;
class TextController;
namespace QCoro {
template <typename T>
class Task;
}

struct NumberInputDialogFields {
    std::optional<QString> title;
    double value = 0;             // the starting value, and the result when nothing readable
    std::optional<bool> decimal;  // passed to the keypad
    std::function<void(double)> onConfirm;
};

// The body of the number dialog: the typed number above a simple keypad. The starting value is
// highlighted: the first key replaces it (5, then 7 gives 7, then 8 gives 78) and DEL clears it.
// A tap on the value highlights it again; a tap elsewhere in the body removes the highlight.
// Confirm reports the number (the starting value when the text does not read) and closes the
// dialog with it.
class NumberInputDialog : public QWidget {
    Q_OBJECT

public:
    using Fields = NumberInputDialogFields;
    explicit NumberInputDialog(Fields fields, QWidget* parent = nullptr);
    ~NumberInputDialog() override;

    // The dialog around a new body (title left-aligned, close button, confirm).
    static CDialog* makeDialog(Fields fields);
    // Opens it on `context`'s window; the route's result is the confirmed number.
    static Route* open(QWidget* context, Fields fields, bool dismissible = true);
    // Opens it and waits: the confirmed number, or nothing when it was closed otherwise.
    static QCoro::Task<std::optional<double>> show(QWidget* context, Fields fields,
                                                   bool dismissible = true);

    TextController* controller() const { return controller_; }
    Numpad* numpad() const { return numpad_; }
    QWidget* valueBox() const { return valueBox_; }
    bool isRetype() const { return retype_; }
    void setRetype(bool retype);
    // What the confirm button does.
    void confirm();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Fields f_;
    TextController* controller_;
    ObservableFlag* retypeFlag_;
    Numpad* numpad_ = nullptr;
    QWidget* valueBox_ = nullptr;
    bool retype_ = true;
};
