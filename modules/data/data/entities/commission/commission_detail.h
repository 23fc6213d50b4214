#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/commission/commission_product.h"
#include "data/entities/commission/commission_sale_channel.h"

namespace store {
template <class E>
struct EntityDef;
}

// A price list (type 3 retail, type 4 bound to sale channels) or a staff group's commission rule
// (type 0), with its product lines and sale channels. Store entity 8, keyed by
// `commisisionMasterId` (the server's identity; replace on conflict). The lines and channels are
// plain lists: the commission local source loads both before it hands a rule out, so the order
// engine, the grid and the customer display copy rules freely without a store behind them.
struct CommissionDetail {
    // Never absent once read from JSON or the store (0 when the server sent none).
    std::optional<std::int64_t> commisisionMasterId;
    std::optional<std::int64_t> customerSupplierGroupId;
    std::optional<std::int64_t> applyToAllProductsFlg;
    std::optional<std::int64_t> forceProductThroughCommissionFlg;
    std::optional<std::int64_t> increaseDiscountFlg;
    std::optional<std::int64_t> afterDiscountFlg;
    std::optional<std::int64_t> applyOrderStatus;
    std::optional<std::int64_t> afterPartnerCommissionFlg;
    // Relation 2 ("commissionProducts"), JSON "list_product".
    std::vector<CommissionProduct> listProduct;
    std::optional<std::int64_t> type;
    // 1: the retail list a new order starts with.
    std::optional<std::int64_t> defaultCommissionRetailFlg;
    // JSON list texts as the server keeps them: the tables and the customer groups the list is
    // the default for; read tolerantly where used.
    std::optional<QString> defaultTableIds;
    std::optional<QString> applyCustomerSupplierGroupIds;
    // Relation 15, JSON "external_app_identifies": the channels a type-4 list is bound to.
    std::vector<CommissionSaleChannel> commissionSaleChannels;
    std::optional<QString> name;
    std::optional<std::int64_t> shopId;
    std::optional<QString> note;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<std::int64_t> defaultSaleCommissionRetailFlg;
    std::optional<std::int64_t> id;

    bool appliesToAllProducts() const { return applyToAllProductsFlg == 1; }
    bool isBoundToSaleChannel(std::int64_t saleChannelId) const;

    // Lines are keyed within the rule (see CommissionProduct::keyFor); of two lines with one key
    // the first is kept, so a rule never depends on which duplicate the store replaced last.
    void normalizeLines();

    static CommissionDetail fromJson(const Json& map);
    Json toJson() const;

    // Stored fields, the id included (lines and channels are not compared).
    friend bool operator==(const CommissionDetail& a, const CommissionDetail& b);
    static const store::EntityDef<CommissionDetail>& storeEntity();
};
