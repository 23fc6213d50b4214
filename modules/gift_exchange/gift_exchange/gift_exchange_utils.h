#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_item.h"

// Who makes a gift line: the shop and the acting account.
struct GiftLineSession {
    std::optional<std::int64_t> shopId;
    std::int64_t accountId = 0;
    QString accountName;
    QDateTime now;
    std::function<QString()> newLocalId;
};

class GiftExchangeUtils {
public:
    // The order line of a cart entry. Throws CustomError "shop_id_not_found" without a shop.
    static OrderItem convertGiftExchangeProductToOrderItem(const Product& gift, const QString& orderLocalId,
                                                           const GiftLineSession& session);
    // The numbers of the print places set to 2, in order, without separator ("13").
    static QString printPlaces(const Product& gift);
    // The exchange marks of an order: {"exchange_infor": the exchange info as JSON text}.
    static Json billInfo(const Json& exchangeInfo);
    static Json exchangeGift(double usedPoints);
};
