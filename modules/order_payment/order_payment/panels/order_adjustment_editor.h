#pragma once

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

#include "data/entities/order/discharge_dto.h"
#include "order_payment/bloc/order_payment_adjustment_events.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The order discount or surcharge editor of the checkout: the cashier either ticks some of the
// shop's presets of that kind or types one value, in percent or in money, with a reason. A
// typed discount may not exceed `limit`.
class OrderAdjustmentEditor : public QDialog {
    Q_OBJECT
public:
    using Submit = std::function<void(std::optional<OrderAdjustmentConfig>,
                                      std::optional<QList<DischargeDto>>)>;
    OrderAdjustmentEditor(bool discount, QList<DischargeDto> presets, double limit,
                          Submit submit, QWidget* parent = nullptr);

    QLineEdit* valueField() const { return value_; }
    QCheckBox* percentBox() const { return percent_; }
    QListWidget* presetList() const { return presetList_; }
    // What the confirm button does; false (and a message under the field) when refused.
    bool confirm();

private:
    bool discount_;
    QList<DischargeDto> presets_;
    double limit_;
    Submit submit_;
    QLineEdit* value_;
    QCheckBox* percent_;
    QLineEdit* reason_;
    QListWidget* presetList_;
    QLabel* error_;
};
