#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "common/enums/tax_promotion_enums.h"
#include "common/json.h"
#include "common/models/customer_loyalty.h"

class QWidget;
struct Order;
namespace QCoro {
template <typename T>
class Task;
}

// Operations the order, payment and delivery screens share.
class SalesUtils {
public:
    // Opens the note-suggestion list of `kind` in pick mode; the picked texts, or none when the
    // list was closed another way. The list lives in a later module, which installs the opener.
    using SuggestionPicker =
        std::function<QCoro::Task<std::optional<QString>>(QWidget* context, SuggestionEnum kind)>;
    static QCoro::Task<std::optional<QString>> getSuggestionByUser(QWidget* context,
                                                                   SuggestionEnum kind);
    static void setSuggestionPicker(SuggestionPicker picker);

    // The points a customer may spend on `amount`, from the customer's loyalty fields
    // ("allow_conversion_point_flg", "allow_pay_after_order_num_flg", "pay_after_order_num",
    // "order_count", "conversion_point_value", "conversion_point_cash", "total_point",
    // "prepaid_balance"). A shop whose conversion has no points or no cash per step offers none.
    static CustomerLoyalty calculateAvailablePoints(const Json& points, double amount);

    // "<code>    <area> - <table>", leaving out what is empty.
    static QString getAppBarTitleFromOrder(const Order& order);
};
