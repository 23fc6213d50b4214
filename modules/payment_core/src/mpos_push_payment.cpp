#include "payment_core/mpos_push_payment.h"

#include "data/payment_gateway/gateway_attempt_ids.h"

#include <QCoro/QCoroTask>

#include "common/crypto/crypto_utils.h"
#include "common/utils/parse_utils.h"
#include "payment_core/gateway_payment_support.h"
#include "payment_core/payment_core_utils.h"
#include "payment_core/payment_gateway_environment.h"
#include "payment_core/payment_provider_factory.h"
#include "resources/s.h"

using namespace GatewayPaymentSupport;

namespace {

struct MposStatusRow {
    MPosStatus status;
    int code;
    bool paid;
};

constexpr MposStatusRow kMposStatusRows[] = {
    {MPosStatus::pending, 90, false},         {MPosStatus::rejected, 91, false}, {MPosStatus::fail, 97, false},
    {MPosStatus::refund, 99, false},          {MPosStatus::approved, 100, true}, {MPosStatus::reversed, 101, false},
    {MPosStatus::voided, 102, false},         {MPosStatus::pendingSignature, 103, true},
    {MPosStatus::settled, 104, true},         {MPosStatus::notExisted, -1, false},
};

const MposStatusRow& mposRow(MPosStatus status) {
    for (const MposStatusRow& row : kMposStatusRows) {
        if (row.status == status) return row;
    }
    return kMposStatusRows[std::size(kMposStatusRows) - 1];
}

QString mposText(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() ? QString() : ParseUtils::getString(*it).value_or(QString());
}

Json mposEnvelope(const PaymentParam& p, const Json& inner) {
    Json envelope = Json::object();
    envelope["merchantId"] = p.fields.value("merchantIdMpos", Json(0));
    envelope["reqData"] = CryptoUtils::encryptAES(p.text("keyAES"), QString::fromStdString(inner.dump())).toStdString();
    return envelope;
}

}  // namespace

MPosStatus mpos_status::fromCode(std::int64_t code) {
    for (const MposStatusRow& row : kMposStatusRows) {
        if (row.code == code) return row.status;
    }
    return MPosStatus::notExisted;
}

int mpos_status::code(MPosStatus status) {
    return mposRow(status).code;
}

bool mpos_status::isPaid(MPosStatus status) {
    return mposRow(status).paid;
}

std::optional<QString> mpos_status::message(MPosStatus status) {
    if (status == MPosStatus::reversed) {
        return QStringLiteral("Đơn hàng thanh toán không thành công. Tiền sẽ được hoàn về cho chủ thẻ.");
    }
    if (status == MPosStatus::voided) return QStringLiteral("Đơn hàng đã bị hủy trên thiết bị quẹt thẻ.");
    return std::nullopt;
}

MposPushPayment::MposPushPayment(Asset fund, std::optional<ServiceModel> service)
    : fund_(std::move(fund)),
      service_(service ? *service : *PaymentProviderFactory::defaultService(AssetType::mposPushPayment)) {}

QString MposPushPayment::getName() const {
    return S::current().pay() + QStringLiteral(" MPos");
}

double MposPushPayment::exchangeRate() const {
    return PaymentGatewayEnvironment::current().shopExchangeRate();
}

QList<ServiceModel> MposPushPayment::getListServices() const {
    const std::optional<Json> settings = walletSettings(fund_);
    return settings ? MposPushPaymentInfo::fromJson(*settings).serviceNames : QList<ServiceModel>();
}

std::optional<PaymentParam> MposPushPayment::getParam(const Order& order, double amount) const {
    const std::optional<Json> settings = walletSettings(fund_);
    if (!settings) return std::nullopt;
    const MposPushPaymentInfo info = MposPushPaymentInfo::fromJson(*settings);
    const double rate = exchangeRate();
    const QDateTime now = PaymentGatewayEnvironment::current().nowTime();
    Json f = Json::object();
    f["serviceName"] = service_.serviceName.toStdString();
    // A sequence after the second: two attempts within one second must not share the id.
    f["appTransId"] = GatewayAttemptIds::stampedId(order.localId, now, QStringLiteral("MMddHHmmss")).toStdString();
    f["posId"] = info.posId.toStdString();
    f["amount"] = rate > 1 ? amount * rate : amount;
    f["description"] = payOrderDescription(order).toStdString();
    f["muid"] = info.muid.toStdString();
    f["qrType"] = service_.key.toStdString();
    f["keyAES"] = info.keyAES.toStdString();
    f["merchantIdMpos"] = info.merchantIdMpos;
    return PaymentParam{QString::fromLatin1(kParamType), std::move(f)};
}

Json MposPushPayment::createRequest(const PaymentParam& p, bool qrMode) {
    const double amount = p.fields.value("amount", Json(0.0)).get<double>();
    Json inner = Json::object();
    inner["serviceName"] = p.text("serviceName").toStdString();
    inner["orderId"] = p.text("appTransId").toStdString();
    if (qrMode) {
        inner["muid"] = p.text("muid").toStdString();
        // Always with a fraction: 150000.0.
        inner["amount"] = Json(amount).dump();
        inner["qrType"] = p.text("qrType").toStdString();
    } else {
        inner["posId"] = p.text("posId").toStdString();
        inner["amount"] = amount;
    }
    inner["description"] = p.text("description").toStdString();
    return inner;
}

Json MposPushPayment::statusRequest(const PaymentParam& p, bool qrMode, bool isCancel) {
    Json inner = Json::object();
    if (qrMode) {
        inner["serviceName"] = isCancel ? "REMOVE_QR" : "QR_GET_TRANSACTION_STATUS";
        inner["orderId"] = p.text("appTransId").toStdString();
        inner["muid"] = p.text("muid").toStdString();
    } else {
        inner["serviceName"] = isCancel ? "REMOVE_ORDER_INFOR" : "GET_TRANSACTION_STATUS";
        inner["orderId"] = p.text("appTransId").toStdString();
        inner["posId"] = p.text("posId").toStdString();
    }
    inner["amount"] = p.fields.value("amount", Json(0.0)).get<double>();
    return inner;
}

std::optional<Json> MposPushPayment::decryptAnswer(const QString& key, const QString& resData) {
    try {
        if (resData.isEmpty()) return std::nullopt;
        const QString plain = CryptoUtils::decryptAES(key, resData);
        const Json json = Json::parse(PaymentCoreUtils::capture(plain).toStdString(), nullptr, false);
        if (json.is_discarded() || !json.is_object() || json.empty()) return std::nullopt;
        return json;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<PaymentResult> MposPushPayment::processPayment(PaymentParam param) {
    try {
        const bool qr = isQRMode();
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<MposPushPaymentResultDto> answer =
            co_await useCase.createPaymentMposPush(mposEnvelope(param, createRequest(param, qr)), qr);
        if (!answer || answer->resCode != 200) {
            co_return PaymentResult::failure(answer && answer->msg ? *answer->msg : S::current().createQRPaymentFailed());
        }
        const std::optional<Json> data = decryptAnswer(param.text("keyAES"), answer->resData);
        if (!data) co_return PaymentResult::failure(S::current().createQRPaymentFailed());
        co_return PaymentResult::success({.qrData = qr ? mposText(*data, "qrCode") : QString(),
                                          .appTransId = param.text("appTransId"),
                                          .eWalletType = eWalletType(fund_)});
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(errorText(e));
    }
}

QCoro::Task<QuickPayResult> MposPushPayment::processQuickPay(PaymentParam) {
    co_return QuickPayResult::failure(QStringLiteral("Not support quick pay"));
}

QCoro::Task<CheckPaymentResult> MposPushPayment::checkPaymentStatus(PaymentParam param) {
    try {
        const bool qr = isQRMode();
        PaymentUseCase useCase = gatewayUseCase();
        const std::optional<MposPushPaymentResultDto> answer =
            co_await useCase.checkPaymentMposPush(mposEnvelope(param, statusRequest(param, qr, false)), qr);
        if (!answer || answer->resCode != 200) {
            co_return CheckPaymentResult::failure(answer && answer->msg ? *answer->msg : S::current().unpaidOrder());
        }
        const std::optional<Json> data = decryptAnswer(param.text("keyAES"), answer->resData);
        if (!data) co_return CheckPaymentResult::failure(S::current().unpaidOrder());
        const MPosStatus status =
            mpos_status::fromCode(ParseUtils::getInt(data->value("transStatus", Json(0))).value_or(0));
        if (mpos_status::isPaid(status)) co_return CheckPaymentResult::success(mposText(*data, "transCode"));
        if (const std::optional<QString> message = mpos_status::message(status)) {
            co_return CheckPaymentResult::failure(*message);
        }
        co_return CheckPaymentResult::failure(S::current().unpaidOrder() + QStringLiteral(" (") +
                                              QString::number(mpos_status::code(status)) + QLatin1Char(')'));
    } catch (const std::exception& e) {
        co_return CheckPaymentResult::failure(errorText(e));
    }
}

QCoro::Task<void> MposPushPayment::cancelPayment(PaymentParam param) {
    try {
        const bool qr = isQRMode();
        PaymentUseCase useCase = gatewayUseCase();
        co_await useCase.cancelPaymentMposPush(mposEnvelope(param, statusRequest(param, qr, true)), qr);
    } catch (const std::exception&) {
        // Best effort: the answer is not read.
    }
}

std::optional<PaymentView> MposPushPayment::build(const QString& content, const QString& qrData, double amount) const {
    const double rate = exchangeRate();
    if (!isQRMode()) {
        return PaymentView::waiting(amount, content, QStringLiteral("assets/lottie/mpos_push_payment.json"), rate);
    }
    PaymentView view = PaymentView::qr(qrData, amount, content);
    view.exchangeRate = rate;
    return view;
}
