#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"

class QVBoxLayout;

// One row of the summary panel.
struct OrderSummaryRow {
    enum class Kind { provisional, discount, surcharge, tax, vatReduction, partnerDiscount, paid };
    Kind kind = Kind::provisional;
    QString label;
    double amount = 0;
    std::optional<double> percent;
    std::optional<DischargeDto> entry;  // the order-level entry a discount or surcharge row shows
};

// The block under the order lines: the order note, then (unless there is nothing to add) a panel
// of the provisional amount, the order-level discounts and surcharges with their delete buttons,
// tax, VAT reduction, partner discount and what the customer already paid. The host gives it
// the order and the facts of the order machine's state it needs, and turns its delete taps into
// order events.
class OrderingOrderSummary : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        bool showProvisional = false;
        // The note's delete (the host sends the empty note).
        std::function<void()> onDeleteNote;
        // A manual entry (no promotion id) goes to the order discount or surcharge path, an
        // entry of a promotion to the promotion path.
        std::function<void(const DischargeDto&)> onDeleteOrderDiscount;
        std::function<void(const DischargeDto&)> onDeleteOrderSurcharge;
        std::function<void(const DischargeDto&)> onDeletePromotion;
    };
    // What the summary shows besides the order itself.
    struct Facts {
        bool taxMode2 = false;  // shop option "calculating_tax_according_to" 2
        double vatReduction = 0;
    };

    explicit OrderingOrderSummary(Settings settings, QWidget* parent = nullptr);

    // Redraws from the order (the host calls it for states that ask for a summary redraw).
    void setOrder(const Order& order, Facts facts);

    // The panel's rows; empty in the compact form (only the note shows).
    static std::vector<OrderSummaryRow> rows(const Order& order, Facts facts, bool showProvisional);
    bool isCompact() const { return compact_; }

private:
    void deleteRow(const OrderSummaryRow& row);

    Settings s_;
    QVBoxLayout* layout_ = nullptr;
    bool compact_ = true;
};
