#include "payment_core/acb_payment.h"

#include <QCoro/QCoroTask>
#include <QImage>

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include "common/utils/date_time_utils.h"
#include "common/utils/local_ids.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_gateway_environment.h"
#include "resources/s.h"

using namespace GatewayPaymentSupport;

namespace {

// The token, then the headers every ACB call carries.
QCoro::Task<Json> acbHeaders(PaymentUseCase& useCase, const PaymentParam& p) {
    Json form = Json::object();
    form["client_id"] = p.text("clientId").toStdString();
    form["client_secret"] = p.text("secretId").toStdString();
    form["grant_type"] = p.text("grantType").toStdString();
    form["scope"] = p.text("scope").toStdString();
    const QString token = co_await useCase.getTokenAcb(std::move(form));
    Json headers = Json::object();
    headers["Authorization"] = (QStringLiteral("Bearer ") + token).toStdString();
    headers["X-Client-ID"] = p.text("clientId").toStdString();
    headers["X-Owner-Number"] = p.text("ownerNumber").toStdString();
    headers["X-Owner-Type"] = p.text("ownerType").toStdString();
    headers["X-Provider-ID"] = p.text("providerId").toStdString();
    headers["X-Request-ID"] = CommonFunc::uuidv4().toStdString();
    headers["X-Service"] = p.text("service").toStdString();
    co_return headers;
}

}  // namespace

QString AcbPayment::getName() const {
    return S::current().pay() + QStringLiteral(" ACB");
}

std::optional<PaymentParam> AcbPayment::getParam(const Order& order, double amount) const {
    const std::optional<Json> settings = walletSettings(fund_);
    if (!settings) return std::nullopt;
    const AcbWalletInfo info = AcbWalletInfo::fromJson(*settings);
    const QDateTime now = PaymentGatewayEnvironment::current().nowTime();
    const std::string today = now.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    Json f = Json::object();
    f["clientId"] = info.acbClientId.toStdString();
    f["secretId"] = info.acbClientSecret.toStdString();
    f["grantType"] = "client_credentials";
    f["scope"] = "service:qr-payment";
    f["service"] = "QRPAYMENT";
    f["providerId"] = info.providerId.toStdString();
    f["ownerNumber"] = info.ownerNumber.toStdString();
    f["ownerType"] = info.ownerType.toStdString();
    f["virtualAccountPrefix"] = info.virtualAccountPrefix.toStdString();
    f["beneficiaryNumber"] = info.beneficiaryNumber.toStdString();
    f["beneficiaryName"] = info.beneficiaryName.toStdString();
    f["beneficiaryBranch"] = info.beneficiaryBranch;
    f["requestTrace"] = CommonFunc::uuidv4().toStdString();
    f["requestDateTime"] = DateTimeUtils::toCompactIso8601String(now).toStdString();
    f["appTransId"] = clockTransactionId(now).toStdString();
    f["amount"] = amount;
    // Fixed words, as ACB shows them on the customer's statement.
    f["description"] = (QStringLiteral("Thanh toan hoa don ") + orderCode(order)).toStdString();
    f["fromDate"] = today;
    f["toDate"] = today;
    return PaymentParam{QString::fromLatin1(kParamType), std::move(f)};
}

QString AcbPayment::readQrPng(const QString& qrDataUrl) {
    const QByteArray bytes = QByteArray::fromBase64(qrDataUrl.mid(qrDataUrl.lastIndexOf(QLatin1Char(',')) + 1).toLatin1());
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(kPngSignature)) return {};
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) return {};
    image = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(ZXing::TextUtfEncoding::ToUtf8(result.text())) : QString();
}

QCoro::Task<PaymentResult> AcbPayment::processPayment(PaymentParam param) {
    try {
        PaymentGatewayEnvironment& env = PaymentGatewayEnvironment::current();
        PaymentUseCase useCase = gatewayUseCase();
        const Json headers = co_await acbHeaders(useCase, param);
        Json request = Json::object();
        request["traceNumber"] = param.text("requestTrace").toStdString();
        request["merchantId"] = QString::number(env.signedInShopId()).toStdString();
        request["terminalId"] = env.appDeviceId().toStdString();
        request["userId"] = QString::number(env.signedInAccountId()).toStdString();
        request["orderId"] = param.text("appTransId").toStdString();
        request["virtualAccountPrefix"] = param.text("virtualAccountPrefix").toStdString();
        request["beneficiaryName"] = param.text("beneficiaryName").toStdString();
        request["amount"] = roundedAmount(param.fields.value("amount", Json(0.0)).get<double>());
        request["description"] = param.text("description").toStdString();
        Json body = Json::object();
        body["requestTrace"] = param.text("requestTrace").toStdString();
        body["requestDateTime"] = param.text("requestDateTime").toStdString();
        body["requestParameters"] = std::move(request);
        const std::optional<AcbResultDto> answer = co_await useCase.createPaymentAcb(std::move(body), headers);
        if (answer && answer->responseCode == QLatin1String("00000000") && !answer->qrDataUrl.isEmpty()) {
            const QString qr = readQrPng(answer->qrDataUrl);
            if (qr.isEmpty()) co_return PaymentResult::failure(QStringLiteral("Không thể đọc nội dung QR code"));
            co_return PaymentResult::success(
                {.qrData = qr, .appTransId = param.text("appTransId"), .eWalletType = eWalletType(fund_)});
        }
        co_return PaymentResult::failure(answer && !answer->responseMessage.isEmpty()
                                             ? answer->responseMessage
                                             : S::current().createQRPaymentFailed());
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<CheckPaymentResult> AcbPayment::checkPaymentStatus(PaymentParam param) {
    try {
        PaymentUseCase useCase = gatewayUseCase();
        const Json headers = co_await acbHeaders(useCase, param);
        Json query = Json::object();
        query["fromDate"] = param.text("fromDate").toStdString();
        query["toDate"] = param.text("toDate").toStdString();
        query["merchantId"] = QString::number(PaymentGatewayEnvironment::current().signedInShopId()).toStdString();
        query["orderId"] = param.text("appTransId").toStdString();
        const std::optional<AcbResultDto> answer = co_await useCase.checkPaymentAcb(std::move(query), headers);
        if (answer && answer->responseCode == QLatin1String("00000000")) {
            const QString id = param.text("appTransId");
            for (const AcbOrder& order : answer->orders) {
                if (order.orderId != id) continue;
                if (order.status == QLatin1String("COMPLETED")) co_return CheckPaymentResult::success(id);
                break;
            }
        }
        co_return CheckPaymentResult::failure(S::current().unpaidOrder());
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}
