#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "data/entities/order/order_item.h"

class Clock;
class Debouncer;
class PercentSwitch;
class QLineEdit;
class QScrollArea;

// The four values a line's own discount and surcharge come to, per unit.
struct LineAdjustmentValues {
    double discountAmount = 0;
    double discountPercent = 0;
    double surchargeAmount = 0;
    double surchargePercent = 0;
};

struct DiscountSurchargeTabEnvironment {
    std::function<void(const QString&)> showToastError;
    Clock* clock = nullptr;  // the scroll delay's timer; the application clock when none
};

// The tab that gives one order line its own discount and surcharge, each as a percentage or an
// amount per unit, with a reason. Confirming writes the values into the line it was given and
// hands that same line to `onItemChanged`; a discount above the unit price is refused.
class DiscountSurchargeTab : public QWidget {
    Q_OBJECT
public:
    using Environment = struct DiscountSurchargeTabEnvironment;

    DiscountSurchargeTab(OrderItem& orderItem, std::function<void(OrderItem&)> onItemChanged,
                         Environment env = {}, QWidget* parent = nullptr);
    ~DiscountSurchargeTab() override;

    // The values of the typed texts (the shop's number format; unreadable counts as 0).
    static LineAdjustmentValues compute(double price, const QString& discountText,
                                        bool isPercentDiscount, const QString& surchargeText,
                                        bool isPercentSurcharge);

    QLineEdit* discountField() const { return discount_; }
    QLineEdit* surchargeField() const { return surcharge_; }
    QLineEdit* discountReasonField() const { return discountReason_; }
    QLineEdit* surchargeReasonField() const { return surchargeReason_; }
    bool isPercentDiscount() const { return isPercentDiscount_; }
    bool isPercentSurcharge() const { return isPercentSurcharge_; }

    void toggleDiscountPercent(bool toPercent);
    void toggleSurchargePercent(bool toPercent);
    // What the confirm button does; false when refused.
    bool confirm();

private:
    LineAdjustmentValues values() const;
    void normaliseSurcharge();

    OrderItem& item_;
    std::function<void(OrderItem&)> onItemChanged_;
    Environment env_;
    bool isPercentDiscount_ = true;
    bool isPercentSurcharge_ = true;
    QLineEdit* discount_ = nullptr;
    QLineEdit* surcharge_ = nullptr;
    QLineEdit* discountReason_ = nullptr;
    QLineEdit* surchargeReason_ = nullptr;
    PercentSwitch* discountSwitch_ = nullptr;
    PercentSwitch* surchargeSwitch_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    // Its own timer: a delay shared with another field would drop one field's pending action
    // whenever the other asked for its own.
    std::unique_ptr<Debouncer> surchargeReasonFocus_;
};
