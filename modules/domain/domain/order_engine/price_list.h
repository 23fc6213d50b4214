#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One entry of a price list or staff commission rule: the product and unit it covers, the
// minimum quantity and the percent or amount it changes.
struct CommissionProduct {
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> unitId;
    std::optional<double> productAmount;
    std::optional<double> commissionPercent;
    std::optional<double> commissionPrice;
    std::optional<std::int64_t> commissionMasterId;
    // The category of the product the entry covers; a forcing list shows only these categories.
    std::optional<std::int64_t> categoryId;

    bool hasValue() const {
        return commissionPrice.value_or(0) > 0 || commissionPercent.value_or(0) > 0;
    }
};

// A price list (type 1; on the ordering grid 3 for retail lists, 4 for lists bound to sale
// channels) or a staff group's commission rule (type 0).
struct CommissionDetail {
    std::optional<std::int64_t> commisisionMasterId;
    std::optional<std::int64_t> customerSupplierGroupId;
    std::optional<std::int64_t> applyToAllProductsFlg;
    std::optional<std::int64_t> forceProductThroughCommissionFlg;
    std::optional<std::int64_t> increaseDiscountFlg;
    std::optional<std::int64_t> afterDiscountFlg;
    std::optional<std::int64_t> applyOrderStatus;
    std::optional<std::int64_t> afterPartnerCommissionFlg;
    std::vector<CommissionProduct> listProduct;
    std::optional<std::int64_t> type;
    // 1: the retail list a new order starts with.
    std::optional<std::int64_t> defaultCommissionRetailFlg;
    // JSON list texts as the server keeps them: the tables and the customer groups the list is
    // the default for; read tolerantly where used.
    std::optional<QString> defaultTableIds;
    std::optional<QString> applyCustomerSupplierGroupIds;
    // The ids of the sale channels a type-4 list is bound to.
    std::vector<std::int64_t> externalAppIdentifies;

    bool appliesToAllProducts() const { return applyToAllProductsFlg == 1; }
};

// A staff member who can be assigned to a line.
struct AssignableStaff {
    std::optional<std::int64_t> customerSupplierId;
    std::optional<QString> fullName;
    std::optional<std::int64_t> customerSupplierGroupId;
};
