#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "data/entities/order/commission_item.h"
#include "domain/order_engine/price_list.h"

#include "data/entities/order/order_item.h"
struct OrderItemSpec;
struct OrderSession;
struct OrderTaxSettings;
struct Product;
struct Unit;

// Every new order line is made here from a catalogue product. Each operation returns a new line
// (or list) and leaves the objects it was given as they were.
class OrderItemFactory {
public:
    // A fresh line of `product` for the order `orderLocalId`, stamped with the session's user,
    // time, prices, print places, tax markers and the product's same-price or combo promotion.
    // Throws CustomError "shop_id_not_found" without a shop.
    static OrderItem create(const Product& product, const QString& orderLocalId,
                            const OrderSession& session);

    // `line` filled from `itemSpec`: unit, quantity, price, note, options, staff,
    // service times, combo and service-subject data.
    static OrderItem applySpec(const OrderItem& line, const OrderItemSpec& itemSpec,
                               const Product& product, const OrderSession& session);

    // Each assigned staff member's commission share of the line, in the order given; a combo
    // without a matching rule gives no share when `skipFallbackForCombo`, else a zero one.
    static std::vector<CommissionItem> buildCommissionItems(
        const std::vector<CommissionDetail>& rules, const OrderItem& line, const Product& product,
        const OrderTaxSettings& tax, const std::vector<AssignableStaff>& staff,
        bool skipFallbackForCombo = false);

    // The line with the staff ids and their shares written in.
    static OrderItem applyStaffAssignments(const std::vector<CommissionDetail>& rules,
                                           const OrderItem& line, const Product& product,
                                           const OrderTaxSettings& tax,
                                           const std::vector<AssignableStaff>& staff,
                                           bool skipFallbackForCombo = false);

    // The end time "yyyy-MM-dd HH:mm:ss" of a timed service starting at `start`: the unit's
    // duration (minutes, hours or days), else `defaultMinutes`.
    static QString addToTimeTreatment(const QDateTime& start, const Unit* unit,
                                      int defaultMinutes);

    // The print places of a product: the numbers of the kitchen places it prints at ("25").
    static QString printPlaces(const Product& product);
};

// A price list applied to lines, options and the ordering grid's products.
class ProductHelper {
public:
    struct PricedLine;

    // The base price raised (increase flag 1) or lowered by the percent of it, else by the
    // amount; rounded to the shop's decimals.
    static double adjustPrice(bool increase, double basePrice, std::optional<double> amount,
                              std::optional<double> percent);

    // The line repriced by the list (its options too); without a matching entry, or without a
    // list, back at its list price. `skip` leaves the line as it is.
    static PricedLine applyPricingPolicyToOrderItem(const CommissionDetail* priceList,
                                                    const OrderItem& line, bool skip);
    static std::vector<ProductOptionItem> applyPricingPolicyToOptions(
        const CommissionDetail* priceList, const std::vector<ProductOptionItem>& options);
    // Repriced copies; products outside a forcing list are dropped.
    static std::vector<Product> applyPricingPolicyToProducts(const CommissionDetail* priceList,
                                                            const std::vector<Product>& products);
};

struct ProductHelper::PricedLine {
    OrderItem line;
    bool priced = false;
};
