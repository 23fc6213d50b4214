#include "payment_core/vnpay_payment.h"

#include "data/payment_gateway/gateway_attempt_ids.h"

#include <QCoro/QCoroTask>

#include "common/crypto/crypto_utils.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_gateway_environment.h"
#include "payment_core/payment_provider_factory.h"
#include "resources/s.h"

using namespace GatewayPaymentSupport;

namespace {

QString vnpayJoin(const PaymentParam& p, std::initializer_list<const char*> fields) {
    QStringList values;
    for (const char* field : fields) values << p.text(field);
    return values.join(QLatin1Char('|'));
}

struct VnpayKey {
    const char* field;
    const char* wire;
};

Json vnpayBody(const PaymentParam& p, std::initializer_list<VnpayKey> keys) {
    Json body = Json::object();
    for (const VnpayKey& key : keys) {
        const auto it = p.fields.find(key.field);
        body[key.wire] = it == p.fields.end() ? Json("") : *it;
    }
    return body;
}

QCoro::Task<QuickPayResult> vnpayNoQuickPay() {
    co_return QuickPayResult::failure(QStringLiteral("Not support quick pay"));
}

}  // namespace

// --- QR ---

QString VnPayPayment::getName() const {
    return S::current().pay() + QStringLiteral(" VnPay");
}

std::optional<PaymentParam> VnPayPayment::getParam(const Order& order, double amount) const {
    const std::optional<Json> settings = walletSettings(fund_);
    if (!settings) return std::nullopt;
    const VnpayWalletInfo info = VnpayWalletInfo::fromJson(*settings);
    const QDateTime now = PaymentGatewayEnvironment::current().nowTime();
    const std::string id = clockTransactionId(now).toStdString();
    Json f = Json::object();
    f["appId"] = info.appID.toStdString();
    f["privateKey"] = info.secretKeyCreatQRCode.toStdString();
    f["merchantName"] = info.merchantName.toStdString();
    f["merchantCode"] = info.merchantCode.toStdString();
    f["terminalId"] = info.terminalID.toStdString();
    f["txnId"] = id;
    f["billNumber"] = id;
    f["amount"] = roundedAmount(amount);
    f["expDate"] = now.addSecs(5 * 60).toString(QStringLiteral("yyMMddHHmm")).toStdString();
    f["merchantType"] = info.merchantType.toStdString();
    f["desc"] = payOrderDescription(order).toStdString();
    f["serviceCode"] = "03";
    f["countryCode"] = "VN";
    f["payType"] = "03";
    f["productId"] = "";
    f["ccy"] = "704";
    f["masterMercode"] = "A000000775";
    f["tipAndFee"] = "";
    f["consumerId"] = "";
    f["purpose"] = "";
    f["checkSum"] = "";
    f["payDate"] = now.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    f["secretKey"] = info.secretKeyCheckTrans.toStdString();
    return PaymentParam{QString::fromLatin1(kParamType), std::move(f)};
}

QString VnPayPayment::createChecksumText(const PaymentParam& p) {
    return vnpayJoin(p, {"appId", "merchantName", "serviceCode", "countryCode", "masterMercode", "merchantType",
                         "merchantCode", "terminalId", "payType", "productId", "txnId", "amount", "tipAndFee", "ccy",
                         "expDate", "privateKey"});
}

QString VnPayPayment::queryChecksumText(const PaymentParam& p) {
    return vnpayJoin(p, {"payDate", "txnId", "merchantCode", "terminalId", "secretKey"});
}

Json VnPayPayment::createBody(const PaymentParam& p) {
    return vnpayBody(p, {{"appId", "appId"}, {"merchantName", "merchantName"}, {"serviceCode", "serviceCode"},
                         {"countryCode", "countryCode"}, {"merchantCode", "merchantCode"}, {"terminalId", "terminalId"},
                         {"payType", "payType"}, {"productId", "productId"}, {"txnId", "txnId"},
                         {"billNumber", "billNumber"}, {"amount", "amount"}, {"ccy", "ccy"}, {"expDate", "expDate"},
                         {"desc", "desc"}, {"masterMercode", "masterMerCode"}, {"merchantType", "merchantType"},
                         {"tipAndFee", "tipAndFee"}, {"consumerId", "consumerID"}, {"purpose", "purpose"},
                         {"checkSum", "checksum"}});
}

Json VnPayPayment::queryBody(const PaymentParam& p) {
    return vnpayBody(p, {{"txnId", "txnId"}, {"merchantCode", "merchantCode"}, {"terminalId", "terminalID"},
                         {"payDate", "payDate"}, {"checkSum", "checkSum"}});
}

QCoro::Task<PaymentResult> VnPayPayment::processPayment(PaymentParam param) {
    try {
        param.set("checkSum", CryptoUtils::hashMd5(createChecksumText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<VnpayResultDto> answer = co_await useCase.createPaymentVnpay(createBody(param));
        if (answer && answer->code == QLatin1String("00")) {
            co_return PaymentResult::success(
                {.qrData = answer->data, .appTransId = param.text("txnId"), .eWalletType = eWalletType(fund_)});
        }
        co_return PaymentResult::failure(answer && !answer->message.isEmpty() ? answer->message
                                                                              : S::current().createQRPaymentFailed());
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<QuickPayResult> VnPayPayment::processQuickPay(PaymentParam) {
    return vnpayNoQuickPay();
}

QCoro::Task<CheckPaymentResult> VnPayPayment::checkPaymentStatus(PaymentParam param) {
    try {
        param.set("checkSum", CryptoUtils::hashMd5(queryChecksumText(param)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<VnpayResultDto> answer = co_await useCase.checkPaymentVnpay(queryBody(param));
        if (answer && answer->code == QLatin1String("00")) co_return CheckPaymentResult::success(answer->txnId);
        co_return CheckPaymentResult::failure(answer && !answer->message.isEmpty() ? answer->message
                                                                                   : S::current().unpaidOrder());
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}

// --- terminal ---

VnpayPosStatus vnpay_pos_status::fromName(const QString& text) {
    if (text == QLatin1String("SUCCESS")) return VnpayPosStatus::success;
    if (text == QLatin1String("PROCESSING")) return VnpayPosStatus::processing;
    if (text == QLatin1String("CANCELED")) return VnpayPosStatus::canceled;
    return VnpayPosStatus::failure;
}

QString vnpay_pos_status::message(VnpayPosStatus status) {
    switch (status) {
        case VnpayPosStatus::success: return S::current().transactionSuccess();
        case VnpayPosStatus::processing: return S::current().transactionProcessing();
        case VnpayPosStatus::canceled: return S::current().transactionCanceled();
        case VnpayPosStatus::failure: break;
    }
    return S::current().transactionFailed();
}

VnPayPosPayment::VnPayPosPayment(Asset fund, std::optional<ServiceModel> service)
    : fund_(std::move(fund)),
      service_(service ? *service : *PaymentProviderFactory::defaultService(AssetType::vnpayPos)) {}

QString VnPayPosPayment::getName() const {
    return S::current().pay() + QStringLiteral(" VnPay");
}

QList<ServiceModel> VnPayPosPayment::getListServices() const {
    const std::optional<Json> settings = walletSettings(fund_);
    return settings ? VnpayPosInfo::fromJson(*settings).methodCodes : QList<ServiceModel>();
}

std::optional<PaymentParam> VnPayPosPayment::getParam(const Order& order, double amount) const {
    const std::optional<Json> settings = walletSettings(fund_);
    if (!settings) return std::nullopt;
    const VnpayPosInfo info = VnpayPosInfo::fromJson(*settings);
    const QDateTime now = PaymentGatewayEnvironment::current().nowTime();
    const std::int64_t rounded = roundedAmount(amount);
    const QString code = orderCode(order);
    // On the 24-hour clock with a sequence: the 12-hour "hhmmss" repeated every twelve hours and
    // within one second, and VNPay refuses an id it has seen (or confirms the wrong attempt).
    const QString appTransId = GatewayAttemptIds::stampedId(order.localId, now, QStringLiteral("HHmmss"));
    Json method = Json::object();
    method["methodCode"] = service_.key.toStdString();
    method["clientTransactionCode"] = appTransId.toStdString();
    method["amount"] = rounded;
    if (isQRMode()) method["qrImageType"] = 0;
    Json payments = Json::object();
    payments[isQRMode() ? "qr" : "card"] = method;
    const std::string loading = PaymentGatewayEnvironment::current().loadingPage().toStdString();
    Json f = Json::object();
    f["merchantCode"] = info.merchantCode.toStdString();
    f["terminalCode"] = info.terminalCode.toStdString();
    f["orderCode"] = code.toStdString();
    f["amount"] = rounded;
    f["expiredDate"] = now.addSecs(15 * 60).toString(QStringLiteral("yyMMddHHmm")).toStdString();
    f["description"] = (QStringLiteral("TTHD ") + code).toStdString();
    f["payments"] = payments;
    f["successUrl"] = loading;
    f["cancelUrl"] = loading;
    f["checkSum"] = "";
    f["paymentRequestId"] = "";
    f["initSecretKey"] = info.initSecretKey.toStdString();
    f["querySecretKey"] = info.querySecretKey.toStdString();
    f["merchantMethodCode"] = (isQRMode() ? info.merchantMethodCodeQR : info.merchantMethodCodeCard).toStdString();
    f["appTransId"] = appTransId.toStdString();
    f["methodCode"] = service_.key.toStdString();
    return PaymentParam{QString::fromLatin1(kParamType), std::move(f)};
}

QString VnPayPosPayment::createChecksumText(const PaymentParam& p, const QString& userId) {
    const QStringList values{p.text("orderCode"),  userId,          p.text("terminalCode"), p.text("merchantCode"),
                             p.text("amount"),     p.text("successUrl"), p.text("cancelUrl"), p.text("appTransId"),
                             QString(),            p.text("methodCode"), p.text("amount")};
    return p.text("initSecretKey") + values.join(QLatin1Char('|'));
}

QString VnPayPosPayment::orderChecksumText(const PaymentParam& p, const QString& key) {
    return key + QStringList{p.text("terminalCode"), p.text("merchantCode"), p.text("paymentRequestId"),
                             p.text("orderCode")}
                     .join(QLatin1Char('|'));
}

Json VnPayPosPayment::createBody(const PaymentParam& p, const QString& userId) {
    Json body = Json::object();
    body["merchantCode"] = p.text("merchantCode").toStdString();
    body["terminalCode"] = p.text("terminalCode").toStdString();
    body["userId"] = userId.toStdString();
    body["orderCode"] = p.text("orderCode").toStdString();
    body["totalPaymentAmount"] = p.fields.value("amount", Json(0));
    body["description"] = p.text("description").toStdString();
    body["expiredDate"] = p.text("expiredDate").toStdString();
    body["payments"] = p.fields.value("payments", Json::object());
    body["successUrl"] = p.text("successUrl").toStdString();
    body["cancelUrl"] = p.text("cancelUrl").toStdString();
    body["checksum"] = p.text("checkSum").toStdString();
    return body;
}

namespace {

Json vnpayPosOrderMap(const PaymentParam& p, const QString& checksum) {
    Json map = Json::object();
    map["merchantCode"] = p.text("merchantCode").toStdString();
    map["terminalCode"] = p.text("terminalCode").toStdString();
    map["orderCode"] = p.text("orderCode").toStdString();
    map["paymentRequestId"] = p.text("paymentRequestId").toStdString();
    map["checksum"] = checksum.toStdString();
    return map;
}

}  // namespace

QCoro::Task<PaymentResult> VnPayPosPayment::processPayment(PaymentParam param) {
    try {
        const QString userId = QString::number(PaymentGatewayEnvironment::current().signedInAccountId());
        param.set("checkSum",
                  CryptoUtils::hmacSha256Base64(param.text("initSecretKey"), createChecksumText(param, userId)));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<VnpayPosResultDto> answer = co_await useCase.createPaymentVnpayPos(createBody(param, userId));
        if (answer && answer->code == 200) {
            co_return PaymentResult::success({.qrData = answer->qrContent,
                                              .appTransId = param.text("appTransId"),
                                              .eWalletType = eWalletType(fund_),
                                              .paymentRequestId = answer->paymentRequestId});
        }
        co_return PaymentResult::failure(answer && !answer->message.isEmpty() ? answer->message
                                                                              : S::current().createQRPaymentFailed());
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<QuickPayResult> VnPayPosPayment::processQuickPay(PaymentParam) {
    return vnpayNoQuickPay();
}

QCoro::Task<CheckPaymentResult> VnPayPosPayment::checkPaymentStatus(PaymentParam param) {
    try {
        const QString key = param.text("querySecretKey");
        const QString checksum = CryptoUtils::hmacSha256Base64(key, orderChecksumText(param, key));
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<VnpayPosResultDto> answer =
            co_await useCase.checkPaymentVnpayPos(vnpayPosOrderMap(param, checksum));
        const QString fallback = answer && !answer->message.isEmpty() ? answer->message : S::current().unpaidOrder();
        if (!answer || answer->transactions.isEmpty()) co_return CheckPaymentResult::failure(fallback);
        const QString requestId = param.text("paymentRequestId");
        for (const VnpayPosTransaction& tx : answer->transactions) {
            if (tx.paymentRequestId != requestId) continue;
            const VnpayPosStatus status = vnpay_pos_status::fromName(tx.status.value_or(QString()));
            if (status != VnpayPosStatus::success) {
                co_return CheckPaymentResult::failure(vnpay_pos_status::message(status));
            }
            co_return CheckPaymentResult::success(tx.transactionCode.isEmpty() ? param.text("appTransId")
                                                                               : tx.transactionCode);
        }
        co_return CheckPaymentResult::failure(fallback);
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}

QCoro::Task<void> VnPayPosPayment::cancelPayment(PaymentParam param) {
    try {
        const QString key = param.text("initSecretKey");
        const QString checksum = CryptoUtils::hmacSha256Base64(key, orderChecksumText(param, key));
        PaymentUseCase useCase = gatewayUseCase();
        co_await useCase.cancelPaymentVnpayPos(vnpayPosOrderMap(param, checksum));
    } catch (const std::exception&) {
        // Best effort: the order expires at VNPay on its own.
    }
}

std::optional<PaymentView> VnPayPosPayment::build(const QString& content, const QString& qrData, double amount) const {
    if (!isQRMode()) return PaymentView::waiting(amount, content, QStringLiteral("assets/lottie/payoo.json"));
    PaymentView view = PaymentView::qr(qrData, amount, content);
    view.timeout = std::chrono::minutes(15);
    return view;
}
