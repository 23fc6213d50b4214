#include "ordering/product/grid_price_rules.h"

#include <algorithm>

#include "common/enums/tax_promotion_enums.h"
#include "common/json.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/order_engine/price_list.h"
#include "domain/order_engine/promotion/promotion_helper.h"

namespace GridPriceRules {

std::vector<std::int64_t> readIdList(const std::optional<QString>& text) {
    std::vector<std::int64_t> out;
    if (!text || text->trimmed().isEmpty()) return out;
    const Json parsed = Json::parse(text->toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_array()) return out;
    for (const Json& entry : parsed) {
        if (const auto id = ParseUtils::getInt(entry)) out.push_back(*id);
    }
    return out;
}

std::optional<QSet<QString>> visibleTabIds(const std::optional<CommissionDetail>& policy,
                                           bool useMenu) {
    if (useMenu || !policy) return std::nullopt;
    if (policy->forceProductThroughCommissionFlg != 1 || policy->applyToAllProductsFlg == 1) {
        return std::nullopt;
    }
    QSet<QString> ids;
    for (const CommissionProduct& line : policy->listProduct) {
        if (line.productCategoryId) ids.insert(QString::number(*line.productCategoryId));
    }
    return ids;
}

std::vector<CommissionDetail> ofType(const std::vector<CommissionDetail>& policies,
                                     std::int64_t type) {
    std::vector<CommissionDetail> out;
    std::copy_if(policies.begin(), policies.end(), std::back_inserter(out),
                 [type](const CommissionDetail& p) { return p.type == type; });
    return out;
}

std::vector<CommissionDetail> channelPolicies(const std::vector<CommissionDetail>& channelLists,
                                              std::optional<std::int64_t> channelId) {
    std::vector<CommissionDetail> out;
    if (!channelId) return out;
    for (const CommissionDetail& p : channelLists) {
        if (p.isBoundToSaleChannel(*channelId)) out.push_back(p);
    }
    return out;
}

std::optional<CommissionDetail> defaultRetailPolicy(const std::vector<CommissionDetail>& retail) {
    for (const CommissionDetail& p : retail) {
        if (p.defaultCommissionRetailFlg == 1) return p;
    }
    return std::nullopt;
}

std::optional<CommissionDetail> tablePolicy(const std::vector<CommissionDetail>& retail,
                                            std::int64_t tableId) {
    for (const CommissionDetail& p : retail) {
        const auto tables = readIdList(p.defaultTableIds);
        if (std::find(tables.begin(), tables.end(), tableId) != tables.end()) return p;
    }
    return std::nullopt;
}

bool isBoundToCustomerGroups(const CommissionDetail& policy) {
    if (policy.customerSupplierGroupId.value_or(0) != 0) return true;
    std::int64_t sum = 0;
    for (std::int64_t id : readIdList(policy.applyCustomerSupplierGroupIds)) sum += id;
    return sum >= 1;
}

std::optional<CommissionDetail> customerGroupPolicy(const std::vector<CommissionDetail>& retail,
                                                    std::optional<std::int64_t> groupId) {
    std::optional<CommissionDetail> byList;
    std::optional<CommissionDetail> byOwnGroup;
    for (const CommissionDetail& p : retail) {
        if (groupId) {
            const auto groups = readIdList(p.applyCustomerSupplierGroupIds);
            if (std::find(groups.begin(), groups.end(), *groupId) != groups.end()) byList = p;
        }
        if (p.customerSupplierGroupId == groupId) byOwnGroup = p;
    }
    return byList ? byList : byOwnGroup;
}

std::vector<Product> adjustProductsPrice(const std::vector<Product>& products,
                                         const std::optional<CommissionDetail>& policy,
                                         const std::vector<Promotion>& activePromotions,
                                         bool spcbDisabled) {
    std::vector<Product> out =
        policy ? ProductHelper::applyPricingPolicyToProducts(&*policy, products) : products;
    if (spcbDisabled) return out;
    for (const Promotion& promotion : activePromotions) {
        if (PromotionExt::promotionTypeEnum(promotion) != PromotionTypeEnum::samePrice) continue;
        out = PromotionHelper::applyPromotionSamePrice(out, promotion);
    }
    return out;
}

}  // namespace GridPriceRules
