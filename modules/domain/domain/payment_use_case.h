#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/json.h"

class RestApiClient;
namespace QCoro {
template <typename T>
class Task;
}

// What the e-wallet, bank and card-terminal gateways answer, as far as the providers read it.

struct MomoResultDto {
    QString orderId;
    QString message;
    std::optional<std::int64_t> resultCode;
    QString qrCodeUrl;
    std::optional<std::int64_t> transId;
    static MomoResultDto fromJson(const Json& json);
};

struct ZaloResultDto {
    std::optional<std::int64_t> returnCode;
    QString returnMessage;
    QString qrCode;
    QString zpTransId;   // "zp_trans_id", else "zptransid"
    QString appTransId;  // "app_trans_id", else "apptransid"
    static ZaloResultDto fromJson(const Json& json);
};

struct VnpayResultDto {
    QString code;
    QString message;
    QString txnId;
    QString data;
    static VnpayResultDto fromJson(const Json& json);
};

struct VnpayPosTransaction {
    QString transactionCode;
    QString clientTransactionCode;
    std::optional<QString> status;
    QString paymentRequestId;
    std::optional<std::int64_t> responseCode;
    static VnpayPosTransaction fromJson(const Json& json);
};

struct VnpayPosResultDto {
    std::optional<std::int64_t> code;
    QString message;
    QString paymentRequestId;
    QString qrContent;  // "payments"."qr"."qrContent"
    QList<VnpayPosTransaction> transactions;
    static VnpayPosResultDto fromJson(const Json& json);
};

struct MposPushPaymentResultDto {
    std::optional<std::int64_t> resCode;
    QString resData;
    std::optional<QString> msg;
    static MposPushPaymentResultDto fromJson(const Json& json);
};

struct AcbOrder {
    QString status;
    QString orderId;
};

struct AcbResultDto {
    QString responseCode;     // "responseStatus"."responseCode"
    QString responseMessage;  // "responseStatus"."responseMessage"
    QString qrDataUrl;        // "responseBody"."qrDataUrl"
    QList<AcbOrder> orders;   // "responseBody"."orders"
    static AcbResultDto fromJson(const Json& json);
};

// The calls to the payment gateways that the till makes itself. Bodies come built and signed by
// the provider, in the key order the gateway signs; every call answers the gateway's object, or
// none when the answer is no JSON object. Transport failures are thrown (ErrorHandler).
//
// The gateway families' addresses are deployment settings (RestApiClient); nothing here changes a
// family's address, so an address named in one answer can never redirect a later call.
class PaymentUseCase {
public:
    explicit PaymentUseCase(std::function<RestApiClient&()> client = {});

    // MoMo: POST "/v2/gateway/api/create", "/query", "/pos" as JSON.
    QCoro::Task<std::optional<MomoResultDto>> createPaymentMomo(Json body);
    QCoro::Task<std::optional<MomoResultDto>> checkPaymentMomo(Json body);
    QCoro::Task<std::optional<MomoResultDto>> quickPayMomo(Json body);

    // ZaloPay: form-encoded POST "/create", "/query", "/quick_pay"; `form` is an object of texts
    // in the order sent.
    QCoro::Task<std::optional<ZaloResultDto>> createPaymentZalo(Json form);
    QCoro::Task<std::optional<ZaloResultDto>> checkPaymentZalo(Json form);
    QCoro::Task<std::optional<ZaloResultDto>> quickPayZalo(Json form);

    // VNPay QR: POST with an empty path to the QR and the transaction families.
    QCoro::Task<std::optional<VnpayResultDto>> createPaymentVnpay(Json body);
    QCoro::Task<std::optional<VnpayResultDto>> checkPaymentVnpay(Json body);

    // VNPay terminal: POST "/external/merchantorder", GET "/external/getorderdetail" (query),
    // POST "/external/merchantcancelorder".
    QCoro::Task<std::optional<VnpayPosResultDto>> createPaymentVnpayPos(Json body);
    QCoro::Task<std::optional<VnpayPosResultDto>> checkPaymentVnpayPos(Json query);
    QCoro::Task<std::optional<VnpayPosResultDto>> cancelPaymentVnpayPos(Json body);

    // mPOS server: the envelope {"merchantId", "reqData"} POSTed to the root of the QR family
    // (isQr) or of the card-push family.
    QCoro::Task<std::optional<MposPushPaymentResultDto>> createPaymentMposPush(Json envelope, bool isQr);
    QCoro::Task<std::optional<MposPushPaymentResultDto>> checkPaymentMposPush(Json envelope, bool isQr);
    QCoro::Task<std::optional<MposPushPaymentResultDto>> cancelPaymentMposPush(Json envelope, bool isQr);

    // ACB: the access token (form POST on the token family; empty when the answer has none),
    // then the QR initiation (POST) and the order list (GET with query) with the token headers.
    QCoro::Task<QString> getTokenAcb(Json form);
    QCoro::Task<std::optional<AcbResultDto>> createPaymentAcb(Json body, Json headers);
    QCoro::Task<std::optional<AcbResultDto>> checkPaymentAcb(Json query, Json headers);

    // Eximbank's checkout page named by an answer: fetched by its full address on the custom
    // family, https only, without setting the family's address (a later call never follows an
    // address an earlier answer gave). Throws std::invalid_argument for any other address.
    QCoro::Task<std::optional<Json>> getQrEximbank(QString address);

    // "a=1&b=2" of an object's members, each value percent-encoded as a form field.
    static QByteArray formUrlEncoded(const Json& form);

private:
    RestApiClient& client() const;
    std::function<RestApiClient&()> client_;
};
