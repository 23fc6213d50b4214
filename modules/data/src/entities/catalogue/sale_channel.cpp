#include "data/entities/catalogue/sale_channel.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<SaleChannel>& saleChannelTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using S = SaleChannel;
    static const entity_table::Table<S> table(
        "SaleChannel",
        {
            TABLE_FIELD(S, id, nullptr).store(1, 506722110336697568ULL, kObjectId),
            TABLE_FIELD(S, channelId, nullptr).store(2, 3526503835493234833ULL, kLongKey),
            TABLE_FIELD(S, name, nullptr).store(3, 4165676761621588752ULL),
            TABLE_FIELD(S, assetId, nullptr).store(4, 9210573519258548864ULL),
            TABLE_FIELD(S, discount, nullptr).store(6, 8766629794585740552ULL),
            TABLE_FIELD(S, isDiscountPercent, nullptr).store(7, 7156556969065619158ULL),
            TABLE_FIELD(S, isPayAfterDiscount, nullptr).store(8, 3673093615835000391ULL),
            TABLE_FIELD(S, revenueAfterDiscountDisplayFlag, nullptr)
                .store(9, 7912157094922246365ULL),
            TABLE_FIELD(S, autoAcceptOrder, nullptr).store(10, 9174607476647159630ULL),
            TABLE_FIELD(S, shopId, nullptr).store(11, 8241211778596526350ULL),
            TABLE_FIELD(S, isHidden, nullptr).store(12, 4263114379365252451ULL),
            TABLE_FIELD(S, description, nullptr).store(13, 9102553231211446449ULL),
            TABLE_FIELD(S, metadata, nullptr).store(14, 6561424433409303078ULL),
        });
    return table;
}

}  // namespace

SaleChannel SaleChannel::fromJson(const Json& map) {
    const Json settings =
        ParseUtils::getMap(catalogue_fields::valueAt(map, "settings")).value_or(Json::object());
    SaleChannel c;
    c.channelId = ParseUtils::getInt(catalogue_fields::valueAt(map, "id"));
    c.name = ParseUtils::getString(catalogue_fields::valueAt(map, "name"));
    c.isHidden = ParseUtils::getBool(catalogue_fields::valueAt(map, "is_hidden")).value_or(false);
    c.shopId = ParseUtils::getInt(catalogue_fields::valueAt(map, "shop_id")).value_or(0);
    c.assetId = ParseUtils::getInt(catalogue_fields::valueAt(settings, "asset_id"));
    c.discount = ParseUtils::getDouble(catalogue_fields::valueAt(settings, "discount"));
    c.isDiscountPercent =
        ParseUtils::getInt(catalogue_fields::valueAt(settings, "discount_percent")).value_or(1);
    c.isPayAfterDiscount =
        ParseUtils::getInt(catalogue_fields::valueAt(settings, "pay_after_discount")).value_or(1);
    c.revenueAfterDiscountDisplayFlag = ParseUtils::getBool(
        catalogue_fields::valueAt(settings, "revenue_after_discount_display_flag"));
    c.autoAcceptOrder =
        ParseUtils::getInt(catalogue_fields::valueAt(settings, "auto_accept_order")).value_or(0);
    c.description = ParseUtils::getString(catalogue_fields::valueAt(map, "description"));
    c.metadata = ParseUtils::getString(catalogue_fields::valueAt(map, "metadata"));
    return c;
}

Json SaleChannel::toJson() const {
    Json out = Json::object();
    out["id"] = catalogue_fields::optionalJson(channelId);
    out["name"] = catalogue_fields::optionalJson(name);
    out["shop_id"] = shopId;
    out["is_hidden"] = isHidden;
    out["description"] = catalogue_fields::optionalJson(description);
    out["metadata"] = catalogue_fields::optionalJson(metadata);
    Json settings = Json::object();
    settings["asset_id"] = catalogue_fields::optionalJson(assetId);
    settings["discount_percent"] = isDiscountPercent;
    settings["discount"] = catalogue_fields::optionalJson(discount);
    settings["pay_after_discount"] = isPayAfterDiscount;
    settings["revenue_after_discount_display_flag"] =
        catalogue_fields::optionalJson(revenueAfterDiscountDisplayFlag);
    settings["auto_accept_order"] = autoAcceptOrder;
    out["settings"] = std::move(settings);
    return out;
}

Json SaleChannel::toSaveMap(std::int64_t shopIdValue, bool create, bool hasPermission) const {
    Json out = Json::object();
    if (hasPermission) {
        out["name"] = catalogue_fields::optionalJson(name);
        out["description"] = catalogue_fields::optionalJson(description);
    }
    out["shop_id"] = shopIdValue;
    if (!create) {
        Json settings = Json::object();
        settings["asset_id"] = catalogue_fields::optionalJson(assetId);
        settings["discount_percent"] = isDiscountPercent;
        settings["discount"] = catalogue_fields::optionalJson(discount);
        settings["pay_after_discount"] = isPayAfterDiscount;
        out["settings"] = std::move(settings);
    }
    return out;
}

SaleChannel SaleChannel::fake() {
    SaleChannel c;
    c.channelId = 0;
    c.shopId = 0;
    c.name = QStringLiteral("Kênh bán hàng của zentil");
    c.description = c.name;
    c.assetId = 0;
    c.discount = 0.0;
    c.revenueAfterDiscountDisplayFlag = false;
    return c;
}

SaleChannel SaleChannel::copyWith(bool hidden) const {
    SaleChannel copy = *this;
    copy.id.reset();
    copy.isHidden = hidden;
    return copy;
}

bool operator==(const SaleChannel& a, const SaleChannel& b) {
    return saleChannelTable().equal(a, b);
}

const store::EntityDef<SaleChannel>& SaleChannel::storeEntity() {
    static const store::EntityDef<SaleChannel> def{
        "SaleChannel", 34, saleChannelTable().storeFields(), {}};
    return def;
}
