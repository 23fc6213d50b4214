#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "common/json.h"
#include "network/api_response.h"
#include "network/api_type.h"
#include "network/request_type.h"

class RestApiClient;
namespace QCoro {
template <typename T>
class Task;
}

// How an operation's request map travels.
enum class GatewayBody {
    none,          // nothing besides the headers
    json,          // the map as a JSON body
    form,          // the map form-encoded
    text,          // a prepared text sent byte for byte (a signed body)
    query,         // the map as query parameters
    generalBody,   // "shop_id" and "locale" first, then the map, as a JSON body
    generalQuery,  // "shop_id" first, then the map, as query parameters
};

// Every call the till makes to a payment gateway or to the shop server's payment paths.
enum class GatewayOperation {
    getTokenAcb, createPaymentAcb, checkPaymentAcb,
    createPaymentBidv, checkPaymentBidv,
    createPaymentEximbank, getQrEximbank, checkPaymentEximbank,
    createPaymentMomo, quickPayMomo, checkPaymentMomo,
    createPaymentZalo, quickPayZalo, checkPaymentZalo,
    createPaymentVnpay, checkPaymentVnpay,
    createPaymentVnpayPos, checkPaymentVnpayPos, cancelPaymentVnpayPos,
    quickPayUni,
    createPaymentMposPush, checkPaymentMposPush, cancelPaymentMposPush,
    createPaymentPayoo, checkPaymentPayoo, updatePaymentPayoo,
    createPaymentTingee, checkPaymentTingee, cancelPaymentTingee,
    addTingeeDevice, readTingeeDeviceSecurityCode, removeTingeeDevice, readTingeeDevice, setTingeeDefaultDevice,
    getTingeeBanks,
    createPaymentNinePay, checkPaymentNinePayById, cancelPaymentNinePay, createPaymentNinePayPos,
    cancelPaymentNinePayPos,
    getOtpNinePaySoundBox, connectNinePaySoundBox, cancelNinePaySoundBox,
    createTransactionPush,
};

// One row of the call table: where an operation goes and how its map is sent. The path is
// relative to the family's address; an empty path is the address itself.
struct GatewayCall {
    GatewayOperation operation;
    const char* name;
    RequestType method;
    ApiType family;
    const char* path;
    const char* contentType;  // null: only the family's own headers
    GatewayBody body;
};

inline constexpr std::size_t kGatewayCallCount = 44;
const std::array<GatewayCall, kGatewayCallCount>& gatewayCalls();
const GatewayCall& gatewayCall(GatewayOperation operation);

// What one call carries besides its table row. Everything belongs to this call alone: nothing
// here changes a family's address or default headers.
struct GatewayRequest {
    Json map = Json::object();
    // Sent after the content type, so a header of the same name given here wins.
    Json headers = Json::object();
    // GatewayBody::text: the exact bytes to send.
    QByteArray text;
    // Replaces the table's path: the absolute https address of a link a gateway answered (custom
    // family), or a path built from a value (9Pay's inquiry by invoice number).
    std::optional<QString> path;
    // The mPOS QR service shares its calls with the card push but has its own family.
    std::optional<ApiType> family;
};

// Sends the payment calls; answers the client's envelope unchanged. Transport failures are the
// client's errors.
class PaymentRemote {
public:
    virtual ~PaymentRemote() = default;
    virtual QCoro::Task<ApiResponse> send(GatewayOperation operation, GatewayRequest request) = 0;
};

class PaymentRemoteImpl : public PaymentRemote {
public:
    explicit PaymentRemoteImpl(std::function<RestApiClient&()> client = {});
    QCoro::Task<ApiResponse> send(GatewayOperation operation, GatewayRequest request) override;

    // An address named by a gateway's answer, made safe to fetch: https, a host, no user part.
    // Throws std::invalid_argument for anything else.
    static QString checkedLinkAddress(const QString& link);
    // "a=1&b=2" of an object's members, each value percent-encoded as a form field.
    static QByteArray formUrlEncoded(const Json& form);

private:
    std::function<RestApiClient&()> client_;
};

namespace payment_gateway {
// The object a gateway answered: a JSON text is decoded first; none unless a non-empty object.
std::optional<Json> answerObject(const Json& data);
// The answer's object read by `reader`; none when there is no object or the reader throws.
template <typename Reader>
auto readAnswer(const ApiResponse& answer, Reader&& reader) -> std::optional<decltype(reader(Json()))> {
    const std::optional<Json> object = answerObject(answer.data);
    if (!object) return std::nullopt;
    try {
        return reader(*object);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace payment_gateway
