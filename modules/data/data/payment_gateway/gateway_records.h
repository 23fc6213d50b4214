#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

struct ApiResponse;

// Request parameters and answers of the gateways reached through the shop's server (BIDV,
// Tingee, 9Pay sound boxes, bank lists, transaction pushes) and of the gateways reached directly
// that the till signs itself (Eximbank, Uniservice, Payoo, 9Pay). Parameters are immutable
// values; builders return new maps in the gateway's key order; readers never fail on a missing
// key. None of the `toJson` forms is a draft: the payment screen seals whatever it keeps.

// ---- BIDV, through the shop's server ----
struct BidvParam {
    QString amount;  // integer digits when whole
    QString orderId;
    std::optional<QString> billId;

    static QString amountText(double amount);
    Json toJson() const;
    static BidvParam fromJson(const Json& json);
    Json toMap(const std::optional<QString>& pushId, const QString& deviceId,
               const std::optional<QString>& deviceType) const;
    Json toMapCheckPayment() const;
};

struct BidvResultDto {
    std::optional<QString> errorCode, vietQR, vietQRImage;
    std::optional<std::int64_t> paymentStatus;
    std::optional<QString> message, billId;
    static BidvResultDto fromJson(const Json& json);
};

// ---- Eximbank checkout ----
struct EximbankParam {
    QString merchantSiteCode, merchantPasscode, orderId;
    double amount = 0;
    QString notifyUrl, checkSum;
    QString currency = QStringLiteral("VND");
    QString buyerName = QStringLiteral("KHACH HANG");
    QString buyerEmail, buyerPhone;
    QString buyerAddress = QStringLiteral("Ha Noi");
    QString returnUrl, cancelUrl;
    QString language = QStringLiteral("vi");
    QString paymentMethodCode = QStringLiteral("QR-CODE");
    QString bankCode = QStringLiteral("EXB");
    QString version = QStringLiteral("2.0");
    QString description, tokenCode;

    // The merchant pass code only enters the checksums: it is left out of the saved form.
    Json toJson() const;
    static EximbankParam fromJson(const Json& json);
    EximbankParam copyWith(std::optional<QString> checkSum, std::optional<QString> tokenCode) const;
    Json toMap() const;
    Json toMapCheckPayment() const;
};

struct EximbankResultData {
    std::optional<QString> checkoutUrl, token;
    std::optional<std::int64_t> status;
    static EximbankResultData fromJson(const Json& json);
};

struct EximbankResultDto {
    std::optional<QString> resultCode, resultMessage;
    std::optional<EximbankResultData> resultData;
    std::optional<QString> dataQr;
    static EximbankResultDto fromJson(const Json& json);
};

enum class EximbankStatus { newlyCreated, beingPaid, paid, cancelled, beingRefunded, refunded, revert };
namespace eximbank_status {
EximbankStatus fromCode(std::int64_t code);
int code(EximbankStatus status);
QString shortText(EximbankStatus status);
QString longText(EximbankStatus status);
}  // namespace eximbank_status

// ---- Uniservice quick pay ----
struct UniParam {
    Json amount = 0;  // an integer when whole
    Json items = Json::array();
    QString requestId, cardId, description, signature, brandName;

    Json toJson() const;
    static UniParam fromJson(const Json& json);  // throws on items that are not a list of objects
    Json toMap() const;
    // The text Uniservice signs: amount, branch_name, card_id, items, order_info, request_id.
    QString signatureText() const;
};

struct UniResultDto {
    std::int64_t resultCode = 1;
    QString message;
    static UniResultDto fromJson(const Json& json);
};

// ---- Payoo ----
struct PayooParam {
    QString orderCode;
    double amount = 0;
    QString accountName, expiredDate, note, linkNotify, orderDetail, merchantName, credential, requestTime,
        createShopCode;
    std::optional<QString> customerName, customerAddress, customerEmail, customerPhone;
    QString terminalID;

    // The order's note as Payoo takes it: its first 32 characters.
    static QString noteOf(const QString& note);
    Json toJson() const;
    static PayooParam fromJson(const Json& json);
    PayooParam copyWith(std::optional<QString> expiredDate, std::optional<QString> orderCode = std::nullopt) const;
    Json toMap() const;
    Json toMapCheckPayment() const;
    Json toMapUpdatePayment() const;
    Json toMapHeader(const QString& signature, bool useContentType = true) const;
    // Base64 RSASSA-PKCS1-v1_5 over SHA-256 of the compact JSON text; throws when the key does
    // not read.
    static QString sign(const QString& jsonText, const QString& privateKeyPem);
};

struct PayooResultDto {
    std::optional<std::int64_t> returnCode;
    std::optional<QString> description;
    std::optional<std::int64_t> status;
    std::optional<QString> orderNo;
    std::optional<std::int64_t> paymentStatus;
    static PayooResultDto fromJson(const Json& json);
    static PayooResultDto fromNotify(const Json& json);
};

enum class PayooStatus { unpaid, paid, paymentCancelled, orderCancelled, suspicious };
namespace payoo_status {
PayooStatus fromCode(std::optional<std::int64_t> code);
QString message(PayooStatus status);
}  // namespace payoo_status

// ---- Tingee, through the shop's server ----
struct TingeeItemParam {
    std::int64_t productId = 0;
    QString productName, quantity, price;
    Json toJson() const;
    static TingeeItemParam fromJson(const Json& json);
    Json toMap() const;
};

struct TingeeParam {
    QString partnerOrderId, partnerOrderCode;
    std::int64_t paymentType = 18;
    std::int64_t grandTotal = 0;
    std::int64_t assetId = 0;
    QList<TingeeItemParam> items;
    QString redirectUrl, requestId, orderId;
    std::optional<QString> billId;

    Json toJson() const;
    static TingeeParam fromJson(const Json& json);
    TingeeParam copyWith(std::optional<QString> billId, std::optional<QString> orderId = std::nullopt) const;
    Json toMap() const;
    Json toMapCheckPayment() const;
    Json toMapCancelPayment() const;
};

struct TingeePartnerResponseDto {
    std::optional<QString> message;
    std::optional<QString> qrCode, billId;  // of its "data"
    bool hasData = false;
};

struct TingeeResultDto {
    std::optional<QString> qrPayment;
    std::optional<TingeePartnerResponseDto> partnerResponse;
    std::optional<std::int64_t> paymentStatus;
    std::optional<QString> message, billId, appTransId;
    static TingeeResultDto fromJson(const Json& json);
    static TingeeResultDto fromCallback(const Json& json);
};

enum class TingeeStatus { success, failed, processing, unknown };
namespace tingee_status {
TingeeStatus fromCode(std::optional<std::int64_t> code);
QString message(TingeeStatus status);
}  // namespace tingee_status

struct TingeeDeviceDto {
    QString type, uuid;
    bool isDefault = false;
    Json toJson() const;
    static TingeeDeviceDto fromJson(const Json& json);
};

struct TingeeWalletInfo {
    QString merchantId, shopId, qrType, accountType, bankBin, accountNumber, vaAccountNumber;
    QList<TingeeDeviceDto> devices;
    static TingeeWalletInfo fromJson(const Json& info);
};

// The add-device and device-action answers share one shape.
struct TingeeDeviceActionResultDto {
    std::int64_t errorCode = 0;
    QString apiMessage, code, message;
    QList<TingeeDeviceDto> devices;  // the added device's answer only
    static TingeeDeviceActionResultDto fromApiResponse(const ApiResponse& response);
    bool isSuccess() const;
    QString displayMessage() const;
};
using TingeeAddDeviceResultDto = TingeeDeviceActionResultDto;

struct TingeeSetDefaultDeviceResultDto {
    std::int64_t errorCode = 0;
    QString apiMessage;
    QList<TingeeDeviceDto> devices;
    static TingeeSetDefaultDeviceResultDto fromApiResponse(const ApiResponse& response);
};

// ---- the banks Tingee supports (the public bank list is the system service's BankDto) ----
struct TingeeBankDto {
    QString name, bin, shortName;
    static TingeeBankDto fromJson(const Json& json);
};

// ---- 9Pay ----
struct NinePayParam {
    QString merchantKey, merchantSecretKey, checksumKey, invoiceNo;
    std::int64_t amount = 0;
    QString method = QStringLiteral("COLLECTION");
    QString description, clientIp, returnUrl, time;
    QString currency = QStringLiteral("VND");
    QString lang = QStringLiteral("vi");
    std::int64_t expiresTime = 1;
    QString soundBoxSerialNumber;
    bool soundBoxLinked = false;
    QString paymentNo;

    // The keys only sign: they stay out of the saved form.
    Json toJson() const;
    static NinePayParam fromJson(const Json& json, const QString& defaultReturnUrl = {});
    NinePayParam copyWith(std::optional<QString> clientIp, std::optional<QString> paymentNo,
                          std::optional<QString> time) const;
    Json toMap() const;
    Json toCancelMap() const;
};

struct NinePayPosParam {
    QString merchantKey, merchantSecretKey, checksumKey, requestId, paymentNo;
    std::int64_t amount = 0;
    QString currency = QStringLiteral("VND");
    QString method, description, serialNumber, time, returnUrl;

    Json toJson() const;
    static NinePayPosParam fromJson(const Json& json);
    NinePayPosParam copyWith(std::optional<QString> paymentNo, std::optional<QString> time) const;
    Json toMapCreate() const;
    Json toMapCancel() const;
};

struct NinePayResultDto {
    std::optional<QString> invoiceNo, paymentNo;
    std::optional<std::int64_t> status;
    std::optional<QString> failureReason;
    QList<QString> bankInfos;  // each bank info's "plaintext"
    static NinePayResultDto fromJson(const Json& json);
};

struct NinePayPosResultDto {
    std::optional<QString> requestId, paymentNo;
    std::optional<std::int64_t> status;
    std::optional<QString> failureReason;
    static NinePayPosResultDto fromJson(const Json& json);
};

enum class NinePayStatus { processing, pendingReview, cardLinked, paid, failed, canceled, rejected, receivedMoney, unknown };
namespace nine_pay_status {
NinePayStatus fromCode(std::optional<std::int64_t> code);
QString message(NinePayStatus status);
}  // namespace nine_pay_status

// The three sound-box answers share one shape: "00" is success.
struct NinePaySoundBoxDto {
    QString errorCode, errorMessage;
    static NinePaySoundBoxDto fromJson(const Json& json);
    bool isSuccess() const { return errorCode == QLatin1String("00"); }
};
using NinePaySoundBoxOtpDto = NinePaySoundBoxDto;
using NinePaySoundBoxConnectDto = NinePaySoundBoxDto;
using NinePaySoundBoxCancelDto = NinePaySoundBoxDto;

// ---- the e-wallet transaction push ----
struct TransactionPushParam {
    QString orderLocalId, order;
    std::int64_t eWalletType = -1;
    QString appTransId, pushId;
    std::optional<std::int64_t> assetId;
    std::optional<std::int64_t> shopId;

    // Who sends it: the signed-in account, this installation and the device it signed in as.
    struct Sender {
        std::int64_t accountId = 0;
        QString deviceId;
        std::optional<QString> deviceCode, deviceType;
    };
    Json toMap(const Sender& sender) const;
};
