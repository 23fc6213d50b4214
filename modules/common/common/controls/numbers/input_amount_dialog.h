#pragma once

#include "common/controls/numbers/input_amount_panel.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CDialog;
class Route;

// The settings of the amount dialog, in the order of its table.
struct InputAmountDialogFields {
    QString title;
    QString label;
    double value = 0;
    bool allowPercent = false;
    bool allowAmount = false;
    bool isPercent = false;
    double baseAmount = 0;  // what 100 % stands for
    bool hasNote = false;
    std::optional<QString> noteTitle;
    std::optional<QString> note;
    PickNote onPickNote;
    std::function<std::optional<QString>(double n, bool isPercent)> validator;
    std::function<void(double n, bool isPercent, std::optional<QString> note)> onConfirm;
};

// The body of the discount, surcharge, tax and fee dialog: the amount panel, converting the
// typed number when the mode switches so that the entry keeps its worth (base 200 000: 20 000
// becomes 10 %, and back). Confirm checks the 100 % limit and the caller's rule (each shown as
// an error toast, the dialog staying open), then reports and closes; cancel only closes.
class InputAmountDialog : public QWidget {
    Q_OBJECT

public:
    using Fields = InputAmountDialogFields;
    explicit InputAmountDialog(Fields fields, QWidget* parent = nullptr);
    ~InputAmountDialog() override;

    // The dialog around a new body (title centred, no close button, cancel and confirm).
    static CDialog* makeDialog(Fields fields);
    static Route* open(QWidget* context, Fields fields);

    bool isPercent() const { return isPercent_; }
    TextController* amountController() const { return amount_; }
    TextController* noteController() const { return note_; }
    InputAmountPanel* panel() const { return panel_; }
    // What the switch and the buttons do.
    void togglePercent(bool isPercent);
    void confirm();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Fields f_;
    TextController* amount_;
    TextController* note_;
    bool isPercent_;
    InputAmountPanel* panel_ = nullptr;
};
