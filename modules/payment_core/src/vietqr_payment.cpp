#include "payment_core/vietqr_payment.h"

#include <QCoro/QCoroTask>

#include "payment_core/payment_core_utils.h"
#include "payment_core/vietqr_param.h"
#include "resources/s.h"

namespace {

QString vietqrText(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<std::int64_t>());
    return {};
}

QString vietqrOrderCode(const Order& order) {
    const QString code = order.code.value_or(QString());
    return code.isEmpty() ? order.codeLocal.value_or(QString()) : code;
}

}  // namespace

VietQrParam VietQrParam::fromJson(const Json& json) {
    VietQrParam p;
    if (!json.is_object()) return p;
    p.accountNo = vietqrText(json, "accountNo");
    p.accountName = vietqrText(json, "accountName");
    p.acqId = vietqrText(json, "acqId");
    p.acqName = vietqrText(json, "acqName");
    p.addInfor = vietqrText(json, "addInfor");
    if (const auto it = json.find("amount"); it != json.end() && it->is_number()) {
        p.amount = it->get<double>();
    }
    p.logo = vietqrText(json, "logo");
    p.templateName = vietqrText(json, "template");
    if (const auto it = json.find("binCode"); it != json.end() && it->is_number_integer()) {
        p.binCode = it->get<std::int64_t>();
    }
    return p;
}

Json VietQrParam::toJson() const {
    Json j = Json::object();
    j["accountNo"] = accountNo.toStdString();
    j["accountName"] = accountName.toStdString();
    j["acqId"] = acqId.toStdString();
    j["acqName"] = acqName.toStdString();
    j["addInfor"] = addInfor.toStdString();
    j["amount"] = amount;
    j["logo"] = logo.toStdString();
    j["template"] = templateName.toStdString();
    j["binCode"] = binCode;
    return j;
}

std::optional<VietQrParam> VietQrParam::parse(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    const Json json = Json::parse(text->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || json.empty()) return std::nullopt;
    return fromJson(json);
}

QString VietqrPayment::getName() const {
    return S::current().pay() + QStringLiteral(" VietQR");
}

std::optional<PaymentParam> VietqrPayment::getParam(const Order& order, double amount) const {
    std::optional<VietQrParam> p = VietQrParam::parse(fund_.vietQrParam);
    if (!p) return std::nullopt;
    p->amount = amount;
    p->addInfor = QStringLiteral("TT HD ") + vietqrOrderCode(order);
    return p->toParam();
}

QCoro::Task<PaymentResult> VietqrPayment::processPayment(PaymentParam param) {
    try {
        const VietQrParam p = VietQrParam::fromParam(param);
        const QString payload =
            PaymentCoreUtils::generateVietQr(p.accountNo, p.acqId, p.addInfor, p.amount);
        if (payload.isEmpty()) co_return PaymentResult::failure(S::current().cannotCreateVietQr());
        co_return PaymentResult::success({.qrData = payload});
    } catch (const std::exception& e) {
        co_return PaymentResult::failure(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<CheckPaymentResult> VietqrPayment::checkPaymentStatus(PaymentParam) {
    co_return CheckPaymentResult::failure(QStringLiteral("Not support"));
}

std::optional<PaymentView> VietqrPayment::build(const QString& content, const QString& qrData,
                                                double amount) const {
    PaymentView view = PaymentView::qr(qrData, amount, content, false);
    if (const std::optional<VietQrParam> p = VietQrParam::parse(fund_.vietQrParam)) {
        view.info = {{S::current().accountHolderName() + QStringLiteral(": "), p->accountName, false},
                     {S::current().shortAccountNumber() + QStringLiteral(": "), p->accountNo, true},
                     {QString(), p->acqName, false}};
    }
    return view;
}
