#include "payment_core/payment_core_state.h"

#include "common/secret_store.h"

namespace {

bool paymentStateBool(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

QString paymentStateText(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}

std::optional<QString> paymentStateOptionalText(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

}  // namespace

Json PaymentCoreState::toDraftJson(const SecretStore* secrets) const {
    Json j = Json::object();
    j["isLoading"] = isLoading;
    if (param && secrets) {
        j["param"] = secrets->protect(QString::fromStdString(param->toJson().dump()), kSealContext())
                         .toStdString();
    } else {
        j["param"] = nullptr;
    }
    j["qrData"] = qrData.toStdString();
    j["screenState"] = static_cast<int>(screenState);
    j["msg"] = msg.toStdString();
    j["isTimeout"] = isTimeout;
    j["orderMode"] = orderMode;
    j["title"] = title.toStdString();
    j["isQuickPay"] = isQuickPay;
    j["amount"] = amount;
    j["orderLocalId"] = orderLocalId ? Json(orderLocalId->toStdString()) : Json(nullptr);
    j["assetId"] = assetId ? Json(*assetId) : Json(nullptr);
    j["createdAt"] = createdAt ? Json(createdAt->toStdString()) : Json(nullptr);
    return j;
}

std::optional<QString> PaymentCoreState::paramTypeFor(std::optional<AssetType> kind,
                                                      const Json& paramJson) {
    if (!kind) return std::nullopt;
    switch (*kind) {
        case AssetType::momo: return QStringLiteral("MomoParam");
        case AssetType::vnpay: return QStringLiteral("VnpayParam");
        case AssetType::zalopay: return QStringLiteral("ZaloParam");
        case AssetType::payoo: return QStringLiteral("PayooParam");
        case AssetType::mposPushPayment: return QStringLiteral("MposPushPaymentParam");
        case AssetType::vnpayPos: return QStringLiteral("VnpayPosParam");
        case AssetType::uni: return QStringLiteral("UniParam");
        case AssetType::eximbank: return QStringLiteral("EximbankParam");
        case AssetType::bidv: return QStringLiteral("BidvParam");
        case AssetType::acb: return QStringLiteral("AcbParam");
        case AssetType::tingee: return QStringLiteral("TingeeParam");
        case AssetType::ninePay:
            return paramJson.is_object() && paramJson.value("paramType", "") == "ninePayPos"
                       ? QStringLiteral("NinePayPosParam")
                       : QStringLiteral("NinePayParam");
        default: return std::nullopt;
    }
}

PaymentCoreState PaymentCoreState::fromJson(const Json& json, std::optional<AssetType> kind,
                                            const SecretStore* secrets,
                                            const std::function<void(const QString&)>& onError) {
    PaymentCoreState s;
    if (!json.is_object()) return s;
    s.isLoading = paymentStateBool(json, "isLoading");
    s.qrData = paymentStateText(json, "qrData");
    if (const auto it = json.find("screenState"); it != json.end() && it->is_number_integer()) {
        const int index = it->get<int>();
        if (index >= 0 && index <= 2) s.screenState = static_cast<PaymentScreenState>(index);
    }
    s.msg = paymentStateText(json, "msg");
    s.isTimeout = paymentStateBool(json, "isTimeout");
    s.orderMode = paymentStateBool(json, "orderMode");
    s.title = paymentStateText(json, "title");
    s.isQuickPay = paymentStateBool(json, "isQuickPay");
    if (const auto it = json.find("amount"); it != json.end() && it->is_number()) {
        s.amount = it->get<double>();
    } else {
        s.amount = 0;
    }
    s.orderLocalId = paymentStateOptionalText(json, "orderLocalId");
    if (const auto it = json.find("assetId"); it != json.end() && it->is_number_integer()) {
        s.assetId = it->get<std::int64_t>();
    }
    s.createdAt = paymentStateOptionalText(json, "createdAt");

    const auto p = json.find("param");
    if (p == json.end() || p->is_null()) return s;
    try {
        Json paramJson;
        if (p->is_string()) {
            if (!secrets) throw std::runtime_error("no secret store for a sealed param");
            const std::optional<QString> plain =
                secrets->unprotect(QString::fromStdString(p->get<std::string>()), kSealContext());
            if (!plain) throw std::runtime_error("the sealed param does not open");
            paramJson = Json::parse(plain->toStdString());
        } else {
            paramJson = *p;
        }
        if (!paramJson.is_object()) throw std::runtime_error("the param is no object");
        if (const std::optional<QString> type = paramTypeFor(kind, paramJson)) {
            s.param = PaymentParam{*type, paramJson};
        }
    } catch (const std::exception& e) {
        if (onError) {
            onError(QStringLiteral("Failed to deserialize param for assetType %1 with error: %2")
                        .arg(kind ? enumText(*kind) : QStringLiteral("null"), QString::fromUtf8(e.what())));
        }
    }
    return s;
}
