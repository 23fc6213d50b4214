#include "domain/order/order_remote_params.h"

#include "common/crypto/crypto_utils.h"

Json UpdateMultiPayMethodParam::toMap() const {
    Json map = Json::object();
    map["order_id"] = orderId.toStdString();
    map["multipay_method"] = multipayMethod.toStdString();
    if (!note.isEmpty()) map["note"] = note.toStdString();
    map["shop_id"] = shopId;
    return map;
}

QString TopUpParams::createdAtText(const QDateTime& time, int microseconds) {
    QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (microseconds != 0) text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return text;
}

Json TopUpParams::toMap(const Session& session) const {
    Json map = Json::object();
    map["customer_id"] = customerId;
    map["shop_id"] = session.shopId ? Json(*session.shopId) : Json();
    map["device_id"] = session.deviceId.toStdString();
    map["customer_treatment_card_id"] = customerTreatmentCardId;
    map["asset_id"] = assetId;
    map["created_at"] = createdAtText(session.createdAt).toStdString();
    map["cashier_id"] = session.cashierId.toStdString();
    map["cashier_name"] = session.cashierName.toStdString();
    map["topup"] = CryptoUtils::encryptTopUp(QString::fromStdString(topup.dump())).toStdString();
    if (session.shiftOpen) {
        map["shift_local_id"] = session.shiftLocalId ? Json(*session.shiftLocalId) : Json();
        map["shift_id"] = session.shiftId ? Json(*session.shiftId) : Json();
    }
    if (!revenueCalculateWhenUseCard) {
        Json tax = Json::object();
        tax["setting"] = taxSetting.dump();
        tax["tax_percent"] = taxPercent;
        tax["tax_price"] = taxPrice;
        map["tax"] = std::move(tax);
    }
    if (departmentId && *departmentId != 0) map["department_id"] = *departmentId;
    if (requestId && !requestId->isEmpty()) map["request_id"] = requestId->toStdString();
    return map;
}
