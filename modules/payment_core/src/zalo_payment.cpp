#include "payment_core/zalo_payment.h"

#include <QCoro/QCoroTask>

#include "common/crypto/crypto_utils.h"
#include "common/utils/local_ids.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_gateway_environment.h"
#include "resources/s.h"

using namespace GatewayPaymentSupport;

namespace {

// Param field -> form key, in the order of each form.
struct ZaloKey {
    const char* field;
    const char* wire;
};

Json zaloForm(const PaymentParam& p, std::initializer_list<ZaloKey> keys) {
    Json form = Json::object();
    for (const ZaloKey& key : keys) form[key.wire] = p.text(key.field).toStdString();
    return form;
}

QString zaloJoin(const PaymentParam& p, std::initializer_list<const char*> fields) {
    QStringList values;
    for (const char* field : fields) values << p.text(field);
    return values.join(QLatin1Char('|'));
}

}  // namespace

QString ZaloPayment::getName() const {
    return S::current().pay() + QStringLiteral(" Zalo");
}

std::optional<PaymentParam> ZaloPayment::getParam(const Order& order, double amount) const {
    const std::optional<Json> settings = walletSettings(fund_);
    if (!settings) return std::nullopt;
    const ZaloWalletInfo info = ZaloWalletInfo::fromJson(*settings);
    const QDateTime now = PaymentGatewayEnvironment::current().nowTime();
    Json f = Json::object();
    f["appId"] = info.appId;
    f["macKey"] = info.macKey.toStdString();
    f["appUser"] = "ZENTIL";
    f["appTime"] = now.toMSecsSinceEpoch();
    f["appTransactionId"] = (now.toString(QStringLiteral("yyMMdd")) + QLatin1Char('_') + CommonFunc::randomId()).toStdString();
    f["amount"] = roundedAmount(amount);
    f["embedData"] = "{}";
    f["item"] = "[]";
    f["mac"] = "";
    f["bankCode"] = "";
    f["description"] = payOrderDescription(order).toStdString();
    f["phone"] = order.customerPhoneNumber.value_or(QString()).toStdString();
    f["email"] = "";
    f["address"] = order.customerAddress.value_or(QString()).toStdString();
    f["callbackUrl"] =
        (PaymentGatewayEnvironment::current().systemAddress() + QStringLiteral("/api/payment/zalopayCallback")).toStdString();
    f["paymentCode"] = "";
    f["publishKey"] = info.RSApublicKey.toStdString();
    f["scanCode"] = "";
    return PaymentParam{QString::fromLatin1(kParamType), std::move(f)};
}

QString ZaloPayment::createMacText(const PaymentParam& p) {
    return zaloJoin(p, {"appId", "appTransactionId", "appUser", "amount", "appTime", "embedData", "item"});
}

QString ZaloPayment::queryMacText(const PaymentParam& p) {
    return zaloJoin(p, {"appId", "appTransactionId", "macKey"});
}

QString ZaloPayment::quickPayMacText(const PaymentParam& p) {
    return zaloJoin(p, {"appId", "appTransactionId", "appUser", "amount", "appTime", "embedData", "item",
                        "paymentCode"});
}

Json ZaloPayment::createForm(const PaymentParam& p) {
    return zaloForm(p, {{"appId", "app_id"}, {"appUser", "app_user"}, {"appTime", "app_time"}, {"amount", "amount"},
                        {"appTransactionId", "app_trans_id"}, {"embedData", "embed_data"}, {"item", "item"},
                        {"mac", "mac"}, {"description", "description"}, {"phone", "phone"}, {"email", "email"},
                        {"address", "address"}, {"callbackUrl", "callback_url"}});
}

Json ZaloPayment::queryForm(const PaymentParam& p) {
    return zaloForm(p, {{"appId", "app_id"}, {"appTransactionId", "app_trans_id"}, {"mac", "mac"}});
}

Json ZaloPayment::quickPayForm(const PaymentParam& p) {
    return zaloForm(p, {{"appId", "app_id"}, {"appUser", "app_user"}, {"appTime", "app_time"}, {"amount", "amount"},
                        {"appTransactionId", "app_trans_id"}, {"embedData", "embed_data"}, {"item", "item"},
                        {"mac", "mac"}, {"paymentCode", "payment_code"}, {"description", "description"}});
}

QCoro::Task<PaymentResult> ZaloPayment::processPayment(PaymentParam param) {
    try {
        param.set("mac", CryptoUtils::hmacSha256(param.text("macKey"), createMacText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<ZaloResultDto> answer = co_await useCase.createPaymentZalo(createForm(param));
        if (answer && answer->returnCode == 1) {
            co_return PaymentResult::success({.qrData = answer->qrCode,
                                              .appTransId = param.text("appTransactionId"),
                                              .eWalletType = eWalletType(fund_)});
        }
        co_return PaymentResult::failure(answer && !answer->returnMessage.isEmpty()
                                             ? answer->returnMessage
                                             : S::current().createQRPaymentFailed());
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<CheckPaymentResult> ZaloPayment::checkPaymentStatus(PaymentParam param) {
    try {
        param.set("mac", CryptoUtils::hmacSha256(param.text("macKey"), queryMacText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<ZaloResultDto> answer = co_await useCase.checkPaymentZalo(queryForm(param));
        if (answer && answer->returnCode == 1) co_return CheckPaymentResult::success(answer->zpTransId);
        co_return CheckPaymentResult::failure(answer && !answer->returnMessage.isEmpty() ? answer->returnMessage
                                                                                         : S::current().unpaidOrder());
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}

QCoro::Task<QuickPayResult> ZaloPayment::processQuickPay(PaymentParam param) {
    try {
        // A bad key fails here, before anything is sent.
        param.set("paymentCode", CryptoUtils::hashRsa(param.text("publishKey"), param.text("scanCode")));
        param.set("mac", CryptoUtils::hmacSha256(param.text("macKey"), quickPayMacText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<ZaloResultDto> answer = co_await useCase.quickPayZalo(quickPayForm(param));
        if (answer && answer->returnCode == 1) co_return QuickPayResult::success(answer->zpTransId);
        co_return QuickPayResult::failure(answer && !answer->returnMessage.isEmpty() ? answer->returnMessage
                                                                                     : S::current().paymentFailed());
    } catch (const std::exception& e) {
        co_return QuickPayResult::failure(errorText(e));
    }
}

std::optional<PaymentView> ZaloPayment::build(const QString& content, const QString& qrData, double amount) const {
    if (quickPayMode()) return PaymentView::waiting(amount, content, QStringLiteral("assets/lottie/qr_code_scan.json"));
    return PaymentView::qr(qrData, amount, content);
}
