#include "gift_exchange/gift_exchange_utils.h"

#include <QRegularExpression>

#include "common/models/custom_error.h"

QString GiftExchangeUtils::printPlaces(const Product& gift) {
    const std::optional<std::int64_t> places[] = {gift.place1, gift.place2, gift.place3,
                                                  gift.place4, gift.place5, gift.place6};
    QString out;
    for (int i = 0; i < 6; ++i) {
        if (places[i].value_or(0) == 2) out += QString::number(i + 1);
    }
    return out;
}

OrderItem GiftExchangeUtils::convertGiftExchangeProductToOrderItem(const Product& gift, const QString& orderLocalId,
                                                                   const GiftLineSession& session) {
    if (!session.shopId) throw CustomError(QStringLiteral("shop_id_not_found"), QStringLiteral("shop_id_not_found"));
    const QString now = session.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString name = gift.productName.value_or(QString());
    name.remove(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    OrderItem item(session.newLocalId(), orderLocalId, *session.shopId, gift.productId.value_or(-1),
                   gift.productMasterId.value_or(-1), name);
    item.unitId = gift.unitId;
    item.unitName = gift.unitName;
    item.number = gift.amountSelect;
    item.type = 0;
    item.status = -1;
    item.regdate = now;
    item.regdateLocal = now;
    item.orderProductCategoryId = gift.productCategoryId;
    item.orderProductCategoryName = gift.productCategoryName;
    item.productType = gift.productType;
    bool materials = false;
    if (gift.productMaterial && !gift.productMaterial->isEmpty()) {
        const Json parsed = Json::parse(gift.productMaterial->toStdString(), nullptr, false);
        materials = parsed.is_array() && !parsed.empty();
    }
    const bool tracked = gift.inventoryManagementFlg.value_or(0) != 0 ||
                         gift.automaticallyCreateInventory.value_or(0) != 0 || materials || !gift.comboGroups.empty();
    item.inventoryCreatedFlg = tracked ? 0 : -1;
    item.orderProductAccountId = session.accountId;
    item.orderProductAccountName = session.accountName;
    item.printPlaces = printPlaces(gift);
    item.productCode = gift.productCode;
    return item;
}

Json GiftExchangeUtils::billInfo(const Json& exchangeInfo) {
    Json map = Json::object();
    map["exchange_infor"] = exchangeInfo.dump();
    return map;
}

Json GiftExchangeUtils::exchangeGift(double usedPoints) {
    Json map = Json::object();
    map["customer_used_point"] = usedPoints;
    return map;
}
