#include <QHash>

#include "common/utils/parse_utils.h"
#include "printing/model/delivery_model.h"
#include "printing/model/item_data.h"
#include "printing/model/print_data.h"
#include "printing/model/print_records.h"
#include "printing/model/topping_data.h"

std::size_t qHash(const ToppingData& topping, std::size_t seed) {
    // Equal decimals hash alike: +0.0 and -0.0 compare equal, so both hash as 0.
    auto number = [](double value) { return value == 0 ? 0.0 : value; };
    return qHashMulti(seed, topping.name, number(topping.quantity), number(topping.price),
                      number(topping.totalPrice), topping.isProduct, topping.code);
}

Json DiscountSurchargeData::toJson() const {
    return Json{{"percent", percent}, {"price", price}, {"name", name.toStdString()}};
}

Json PaymentMethodData::toJson() const {
    return Json{{"nameWallet", nameWallet.toStdString()}, {"value", value}, {"quantity", quantity}};
}

Json DepositData::toJson() const {
    return Json{{"nameWallet", nameWallet.toStdString()},
                {"deposit", deposit},
                {"index", index.toStdString()}};
}

namespace {
Json deliveryValue(const Json& map, const char* key) {
    return map.is_object() && map.contains(key) ? map.at(key) : Json();
}
std::int64_t deliveryInt(const Json& map, const char* key, std::int64_t fallback) {
    return ParseUtils::getInt(deliveryValue(map, key)).value_or(fallback);
}
double deliveryDouble(const Json& map, const char* key) {
    return ParseUtils::getDouble(deliveryValue(map, key)).value_or(0);
}
QString deliveryText(const Json& map, const char* key) {
    return ParseUtils::getString(deliveryValue(map, key)).value_or(QString());
}
}  // namespace

DeliveryModel DeliveryModel::fromJson(const Json& map) {
    DeliveryModel m;
    m.receiverId = deliveryInt(map, "receiver_id", 0);
    m.receiverName = deliveryText(map, "receiver_name");
    m.receiverTel = deliveryText(map, "receiver_tel");
    m.shippingAddress = deliveryText(map, "shipping_address");
    m.shippingFee = deliveryDouble(map, "shipping_fee");
    m.weight = deliveryDouble(map, "weight");
    m.weightMeasure = deliveryInt(map, "weight_measure", 1);
    m.size = deliveryText(map, "size");
    m.regionId = deliveryInt(map, "region_id", 0);
    m.regionName = deliveryText(map, "region_name");
    m.townId = deliveryInt(map, "town_id", 0);
    m.townName = deliveryText(map, "town_name");
    m.wardId = deliveryInt(map, "ward_id", 0);
    m.wardName = deliveryText(map, "ward_name");
    m.freeshipFlg = deliveryInt(map, "freeship_flg", 0);
    m.shipcodFlg = deliveryInt(map, "shipcod_flg", 0);
    m.status = deliveryInt(map, "status", 0);
    m.sharedLink = deliveryText(map, "shared_link");
    m.cod = deliveryDouble(map, "cod");
    return m;
}

Json DeliveryModel::toJson() const {
    return Json{{"receiver_id", receiverId},
                {"receiver_name", receiverName.toStdString()},
                {"receiver_tel", receiverTel.toStdString()},
                {"shipping_address", shippingAddress.toStdString()},
                {"shipping_fee", shippingFee},
                {"weight", weight},
                {"weight_measure", weightMeasure},
                {"size", size.toStdString()},
                {"region_id", regionId},
                {"region_name", regionName.toStdString()},
                {"town_id", townId},
                {"town_name", townName.toStdString()},
                {"ward_id", wardId},
                {"ward_name", wardName.toStdString()},
                {"freeship_flg", freeshipFlg},
                {"shipcod_flg", shipcodFlg},
                {"status", status},
                {"shared_link", sharedLink.toStdString()},
                {"cod", cod}};
}

ItemData ItemData::category(const QString& name) {
    ItemData item(name);
    item.orderProductCategoryName = name;
    item.isCategoryItem = true;
    return item;
}

ItemData ItemData::copyWith(const Changes& changes) const {
    ItemData copy = *this;
    if (changes.currentSticker) copy.currentSticker = changes.currentSticker;
    if (changes.itemQuantity) copy.itemQuantity = *changes.itemQuantity;
    if (changes.serviceSubjectInfo) copy.serviceSubjectInfo = *changes.serviceSubjectInfo;
    if (changes.totalSticker) copy.totalSticker = changes.totalSticker;
    return copy;
}

QStringList ItemData::allItemLocalIds() const {
    QStringList ids{itemLocalId};
    ids += mergedItemLocalIds;
    return ids;
}

PrintData PrintData::copyWith(std::optional<QString> newOrderCode,
                              std::optional<std::int64_t> newTimesPrint) const {
    PrintData copy = *this;
    if (newOrderCode) copy.orderCode = std::move(newOrderCode);
    if (newTimesPrint) copy.timesPrint = *newTimesPrint;
    return copy;
}
