#include "domain/order_engine/create_order_helper.h"

#include "common/enums/edition_enums.h"
#include "common/enums/order_enums.h"
#include "common/models/custom_error.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/order_session.h"

namespace {

QString createOrderTaxSnapshot(const OrderTaxSettings& tax) {
    Json snapshot = Json::object();
    snapshot["selling_price_includes_tax"] = tax.sellingPriceIncludedTax;
    snapshot["calculating_tax_according_to"] = tax.typeTaxCalculation;
    snapshot["tax_percent"] = tax.taxPercent.toStdString();
    snapshot["house_hold_tax"] = tax.houseHoldTax;
    snapshot["not_taxable"] = tax.notTaxable;
    return QString::fromStdString(snapshot.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

Order CreateOrderHelper::newLocalOrder(const OrderSession& session) {
    return newLocalOrder(session, Options{});
}

Order CreateOrderHelper::newLocalOrder(const OrderSession& session, const Options& options) {
    if (!session.shopId) throw CustomError(QStringLiteral("shop_id_not_found"));
    const QString tax = createOrderTaxSnapshot(session.tax);
    const QString localId = session.newLocalId();
    const QString seed =
        session.loginDeviceCode.isEmpty() ? localId.right(8) : session.loginDeviceCode;

    Order order(localId, *session.shopId);
    order.codeLocal = QStringLiteral("ZTL") + session.newCodePart(seed);
    order.orderAccountId = QString::number(session.accountId);
    order.cashierId = order.orderAccountId;
    order.orderAccountName = session.accountName;
    order.cashierName = session.accountName;
    if (session.shift) {
        order.shiftLocalId = session.shift->localId;
        order.shiftId = session.shift->id;
        order.shiftName = session.shift->name;
    } else {
        order.shiftName = QString(QLatin1String(""));
    }
    order.tax = tax;
    order.status = -1;
    order.paymentStatus = 0;
    order.multipayMethod = QString(QLatin1String(""));
    order.deviceId = session.deviceId;
    order.synFlag = 1;
    order.versionCode = 1;
    order.channelId = options.isTakeAway ? 24 : 10;
    order.channelName = options.isTakeAway ? enumTitle(AppIdentifyEnum::takeaway)
                                           : enumTitle(OrderOrigin::atShop);
    order.personNum = options.personNum;
    if (options.bookingTime) {
        order.bookingTime = options.bookingTime->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    const OrderOrigin origin =
        !options.isTakeAway && options.hasTable ? OrderOrigin::atTable : OrderOrigin::atShop;
    order.type = enumId(origin);
    order.typeName = enumTitle(origin);
    order.updateTime(true, session.now);
    return order;
}
