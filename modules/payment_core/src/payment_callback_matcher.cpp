#include "payment_core/payment_callback_matcher.h"

#include <array>
#include <cmath>

#include "payment_core/payment_core_state.h"

namespace {

struct CallbackMarkers {
    PaymentType type;
    std::array<const char*, 3> markers;  // unused places are null
};

const std::array<CallbackMarkers, 12>& callbackMarkerTable() {
    static const std::array<CallbackMarkers, 12> table = {{
        {PaymentType::zaloPay, {"zptransid", "apptransid"}},
        {PaymentType::vnPay, {"txnId", "qrTrace"}},
        {PaymentType::vnPayPos, {"methodCode", "merchantMethodCode", "clientTransactionCode"}},
        {PaymentType::momo, {"transId", "orderType"}},
        {PaymentType::mPos, {"SERVICE_UPDATE_TRANSACTION"}},
        {PaymentType::eximbank, {"token_code"}},
        {PaymentType::bidv, {"bidv_id", "bill_id"}},
        {PaymentType::acb, {"requestTrace", "requestParameters"}},
        {PaymentType::payoo, {"OrderNo"}},
        {PaymentType::ninePayPos, {"payment_no", "request_id"}},
        {PaymentType::ninePay, {"payment_no", "invoice_no"}},
        {PaymentType::tingee, {"content", "additionalData"}},
    }};
    return table;
}

// Text of a field whatever the provider sent it as; none when missing or null.
std::optional<QString> callbackText(const Json& json, const char* key) {
    if (!json.is_object()) return std::nullopt;
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<std::int64_t>());
    if (it->is_number_unsigned()) return QString::number(it->get<std::uint64_t>());
    if (it->is_number_float()) {
        const double v = it->get<double>();
        if (v == static_cast<double>(static_cast<std::int64_t>(v))) {
            return QString::number(static_cast<std::int64_t>(v));
        }
        return QString::number(v, 'g', 17);
    }
    return std::nullopt;
}

// An integer status sent as a number or a numeric text; none otherwise.
std::optional<std::int64_t> callbackInt(const Json& json, const char* key) {
    const std::optional<QString> text = callbackText(json, key);
    if (!text) return std::nullopt;
    bool ok = false;
    const qlonglong v = text->toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(v) : std::nullopt;
}

bool callbackSame(const QString& a, const std::optional<QString>& b) {
    return b && !a.isEmpty() && a == *b;
}

QString callbackRule(PaymentType type, const Json& cb, std::optional<AssetType> kind,
                     const PaymentParam& param) {
    switch (type) {
        case PaymentType::momo: {
            if (!param.is("MomoParam")) return {};
            const std::optional<std::int64_t> result = callbackInt(cb, "resultCode");
            const std::optional<QString> transId = callbackText(cb, "transId");
            if (result != 0 || !callbackSame(param.text("orderId"), callbackText(cb, "orderId"))) return {};
            if (!transId || transId->isEmpty() || *transId == QLatin1String("0")) return {};
            return *transId;
        }
        case PaymentType::zaloPay: {
            // The provider's callback carries no status: the server forwards paid ones only. The
            // id must still be ours, and the screen confirms it once (see PaymentConfirmLatch).
            if (!param.is("ZaloParam")) return {};
            std::optional<QString> app = callbackText(cb, "app_trans_id");
            if (!app) app = callbackText(cb, "apptransid");
            std::optional<QString> zp = callbackText(cb, "zp_trans_id");
            if (!zp) zp = callbackText(cb, "zptransid");
            if (!callbackSame(param.text("appTransactionId"), app)) return {};
            return zp && !zp->isEmpty() ? *zp : *app;
        }
        case PaymentType::vnPay:
            if (!param.is("VnpayParam") || callbackText(cb, "code") != QStringLiteral("00")) return {};
            return callbackSame(param.text("txnId"), callbackText(cb, "txnId")) ? param.text("txnId") : QString();
        case PaymentType::vnPayPos:
            if (!param.is("VnpayPosParam") || callbackInt(cb, "responseCode") != 200) return {};
            if (!callbackSame(param.text("appTransId"), callbackText(cb, "clientTransactionCode"))) return {};
            return callbackText(cb, "transactionCode").value_or(QString());
        case PaymentType::mPos: {
            if (!param.is("MposPushPaymentParam")) return {};
            const std::int64_t status = callbackInt(cb, "transStatus").value_or(0);
            if (status != 100 && status != 104 && status != 103) return {};
            const QString orderId = callbackText(cb, "orderId").value_or(QString());
            return callbackSame(param.text("appTransId"), orderId) ? orderId : QString();
        }
        case PaymentType::eximbank: {
            // The order code is made from the order and the clock and can be guessed; the token is
            // the one the gateway gave this attempt. An order code the callback names must agree too.
            if (!param.is("EximbankParam") || callbackInt(cb, "status") != 3) return {};
            if (!callbackSame(param.text("tokenCode"), callbackText(cb, "token"))) return {};
            const std::optional<QString> orderCode = callbackText(cb, "order_code");
            if (orderCode && !callbackSame(param.text("orderId"), orderCode)) return {};
            return param.text("tokenCode");
        }
        case PaymentType::bidv: {
            if (!param.is("BidvParam")) return {};
            const Json& source = cb.contains("callback_data") && cb["callback_data"].is_object()
                                     ? cb["callback_data"] : cb;
            return callbackSame(param.text("billId"), callbackText(source, "bill_id")) ? param.text("billId")
                                                                                      : QString();
        }
        case PaymentType::acb: {
            if (!param.is("AcbParam")) return {};
            const QString appTransId = param.text("appTransId");
            const Json* list = &cb;
            for (const char* key : {"requestParameters", "request", "requestParams", "transactions"}) {
                if (!list->is_object() || !list->contains(key)) return {};
                list = &(*list)[key];
            }
            if (!list->is_array()) return {};
            for (const Json& t : *list) {
                const Json attr = t.is_object() ? t.value("transactionEntityAttribute", Json::object()) : Json();
                if (callbackSame(appTransId, callbackText(attr, "custom4")) &&
                    callbackText(t, "transactionStatus") == QStringLiteral("COMPLETED")) {
                    return appTransId;
                }
            }
            return {};
        }
        case PaymentType::payoo:
            if (!param.is("PayooParam") || callbackInt(cb, "PaymentStatus") != 1) return {};
            return callbackSame(param.text("orderCode"), callbackText(cb, "OrderNo")) ? param.text("orderCode")
                                                                                    : QString();
        case PaymentType::ninePayPos:
        case PaymentType::ninePay: {
            const bool pos = type == PaymentType::ninePayPos;
            if (kind != AssetType::ninePay || !param.is(pos ? "NinePayPosParam" : "NinePayParam")) return {};
            const std::optional<std::int64_t> status = callbackInt(cb, "status");
            const bool paid = pos ? (status == 5 || status == 17) : (status == 5 || status == 16);
            const QString paymentNo = callbackText(cb, "payment_no").value_or(QString());
            if (!paid || paymentNo.isEmpty()) return {};
            const char* otherKey = pos ? "request_id" : "invoice_no";
            const char* paramOther = pos ? "requestId" : "invoiceNo";
            if (callbackSame(param.text("paymentNo"), paymentNo) ||
                callbackSame(param.text(paramOther), callbackText(cb, otherKey))) {
                return paymentNo;
            }
            return {};
        }
        case PaymentType::tingee: {
            if (kind != AssetType::tingee || !param.is("TingeeParam")) return {};
            std::optional<QString> billId;
            if (const auto it = cb.find("additionalData"); it != cb.end() && it->is_array()) {
                for (const Json& entry : *it) {
                    if (callbackText(entry, "name") == QStringLiteral("billId")) {
                        billId = callbackText(entry, "value");
                        break;
                    }
                }
            }
            const QString paramBill = param.text("billId");
            if (billId) return callbackSame(paramBill, billId) ? *billId : QString();
            const QString content = callbackText(cb, "content").value_or(QString());
            const qsizetype at = content.indexOf(QLatin1String("ZENTIL"));
            if (at < 0) return {};
            const QString appTransId = content.mid(at + 6);
            if (!callbackSame(param.text("requestId"), appTransId)) return {};
            return paramBill.isEmpty() ? param.text("orderId") : paramBill;
        }
    }
    return {};
}

// A callback that names an amount must name the one this payment asked the provider for: a paid
// callback of the same attempt id for a different sum is no payment of this order. Callbacks
// without an amount, or payments whose request named none, are judged by the rules above alone.
bool callbackAmountAgrees(PaymentType type, const Json& cb, const PaymentParam& param) {
    const std::optional<QString> asked = param.optionalText("amount");
    if (!asked) return true;
    bool askedOk = false;
    const double askedValue = asked->toDouble(&askedOk);
    if (!askedOk) return true;
    const Json& source = type == PaymentType::bidv && cb.contains("callback_data") &&
                                 cb["callback_data"].is_object()
                             ? cb["callback_data"]
                             : cb;
    const std::optional<QString> paid = callbackText(source, "amount");
    if (!paid) return true;
    bool paidOk = false;
    const double paidValue = paid->toDouble(&paidOk);
    return paidOk && std::abs(paidValue - askedValue) < 0.005;
}

}  // namespace

std::optional<PaymentType> PaymentCallbackMatcher::identifyPaymentType(const QString& rawJson) {
    for (const CallbackMarkers& row : callbackMarkerTable()) {
        bool all = true;
        for (const char* marker : row.markers) {
            if (marker && !rawJson.contains(QLatin1String(marker))) {
                all = false;
                break;
            }
        }
        if (all) return row.type;
    }
    return std::nullopt;
}

QString PaymentCallbackMatcher::matchResponse(const QString& responseJson, std::optional<AssetType> kind,
                                              const PaymentCoreState& state,
                                              const std::function<void(const QString&)>& log) {
    try {
        if (responseJson.isEmpty()) return {};
        // Callbacks are small; a large one is no callback of ours.
        if (responseJson.size() > 256 * 1024) return {};
        Json cb = Json::parse(responseJson.toStdString(), nullptr, false);
        if (cb.is_discarded() || !cb.is_object()) cb = Json::object();
        if (cb.empty()) return {};
        const std::optional<PaymentType> type = identifyPaymentType(responseJson);
        if (!type || !state.param) return {};
        QString transactionId = callbackRule(*type, cb, kind, *state.param);
        if (!transactionId.isEmpty() && !callbackAmountAgrees(*type, cb, *state.param)) {
            if (log) log(QStringLiteral("payment callback: the paid amount differs from the one asked"));
            return {};
        }
        return transactionId;
    } catch (const std::exception& e) {
        if (log) log(QStringLiteral("payment callback: %1").arg(QString::fromUtf8(e.what())));
        return {};
    }
}

QString PaymentCallbackMatcher::match(const Json& push, std::optional<AssetType> kind,
                                      const PaymentCoreState& state,
                                      const std::function<void(const QString&)>& log) {
    if (!push.is_object()) return {};
    const auto it = push.find("response_json");
    if (it == push.end()) return {};
    QString text;
    if (it->is_string()) text = QString::fromStdString(it->get<std::string>());
    else if (it->is_object()) text = QString::fromStdString(it->dump());
    return matchResponse(text, kind, state, log);
}
