#pragma once

#include "common/controls/layout/edge_insets.h"
#include "common/enums/number_enums.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class CText;

// How a counter value was produced.
enum class CounterType { increase, decrease, input };

// The settings of the quantity counter, in the order of its table.
struct CounterFields {
    std::optional<double> value;  // absent: shown blank, counted as 0 by the buttons
    double min = 0;
    std::optional<double> max;
    std::function<void(double, CounterType)> onChanged;
    std::optional<QString> dialogTitle;
    std::optional<double> width;
    std::optional<bool> decimal;  // passed to the number dialog
    std::optional<DecimalEnum> customDecimalType;
    bool underline = true;
    bool canInput = true;
    bool onlyIncIfZero = false;
    std::function<void()> onTapNumber;  // replaces the number dialog
    bool enable = true;
    std::optional<EdgeInsets> paddingNumber;  // 16 left and right
    double step = 1;
};

struct CounterArgs {
    bool canInput = true;
    std::optional<DecimalEnum> customDecimalType;
    std::optional<bool> decimal;
    std::optional<QString> dialogTitle;
    bool enable = true;
    std::optional<double> max;
    double min = 0;
    bool onlyIncIfZero = false;
    std::optional<EdgeInsets> paddingNumber;
    double step = 1;
    bool underline = true;
    std::optional<double> width;
};

struct CounterIntegerArgs {
    std::optional<std::int64_t> max;
    std::int64_t min = 0;
};

// The quantity stepper: minus, the value, plus. It never changes its own value: it proposes
// value ± step (summed exactly, so 0.2 + 0.1 is 0.3) when that lies within min and max, and a
// value typed in the number dialog when it lies within them; the owner passes the value back.
class Counter : public QWidget {
    Q_OBJECT

public:
    using Fields = CounterFields;
    explicit Counter(Fields fields, QWidget* parent = nullptr);

    using Args = CounterArgs;
    static Counter* make(std::function<void(double, CounterType)> onChanged,
                         std::optional<double> value, Args args = {});
    using IntegerArgs = CounterIntegerArgs;
    static Counter* integer(std::function<void(std::int64_t, CounterType)> onChanged,
                            std::int64_t value, IntegerArgs args = {});
    static Counter* nullable(std::function<void(double, CounterType)> onChanged,
                             std::function<void()> onTapNumber, std::optional<double> value);
    static Counter* nullableInteger(std::function<void(std::int64_t, CounterType)> onChanged,
                                    std::optional<std::int64_t> value, std::optional<double> width);

    const Fields& fields() const { return f_; }
    void setValue(std::optional<double> value);
    double incTarget() const;
    double decTarget() const;
    bool canIncrease() const;
    bool canDecrease() const;
    bool onlyInc() const;
    // 40 on tablets, 30 on phones.
    static double buttonSize();
    QString valueText() const;

    QWidget* minusButton() const { return minus_; }
    QWidget* plusButton() const { return plus_; }
    QWidget* valueView() const { return valueView_; }

    // What the buttons and the value do.
    void tapPlus();
    void tapMinus();
    void tapNumber();
    // A value typed in the number dialog.
    void submitted(double typed);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();

    Fields f_;
    QWidget* minus_ = nullptr;
    QWidget* plus_ = nullptr;
    QWidget* valueView_ = nullptr;
};
