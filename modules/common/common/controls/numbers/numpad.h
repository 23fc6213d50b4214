#pragma once

#include "common/input/numpad_editor.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class HeldKeyRepeater;
class NumpadKey;
class ObservableFlag;
class TextController;

// The settings of a keypad, in the order of its table.
struct NumpadFields {
    TextController* controller = nullptr;           // the text the keys edit (the caller's)
    std::function<void(const QString&)> onChanged;  // after every key that changed the text
    std::function<void(const QString&)> onKeyTap;   // every key, before it applies
    int columns = 6;
    double columnSpacing = 10;
    double rowSpacing = 10;
    double keyAspectRatio = 1;
    std::optional<bool> currency;  // unset: as the shop shows its unit
    bool decimal = true;
    bool showTripleZero = false;
    bool keyShadow = true;
    bool showRetype = false;
    QWidget* extra = nullptr;  // the keypad takes it
    bool groupThousands = true;
    bool rawInput = false;
    int maxLength = 256;
    std::function<void()> onTapABC;
    ObservableFlag* retypeOnNextInput = nullptr;  // the owner's
    bool enabled = true;
    bool showDelete = true;
};

struct NumpadSimpleArgs {
    std::optional<bool> currency;
    std::optional<bool> decimal;  // unset: off with ABC, else as the shop's decimal mode allows
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onKeyTap;
    std::function<void()> onTapABC;
};

struct NumpadMoneyArgs {
    bool enabled = true;
    QWidget* extra = nullptr;
    ObservableFlag* retypeOnNextInput = nullptr;
};

// The on-screen keypad: it edits its controller's text key by key as a cash register keypad
// does (NumpadEditor), shows no field of its own, and holds no text. Digits act on release;
// DEL deletes on press and, held, again after 400 ms and then every 100 ms until released or
// nothing is left. One such repeat runs per window.
class Numpad : public QWidget {
    Q_OBJECT

public:
    using Fields = NumpadFields;
    explicit Numpad(Fields fields, QWidget* parent = nullptr);
    ~Numpad() override;

    static Numpad* pinCode(TextController* controller,
                           std::function<void(const QString&)> onChanged = {});
    using SimpleArgs = NumpadSimpleArgs;
    static Numpad* simple(TextController* controller, SimpleArgs args = {});
    static Numpad* custom(TextController* controller);
    using MoneyArgs = NumpadMoneyArgs;
    static Numpad* money(TextController* controller, double keyAspectRatio, MoneyArgs args = {});

    static constexpr double kMaxWidth = 550;

    const Fields& fields() const { return f_; }
    NumpadRules rules() const;
    QStringList visibleKeys() const;
    // The cell of a key, nullptr when the keypad has none.
    NumpadKey* keyCell(const QString& key) const;
    const std::vector<NumpadKey*>& cells() const { return cells_; }
    void setEnabledPad(bool enabled);
    void setRetypeOnNextInput(ObservableFlag* flag) { f_.retypeOnNextInput = flag; }

    // Applies one key; true when the text changed.
    bool handleKey(const QString& key);
    // The touch entry points of a cell.
    void tapDown(const QString& key);
    void tapUp(const QString& key, bool inside = true);

    // The repeat of the held delete key of `widget`'s window.
    static HeldKeyRepeater& repeaterFor(QWidget* widget);

    // Cell width, height and label size for the width the keypad has.
    struct Metrics {
        double cellWidth = 0;
        double cellHeight = 0;
        double fontSize = 16;
    };
    Metrics metricsFor(double width) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool consumeRetype(const QString& key);
    void layoutCells();

    Fields f_;
    std::vector<NumpadKey*> cells_;
};

// One key of a keypad (a blank cell takes no touch).
class NumpadKey : public QWidget {
    Q_OBJECT

public:
    NumpadKey(Numpad* pad, QString key, QWidget* parent);
    const QString& key() const { return key_; }
    bool isPressed() const { return pressed_; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Numpad* pad_;
    QString key_;
    bool pressed_ = false;
    double fontSize_ = 16;
};
