#include "data/entities/commission/commission_detail.h"

#include "../catalogue/catalogue_fields.h"
#include "data/store/box.h"

#include <QSet>

namespace {

using store::PropertyFlags::kLongKey;
using store::PropertyFlags::kObjectId;

constexpr std::uint32_t kCommissionProductsRelation = 2;
constexpr std::uint32_t kCommissionSaleChannelsRelation = 15;

// The keys are made again whenever a list is written, so a line edited in memory is never stored
// under a stale key.
void commissionRefreshKey(CommissionProduct& line, std::optional<std::int64_t> masterId) {
    line.refreshCompositeId(masterId);
}

void commissionRefreshKey(CommissionSaleChannel& channel, std::optional<std::int64_t> masterId) {
    channel.commissionMasterId = masterId;
    channel.refreshCompositeId();
}

// Keys every item within the rule and keeps the first item of each key.
template <class Item>
void commissionKeepFirst(std::vector<Item>& items, std::optional<std::int64_t> masterId) {
    QSet<QString> seen;
    std::vector<Item> kept;
    kept.reserve(items.size());
    for (Item& item : items) {
        commissionRefreshKey(item, masterId);
        if (seen.contains(item.compositeId)) continue;
        seen.insert(item.compositeId);
        kept.push_back(std::move(item));
    }
    items = std::move(kept);
}

// A rule's list as a to-many relation: written in order and linked, each item keeping the id it
// was stored under. Rules are only ever written whole (a sync or an insert), so the list is always
// written; reading is the local source's, which loads the lists of many rules at once.
template <auto Member>
store::RelationField<CommissionDetail> commissionListRelation(const char* name, std::uint32_t id) {
    using Item = typename store::detail::MemberType<Member>::value_type;
    store::RelationField<CommissionDetail> r;
    r.name = name;
    r.id = id;
    r.tag = store::detail::memberTag<Member>();
    r.targetEntityId = [] { return store::detail::entityIdOf<Item>(); };
    r.isDirty = [](const CommissionDetail&) { return true; };
    r.write = [](store::Store& s, CommissionDetail& rule, std::uint32_t relationId,
                 std::int64_t ownerId) {
        store::Box<Item>& box = s.box<Item>();
        std::vector<std::int64_t> ids;
        for (Item& item : rule.*Member) {
            commissionRefreshKey(item, rule.commisisionMasterId);
            ids.push_back(box.putInTransaction(item));
        }
        for (std::int64_t& stored : ids) stored = s.currentId(box.entityId(), stored);
        s.writeLinks(relationId, ownerId, ids);
    };
    r.attach = [](const std::shared_ptr<store::Store>&, CommissionDetail&, std::uint32_t,
                  std::int64_t) {};
    return r;
}

}  // namespace

bool CommissionDetail::isBoundToSaleChannel(std::int64_t saleChannelId) const {
    for (const CommissionSaleChannel& channel : commissionSaleChannels) {
        if (channel.saleChannelId == saleChannelId) return true;
    }
    return false;
}

void CommissionDetail::normalizeLines() {
    commissionKeepFirst(listProduct, commisisionMasterId);
    commissionKeepFirst(commissionSaleChannels, commisisionMasterId);
}

CommissionDetail CommissionDetail::fromJson(const Json& map) {
    using catalogue_fields::valueAt;
    CommissionDetail rule;
    rule.commisisionMasterId = ParseUtils::getInt(valueAt(map, "commisision_master_id")).value_or(0);
    rule.customerSupplierGroupId = ParseUtils::getInt(valueAt(map, "customer_supplier_group_id"));
    rule.name = ParseUtils::getString(valueAt(map, "name"));
    rule.shopId = ParseUtils::getInt(valueAt(map, "shop_id"));
    rule.note = ParseUtils::getString(valueAt(map, "note"));
    rule.startDate = ParseUtils::getString(valueAt(map, "start_date"));
    rule.endDate = ParseUtils::getString(valueAt(map, "end_date"));
    rule.type = ParseUtils::getInt(valueAt(map, "type"));
    rule.applyOrderStatus = ParseUtils::getInt(valueAt(map, "apply_order_status"));
    rule.defaultSaleCommissionRetailFlg =
        ParseUtils::getInt(valueAt(map, "default_sale_commission_retail_flg"));
    rule.afterDiscountFlg = ParseUtils::getInt(valueAt(map, "after_discount_flg"));
    rule.afterPartnerCommissionFlg = ParseUtils::getInt(valueAt(map, "after_partner_commission_flg"));
    rule.defaultCommissionRetailFlg = ParseUtils::getInt(valueAt(map, "default_commission_retail_flg"));
    rule.defaultTableIds = ParseUtils::getString(valueAt(map, "default_table_ids"));
    rule.forceProductThroughCommissionFlg =
        ParseUtils::getInt(valueAt(map, "force_product_through_commission_flg")).value_or(0);
    rule.applyToAllProductsFlg =
        ParseUtils::getInt(valueAt(map, "apply_to_all_products_flg")).value_or(0);
    rule.increaseDiscountFlg = ParseUtils::getInt(valueAt(map, "increase_discount_flg")).value_or(0);
    rule.applyCustomerSupplierGroupIds =
        ParseUtils::getString(valueAt(map, "apply_customer_supplier_group_ids"));
    for (const Json& line : catalogue_fields::listMaps(valueAt(map, "list_product"))) {
        rule.listProduct.push_back(CommissionProduct::fromJson(line));
    }
    for (const Json& channel : catalogue_fields::listMaps(valueAt(map, "external_app_identifies"))) {
        rule.commissionSaleChannels.push_back(
            CommissionSaleChannel::fromJson(channel, rule.commisisionMasterId));
    }
    rule.normalizeLines();
    return rule;
}

Json CommissionDetail::toJson() const {
    using catalogue_fields::optionalJson;
    Json json = Json::object();
    json["commisision_master_id"] = optionalJson(commisisionMasterId);
    json["customer_supplier_group_id"] = optionalJson(customerSupplierGroupId);
    json["name"] = optionalJson(name);
    json["shop_id"] = optionalJson(shopId);
    json["note"] = optionalJson(note);
    json["start_date"] = optionalJson(startDate);
    json["end_date"] = optionalJson(endDate);
    json["type"] = optionalJson(type);
    json["apply_order_status"] = optionalJson(applyOrderStatus);
    json["default_sale_commission_retail_flg"] = optionalJson(defaultSaleCommissionRetailFlg);
    json["after_discount_flg"] = optionalJson(afterDiscountFlg);
    json["after_partner_commission_flg"] = optionalJson(afterPartnerCommissionFlg);
    json["default_commission_retail_flg"] = optionalJson(defaultCommissionRetailFlg);
    json["default_table_ids"] = optionalJson(defaultTableIds);
    json["force_product_through_commission_flg"] = forceProductThroughCommissionFlg.value_or(0);
    json["apply_to_all_products_flg"] = applyToAllProductsFlg.value_or(0);
    json["increase_discount_flg"] = increaseDiscountFlg.value_or(0);
    Json lines = Json::array();
    for (const CommissionProduct& line : listProduct) lines.push_back(line.toJson());
    json["list_product"] = std::move(lines);
    Json channels = Json::array();
    for (const CommissionSaleChannel& channel : commissionSaleChannels) {
        channels.push_back(channel.toJson());
    }
    json["external_app_identifies"] = std::move(channels);
    json["apply_customer_supplier_group_ids"] = optionalJson(applyCustomerSupplierGroupIds);
    return json;
}

bool operator==(const CommissionDetail& a, const CommissionDetail& b) {
    return store::equalFields(a, b);
}

const store::EntityDef<CommissionDetail>& CommissionDetail::storeEntity() {
    static const store::EntityDef<CommissionDetail> def{
        "CommissionDetail",
        8,
        {
            STORE_FIELD(CommissionDetail, id, 1, 3866180273490412045ULL, kObjectId),
            STORE_FIELD(CommissionDetail, commisisionMasterId, 2, 5921107331467781830ULL, kLongKey),
            STORE_FIELD(CommissionDetail, customerSupplierGroupId, 3, 1120463285190417337ULL),
            STORE_FIELD(CommissionDetail, name, 4, 8036591246805317722ULL),
            STORE_FIELD(CommissionDetail, shopId, 5, 2970461854470826301ULL),
            STORE_FIELD(CommissionDetail, note, 6, 6702143882609431188ULL),
            STORE_FIELD(CommissionDetail, startDate, 7, 4483590761062238870ULL),
            STORE_FIELD(CommissionDetail, endDate, 8, 7630512887321045529ULL),
            STORE_FIELD(CommissionDetail, type, 9, 3391078556200167463ULL),
            STORE_FIELD(CommissionDetail, applyOrderStatus, 10, 5593007169542380214ULL),
            STORE_FIELD(CommissionDetail, defaultSaleCommissionRetailFlg, 11, 8912250344017286605ULL),
            STORE_FIELD(CommissionDetail, afterDiscountFlg, 12, 1748893302716655540ULL),
            STORE_FIELD(CommissionDetail, afterPartnerCommissionFlg, 13, 6207719340558413873ULL),
            STORE_FIELD(CommissionDetail, defaultCommissionRetailFlg, 14, 2385541607993810632ULL),
            STORE_FIELD(CommissionDetail, defaultTableIds, 15, 7458832001947105926ULL),
            STORE_FIELD(CommissionDetail, forceProductThroughCommissionFlg, 16, 4102667729110634387ULL),
            STORE_FIELD(CommissionDetail, applyToAllProductsFlg, 17, 9004218851622903118ULL),
            STORE_FIELD(CommissionDetail, increaseDiscountFlg, 18, 3650274408813279551ULL),
            STORE_FIELD(CommissionDetail, applyCustomerSupplierGroupIds, 19, 5128840063327709116ULL),
        },
        {commissionListRelation<&CommissionDetail::listProduct>("commissionProducts",
                                                             kCommissionProductsRelation),
         commissionListRelation<&CommissionDetail::commissionSaleChannels>(
             "commissionSaleChannels", kCommissionSaleChannelsRelation)}};
    return def;
}
