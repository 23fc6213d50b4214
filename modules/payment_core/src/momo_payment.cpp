#include "payment_core/momo_payment.h"

#include <QCoro/QCoroTask>

#include "common/crypto/crypto_utils.h"
#include "common/utils/parse_utils.h"
#include "domain/payment_use_case.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_core_utils.h"
#include "payment_core/payment_gateway_environment.h"
#include "resources/s.h"

using namespace GatewayPaymentSupport;

namespace {

QString momoText(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? QString() : ParseUtils::getString(*it).value_or(QString());
}

// "key=value&…" in the given order; values go in as they are, without URL encoding.
QString momoSignedText(const PaymentParam& p, std::initializer_list<const char*> keys) {
    QStringList parts;
    for (const char* key : keys) parts << QLatin1String(key) + QLatin1Char('=') + p.text(key);
    return parts.join(QLatin1Char('&'));
}

}  // namespace

MomoSharedKey MomoSharedKey::fromJson(const Json& json) {
    return {momoText(json, "quickpay_qr4_partner_code"), momoText(json, "quickpay_qr4_access_key"),
            momoText(json, "quickpay_qr4_secret_key"),   momoText(json, "quickpay_qr4_public_key"),
            momoText(json, "aio_qr_partner_code"),       momoText(json, "aio_qr_access_key"),
            momoText(json, "aio_qr_secret_key")};
}

QString MomoPayment::getName() const {
    return S::current().pay() + QStringLiteral(" Momo");
}

bool MomoPayment::isQuickPay() const {
    const std::optional<Json> settings = walletSettings(fund_);
    return settings && MomoWalletInfo::fromJson(*settings).isQuickPay();
}

std::optional<MomoSharedKey> MomoPayment::sharedKey() {
    try {
        const PaymentGatewayEnvironment& env = PaymentGatewayEnvironment::current();
        const std::optional<QString> cipher = env.sharedKeyCipher();
        if (!cipher || cipher->isEmpty()) return std::nullopt;
        const QString plain = CryptoUtils::decryptAES(env.decryptionKey(), *cipher);
        const Json json = Json::parse(PaymentCoreUtils::capture(plain).toStdString(), nullptr, false);
        if (json.is_discarded() || !json.is_object() || json.empty()) return std::nullopt;
        return MomoSharedKey::fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<PaymentParam> MomoPayment::getParam(const Order& order, double amount) const {
    const std::optional<Json> settings = walletSettings(fund_);
    if (!settings) return std::nullopt;
    const std::optional<MomoSharedKey> key = sharedKey();
    if (!key) return std::nullopt;
    const MomoWalletInfo info = MomoWalletInfo::fromJson(*settings);
    const bool aio = info.serviceNames == QLatin1String("MOMO_AIO");
    const PaymentGatewayEnvironment& env = PaymentGatewayEnvironment::current();
    const QString id = clockTransactionId(env.nowTime());
    Json f = Json::object();
    f["partnerCode"] = (aio ? key->aioQrPartnerCode : key->quickpayQr4PartnerCode).toStdString();
    f["subPartnerCode"] = info.partnerCode.toStdString();
    f["partnerName"] = "";
    f["storeId"] = info.storeId.toStdString();
    f["requestId"] = id.toStdString();
    f["orderId"] = id.toStdString();
    f["amount"] = roundedAmount(amount);
    f["orderInfo"] = payOrderDescription(order).toStdString();
    f["autoCapture"] = true;
    f["redirectUrl"] = env.loadingPage().toStdString();
    f["ipnUrl"] = (env.systemAddress() + QStringLiteral("/api/payment/momoCallback")).toStdString();
    f["requestType"] = "captureWallet";
    f["extraData"] = "";
    f["lang"] = "vi";
    f["signature"] = "";
    f["privateKey"] = (aio ? key->aioQrSecretKey : key->quickpayQr4SecretKey).toStdString();
    f["accessKey"] = (aio ? key->aioQrAccessKey : key->quickpayQr4AccessKey).toStdString();
    f["publishKey"] = (aio ? QString() : key->quickpayQr4PublicKey).toStdString();
    f["paymentCode"] = "";
    f["scanCode"] = "";
    return PaymentParam{QString::fromLatin1(kParamType), std::move(f)};
}

QString MomoPayment::createSignatureText(const PaymentParam& p) {
    return momoSignedText(p, {"accessKey", "amount", "extraData", "ipnUrl", "orderId", "orderInfo", "partnerCode",
                              "redirectUrl", "requestId", "requestType"});
}

QString MomoPayment::querySignatureText(const PaymentParam& p) {
    return momoSignedText(p, {"accessKey", "orderId", "partnerCode", "requestId"});
}

QString MomoPayment::quickPaySignatureText(const PaymentParam& p) {
    return momoSignedText(p, {"accessKey", "amount", "extraData", "orderId", "orderInfo", "partnerCode", "paymentCode",
                              "requestId"});
}

namespace {

Json momoPick(const PaymentParam& p, std::initializer_list<const char*> keys) {
    Json body = Json::object();
    for (const char* key : keys) {
        const auto it = p.fields.find(key);
        body[key] = it == p.fields.end() ? Json("") : *it;
    }
    return body;
}

}  // namespace

Json MomoPayment::createBody(const PaymentParam& p) {
    return momoPick(p, {"partnerCode", "subPartnerCode", "partnerName", "storeId", "requestId", "amount",
                        "orderId", "orderInfo", "autoCapture", "redirectUrl", "ipnUrl", "requestType",
                        "extraData", "lang", "signature"});
}

Json MomoPayment::queryBody(const PaymentParam& p) {
    return momoPick(p, {"partnerCode", "requestId", "orderId", "signature", "lang"});
}

Json MomoPayment::quickPayBody(const PaymentParam& p) {
    Json body = momoPick(p, {"partnerCode", "subPartnerCode", "orderId", "amount", "requestId", "paymentCode",
                             "orderInfo", "extraData", "lang", "signature"});
    if (!p.text("storeId").isEmpty()) body["storeId"] = p.text("storeId").toStdString();
    return body;
}

QCoro::Task<PaymentResult> MomoPayment::processPayment(PaymentParam param) {
    try {
        param.set("signature", CryptoUtils::hmacSha256(param.text("privateKey"), createSignatureText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<MomoResultDto> answer = co_await useCase.createPaymentMomo(createBody(param));
        if (answer && answer->resultCode == 0) {
            co_return PaymentResult::success(
                {.qrData = answer->qrCodeUrl, .appTransId = param.text("orderId"), .eWalletType = eWalletType(fund_)});
        }
        co_return PaymentResult::failure(answer && !answer->message.isEmpty() ? answer->message
                                                                              : S::current().createQRPaymentFailed());
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<CheckPaymentResult> MomoPayment::checkPaymentStatus(PaymentParam param) {
    try {
        param.set("signature", CryptoUtils::hmacSha256(param.text("privateKey"), querySignatureText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<MomoResultDto> answer = co_await useCase.checkPaymentMomo(queryBody(param));
        if (answer && answer->resultCode == 0 && answer->transId && *answer->transId != 0 &&
            answer->orderId == param.text("orderId")) {
            co_return CheckPaymentResult::success(QString::number(*answer->transId));
        }
        co_return CheckPaymentResult::failure(answer && !answer->message.isEmpty() ? answer->message
                                                                                   : S::current().unpaidOrder());
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}

QCoro::Task<QuickPayResult> MomoPayment::processQuickPay(PaymentParam param) {
    if (param.text("publishKey").isEmpty()) co_return QuickPayResult::failure(S::current().cannotFindPublishKey());
    try {
        param.set("paymentCode", CryptoUtils::hashRsa(param.text("publishKey"), param.text("scanCode")));
        param.set("signature", CryptoUtils::hmacSha256(param.text("privateKey"), quickPaySignatureText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<MomoResultDto> answer = co_await useCase.quickPayMomo(quickPayBody(param));
        if (answer && answer->resultCode == 0 && answer->transId && *answer->transId != 0 &&
            answer->orderId == param.text("orderId")) {
            co_return QuickPayResult::success(QString::number(*answer->transId));
        }
        co_return QuickPayResult::failure(answer && !answer->message.isEmpty() ? answer->message
                                                                               : S::current().paymentFailed());
    } catch (const std::exception& e) {
        co_return QuickPayResult::failure(errorText(e));
    }
}

std::optional<PaymentView> MomoPayment::build(const QString& content, const QString& qrData, double amount) const {
    if (isQuickPay()) return PaymentView::waiting(amount, content, QStringLiteral("assets/lottie/qr_code_scan.json"));
    return PaymentView::qr(qrData, amount, content);
}
