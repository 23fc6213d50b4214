#include "data/payment_gateway/gateway_records.h"

#include <cmath>
#include <stdexcept>

#include "common/crypto/crypto_utils.h"
#include "common/utils/parse_utils.h"
#include "network/api_response.h"

namespace {

const Json& recMember(const Json& json, const char* key) {
    static const Json none;
    if (!json.is_object()) return none;
    const auto it = json.find(key);
    return it == json.end() ? none : *it;
}

std::optional<QString> recText(const Json& json, const char* key) {
    return ParseUtils::getString(recMember(json, key));
}

QString recTextOr(const Json& json, const char* key, const QString& fallback = {}) {
    return recText(json, key).value_or(fallback);
}

std::optional<std::int64_t> recInt(const Json& json, const char* key) {
    return ParseUtils::getInt(recMember(json, key));
}

Json recObject(const Json& json, const char* key) {
    return ParseUtils::getMap(recMember(json, key)).value_or(Json::object());
}

std::string recStd(const QString& text) {
    return text.toStdString();
}

Json recOptional(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

// A number as the gateways take it: an integer when whole.
Json recNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 9e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

QString recNumberText(double value) {
    const Json number = recNumber(value);
    return number.is_number_integer() ? QString::number(number.get<std::int64_t>()) : QString::number(value, 'g', 15);
}

}  // namespace

// ---- BIDV ----

QString BidvParam::amountText(double amount) {
    return recNumberText(amount);
}

Json BidvParam::toJson() const {
    return Json{{"amount", recStd(amount)}, {"orderId", recStd(orderId)}, {"billId", recOptional(billId)}};
}

BidvParam BidvParam::fromJson(const Json& json) {
    return {recTextOr(json, "amount"), recTextOr(json, "orderId"), recText(json, "billId")};
}

Json BidvParam::toMap(const std::optional<QString>& pushId, const QString& deviceId,
                      const std::optional<QString>& deviceType) const {
    Json map = Json::object();
    map["grand_total"] = recStd(amount);
    map["partner_order_id"] = recStd(orderId);
    map["push_id"] = recOptional(pushId);
    map["device_id"] = recStd(deviceId);
    map["device_type"] = recOptional(deviceType);
    return map;
}

Json BidvParam::toMapCheckPayment() const {
    Json map = Json::object();
    map["external_app_identify_id"] = 45;
    map["order_id"] = recStd(orderId);
    return map;
}

BidvResultDto BidvResultDto::fromJson(const Json& json) {
    BidvResultDto dto;
    dto.errorCode = recText(json, "errorCode");
    dto.vietQR = recText(json, "vietQR");
    dto.vietQRImage = recText(json, "vietQRImage");
    dto.paymentStatus = recInt(json, "payment_status");
    dto.message = recText(json, "message");
    const Json& callback = recMember(json, "callback_data");
    dto.billId = recText(callback.is_object() ? callback : json, "bill_id");
    return dto;
}

// ---- Eximbank ----

Json EximbankParam::toJson() const {
    Json j = Json::object();
    j["merchantSiteCode"] = recStd(merchantSiteCode);
    j["orderId"] = recStd(orderId);
    j["amount"] = amount;
    j["notifyUrl"] = recStd(notifyUrl);
    j["checkSum"] = recStd(checkSum);
    j["currency"] = recStd(currency);
    j["buyerName"] = recStd(buyerName);
    j["buyerEmail"] = recStd(buyerEmail);
    j["buyerPhone"] = recStd(buyerPhone);
    j["buyerAddress"] = recStd(buyerAddress);
    j["returnUrl"] = recStd(returnUrl);
    j["cancelUrl"] = recStd(cancelUrl);
    j["language"] = recStd(language);
    j["paymentMethodCode"] = recStd(paymentMethodCode);
    j["bankCode"] = recStd(bankCode);
    j["version"] = recStd(version);
    j["description"] = recStd(description);
    j["tokenCode"] = recStd(tokenCode);
    return j;
}

EximbankParam EximbankParam::fromJson(const Json& json) {
    EximbankParam p;
    p.merchantSiteCode = recTextOr(json, "merchantSiteCode");
    p.merchantPasscode = recTextOr(json, "merchantPasscode");
    p.orderId = recTextOr(json, "orderId");
    p.amount = ParseUtils::getDouble(recMember(json, "amount")).value_or(0);
    p.notifyUrl = recTextOr(json, "notifyUrl");
    p.checkSum = recTextOr(json, "checkSum");
    p.currency = recTextOr(json, "currency", p.currency);
    p.buyerName = recTextOr(json, "buyerName", p.buyerName);
    p.buyerEmail = recTextOr(json, "buyerEmail");
    p.buyerPhone = recTextOr(json, "buyerPhone");
    p.buyerAddress = recTextOr(json, "buyerAddress", p.buyerAddress);
    p.returnUrl = recTextOr(json, "returnUrl");
    p.cancelUrl = recTextOr(json, "cancelUrl");
    p.language = recTextOr(json, "language", p.language);
    p.paymentMethodCode = recTextOr(json, "paymentMethodCode", p.paymentMethodCode);
    p.bankCode = recTextOr(json, "bankCode", p.bankCode);
    p.version = recTextOr(json, "version", p.version);
    p.description = recTextOr(json, "description");
    p.tokenCode = recTextOr(json, "tokenCode");
    return p;
}

EximbankParam EximbankParam::copyWith(std::optional<QString> newCheckSum, std::optional<QString> newTokenCode) const {
    EximbankParam p = *this;
    if (newCheckSum) p.checkSum = *newCheckSum;
    if (newTokenCode) p.tokenCode = *newTokenCode;
    return p;
}

Json EximbankParam::toMap() const {
    Json m = Json::object();
    m["function"] = "CreateOrder";
    m["merchant_site_code"] = recStd(merchantSiteCode);
    m["order_code"] = recStd(orderId);
    m["amount"] = amount;
    m["notify_url"] = recStd(notifyUrl);
    m["checksum"] = recStd(checkSum);
    m["currency"] = recStd(currency);
    m["buyer_fullname"] = recStd(buyerName);
    m["buyer_email"] = recStd(buyerEmail);
    m["buyer_mobile"] = recStd(buyerPhone);
    m["buyer_address"] = recStd(buyerAddress);
    m["return_url"] = recStd(returnUrl);
    m["cancel_url"] = recStd(cancelUrl);
    m["language"] = recStd(language);
    m["payment_method_code"] = recStd(paymentMethodCode);
    m["bank_code"] = recStd(bankCode);
    m["version"] = recStd(version);
    m["order_description"] = recStd(description);
    return m;
}

Json EximbankParam::toMapCheckPayment() const {
    Json m = Json::object();
    m["function"] = "CheckOrder";
    m["merchant_site_code"] = recStd(merchantSiteCode);
    m["token_code"] = recStd(tokenCode);
    m["checksum"] = recStd(checkSum);
    return m;
}

EximbankResultData EximbankResultData::fromJson(const Json& json) {
    return {recText(json, "checkoutUrl"), recText(json, "token"), recInt(json, "status")};
}

EximbankResultDto EximbankResultDto::fromJson(const Json& json) {
    EximbankResultDto dto;
    dto.resultCode = recText(json, "result_code");
    dto.resultMessage = recText(json, "result_message");
    const Json& data = recMember(json, "result_data");
    if (data.is_object()) {
        dto.resultData = EximbankResultData::fromJson(data);
        dto.dataQr = recText(data, "dataQr");
    }
    return dto;
}

namespace {

struct EximbankStatusRow {
    EximbankStatus status;
    int code;
    const char* shortText;
    const char* longText;
};

constexpr EximbankStatusRow kEximbankStatuses[] = {
    {EximbankStatus::newlyCreated, 1, "Mới tạo", "Đơn hàng chưa thanh toán"},
    {EximbankStatus::beingPaid, 2, "Đang thanh toán", "Đơn hàng đang chờ thanh toán"},
    {EximbankStatus::paid, 3, "Đã thanh toán", "Đơn hàng đã thanh toán"},
    {EximbankStatus::cancelled, 4, "Đã hủy", "Đơn hàng đã hủy"},
    {EximbankStatus::beingRefunded, 6, "Đang hoàn tiền", "Đơn hàng đang xử lý hoàn tiền"},
    {EximbankStatus::refunded, 7, "Đã hoàn tiền", "Đơn hàng đã hoàn tiền"},
    {EximbankStatus::revert, 15, "", ""},
};

const EximbankStatusRow& eximbankRow(EximbankStatus status) {
    for (const EximbankStatusRow& row : kEximbankStatuses) {
        if (row.status == status) return row;
    }
    return kEximbankStatuses[0];
}

}  // namespace

namespace eximbank_status {
EximbankStatus fromCode(std::int64_t code) {
    for (const EximbankStatusRow& row : kEximbankStatuses) {
        if (row.code == code) return row.status;
    }
    return EximbankStatus::newlyCreated;
}
int code(EximbankStatus status) {
    return eximbankRow(status).code;
}
QString shortText(EximbankStatus status) {
    return QString::fromUtf8(eximbankRow(status).shortText);
}
QString longText(EximbankStatus status) {
    return QString::fromUtf8(eximbankRow(status).longText);
}
}  // namespace eximbank_status

// ---- Uniservice ----

Json UniParam::toJson() const {
    return Json{{"amount", amount},       {"items", items},
                {"requestId", recStd(requestId)}, {"cardId", recStd(cardId)},
                {"description", recStd(description)}, {"signature", recStd(signature)},
                {"brandName", recStd(brandName)}};
}

UniParam UniParam::fromJson(const Json& json) {
    UniParam p;
    const Json& amount = recMember(json, "amount");
    p.amount = amount.is_number() ? amount : Json(0);
    const Json& items = recMember(json, "items");
    if (!items.is_null()) {
        if (!items.is_array()) throw std::invalid_argument("items is not a list");
        for (const Json& item : items) {
            if (!item.is_object()) throw std::invalid_argument("an item is not an object");
        }
        p.items = items;
    }
    p.requestId = recTextOr(json, "requestId");
    p.cardId = recTextOr(json, "cardId");
    p.description = recTextOr(json, "description");
    p.signature = recTextOr(json, "signature");
    p.brandName = recTextOr(json, "brandName");
    return p;
}

Json UniParam::toMap() const {
    Json m = Json::object();
    m["card_id"] = recStd(cardId);
    m["request_id"] = recStd(requestId);
    m["amount"] = amount;
    m["items"] = items;
    m["order_info"] = recStd(description);
    m["branch_name"] = recStd(brandName);
    m["signature"] = recStd(signature);
    return m;
}

QString UniParam::signatureText() const {
    return QStringLiteral("amount=%1&branch_name=%2&card_id=%3&items=%4&order_info=%5&request_id=%6")
        .arg(QString::fromStdString(amount.dump()), brandName, cardId, QString::fromStdString(items.dump()),
             description, requestId);
}

UniResultDto UniResultDto::fromJson(const Json& json) {
    return {recInt(json, "result_code").value_or(1), recTextOr(json, "message")};
}

// ---- Payoo ----

QString PayooParam::noteOf(const QString& note) {
    return note.size() > 32 ? note.left(32) : note;
}

Json PayooParam::toJson() const {
    Json j = Json::object();
    j["orderCode"] = recStd(orderCode);
    j["amount"] = amount;
    j["accountName"] = recStd(accountName);
    j["expiredDate"] = recStd(expiredDate);
    j["note"] = recStd(note);
    j["linkNotify"] = recStd(linkNotify);
    j["orderDetail"] = recStd(orderDetail);
    j["merchantName"] = recStd(merchantName);
    j["credential"] = recStd(credential);
    j["requestTime"] = recStd(requestTime);
    j["createShopCode"] = recStd(createShopCode);
    j["customerName"] = recOptional(customerName);
    j["customerAddress"] = recOptional(customerAddress);
    j["customerEmail"] = recOptional(customerEmail);
    j["customerPhone"] = recOptional(customerPhone);
    j["terminalID"] = recStd(terminalID);
    return j;
}

PayooParam PayooParam::fromJson(const Json& json) {
    PayooParam p;
    p.orderCode = recTextOr(json, "orderCode");
    p.amount = ParseUtils::getDouble(recMember(json, "amount")).value_or(0.0);
    p.accountName = recTextOr(json, "accountName");
    p.expiredDate = recTextOr(json, "expiredDate");
    p.note = recTextOr(json, "note");
    p.linkNotify = recTextOr(json, "linkNotify");
    p.orderDetail = recTextOr(json, "orderDetail");
    p.merchantName = recTextOr(json, "merchantName");
    p.credential = recTextOr(json, "credential");
    p.requestTime = recTextOr(json, "requestTime");
    p.createShopCode = recTextOr(json, "createShopCode");
    p.customerName = recText(json, "customerName");
    p.customerAddress = recText(json, "customerAddress");
    p.customerEmail = recText(json, "customerEmail");
    p.customerPhone = recText(json, "customerPhone");
    p.terminalID = recTextOr(json, "terminalID");
    return p;
}

PayooParam PayooParam::copyWith(std::optional<QString> newExpiredDate, std::optional<QString> newOrderCode) const {
    PayooParam p = *this;
    if (newExpiredDate) p.expiredDate = *newExpiredDate;
    if (newOrderCode) p.orderCode = *newOrderCode;
    return p;
}

Json PayooParam::toMap() const {
    Json m = Json::object();
    m["OrderCode"] = recStd(orderCode);
    m["OrderAmount"] = amount;
    m["AccountName"] = recStd(accountName);
    m["OrderExpiredDate"] = recStd(expiredDate);
    m["OrderLinkNotify"] = recStd(linkNotify);
    m["CustomerName"] = recStd(customerName.value_or(QString()));
    m["CustomerAddress"] = recStd(customerAddress.value_or(QString()));
    m["CustomerPhone"] = recStd(customerPhone.value_or(QString()));
    m["CustomerEmail"] = recStd(customerEmail.value_or(QString()));
    m["OrderNote"] = recStd(noteOf(note));
    m["CreateShopCode"] = recStd(createShopCode);
    m["TerminalID"] = recStd(terminalID);
    m["OrderDetail"] = recStd(orderDetail);
    return m;
}

Json PayooParam::toMapCheckPayment() const {
    return Json{{"OrderCode", recStd(orderCode)}};
}

Json PayooParam::toMapUpdatePayment() const {
    Json m = Json::object();
    m["OrderCode"] = recStd(orderCode);
    m["OrderExpiredDate"] = recStd(expiredDate);
    m["AccountName"] = recStd(accountName);
    return m;
}

Json PayooParam::toMapHeader(const QString& signature, bool useContentType) const {
    Json m = Json::object();
    if (useContentType) m["Content-Type"] = "text/plain";
    m["MerchantName"] = recStd(merchantName);
    m["Credential"] = recStd(credential);
    m["RequestTime"] = recStd(requestTime);
    m["Signature"] = recStd(signature);
    return m;
}

QString PayooParam::sign(const QString& jsonText, const QString& privateKeyPem) {
    if (privateKeyPem.trimmed().isEmpty()) throw std::runtime_error("The Payoo signing key is not set");
    const QString signature = CryptoUtils::rsaSign(privateKeyPem, jsonText);
    if (signature.isEmpty()) throw std::runtime_error("The Payoo signing key does not read");
    return signature;
}

PayooResultDto PayooResultDto::fromJson(const Json& json) {
    PayooResultDto dto;
    dto.returnCode = recInt(json, "ReturnCode");
    dto.description = recText(json, "Description");
    dto.status = recInt(recObject(json, "ResponseData"), "Status");
    return dto;
}

PayooResultDto PayooResultDto::fromNotify(const Json& json) {
    PayooResultDto dto;
    dto.orderNo = recText(json, "OrderNo");
    dto.paymentStatus = recInt(json, "PaymentStatus");
    return dto;
}

namespace payoo_status {
PayooStatus fromCode(std::optional<std::int64_t> code) {
    switch (code.value_or(0)) {
        case 1: return PayooStatus::paid;
        case 2: return PayooStatus::paymentCancelled;
        case 3: return PayooStatus::orderCancelled;
        case 4: return PayooStatus::suspicious;
        default: return PayooStatus::unpaid;
    }
}
QString message(PayooStatus status) {
    switch (status) {
        case PayooStatus::paid: return QStringLiteral("Đơn hàng đã thanh toán");
        case PayooStatus::paymentCancelled: return QStringLiteral("Đơn hàng đã hủy thanh toán");
        case PayooStatus::orderCancelled: return QStringLiteral("Đơn hàng đã bị hủy");
        case PayooStatus::suspicious: return QStringLiteral("Nghi vấn");
        case PayooStatus::unpaid: break;
    }
    return QStringLiteral("Đơn hàng chưa thanh toán");
}
}  // namespace payoo_status

// ---- Tingee ----

Json TingeeItemParam::toJson() const {
    return Json{{"productId", productId}, {"productName", recStd(productName)}, {"quantity", recStd(quantity)},
                {"price", recStd(price)}};
}

TingeeItemParam TingeeItemParam::fromJson(const Json& json) {
    return {recInt(json, "productId").value_or(0), recTextOr(json, "productName"), recTextOr(json, "quantity"),
            recTextOr(json, "price")};
}

Json TingeeItemParam::toMap() const {
    return Json{{"product_id", productId}, {"product_name", recStd(productName)}, {"quantity", recStd(quantity)},
                {"price", recStd(price)}};
}

Json TingeeParam::toJson() const {
    Json list = Json::array();
    for (const TingeeItemParam& item : items) list.push_back(item.toJson());
    Json j = Json::object();
    j["partnerOrderId"] = recStd(partnerOrderId);
    j["partnerOrderCode"] = recStd(partnerOrderCode);
    j["paymentType"] = paymentType;
    j["grandTotal"] = grandTotal;
    j["assetId"] = assetId;
    j["items"] = list;
    j["redirectUrl"] = recStd(redirectUrl);
    j["externalAppIdentifyId"] = 10;
    j["requestId"] = recStd(requestId);
    j["orderId"] = recStd(orderId);
    j["billId"] = recOptional(billId);
    return j;
}

TingeeParam TingeeParam::fromJson(const Json& json) {
    TingeeParam p;
    p.partnerOrderId = recTextOr(json, "partnerOrderId");
    p.partnerOrderCode = recTextOr(json, "partnerOrderCode");
    p.paymentType = recInt(json, "paymentType").value_or(18);
    p.grandTotal = recInt(json, "grandTotal").value_or(0);
    p.assetId = recInt(json, "assetId").value_or(0);
    const Json& items = recMember(json, "items");
    if (items.is_array()) {
        for (const Json& item : items) p.items.append(TingeeItemParam::fromJson(item));
    }
    p.redirectUrl = recTextOr(json, "redirectUrl");
    p.requestId = recTextOr(json, "requestId", p.partnerOrderId);
    p.orderId = recTextOr(json, "orderId", p.partnerOrderId);
    p.billId = recText(json, "billId");
    return p;
}

TingeeParam TingeeParam::copyWith(std::optional<QString> newBillId, std::optional<QString> newOrderId) const {
    TingeeParam p = *this;
    p.billId = std::move(newBillId);
    if (newOrderId) p.orderId = *newOrderId;
    return p;
}

Json TingeeParam::toMap() const {
    Json list = Json::array();
    for (const TingeeItemParam& item : items) list.push_back(item.toMap());
    Json m = Json::object();
    m["partner_order_id"] = recStd(partnerOrderId);
    m["partner_order_code"] = recStd(partnerOrderCode);
    m["payment_type"] = paymentType;
    m["grand_total"] = grandTotal;
    m["asset_id"] = assetId;
    m["items"] = list;
    m["redirect_url"] = recStd(redirectUrl);
    m["external_app_identify_id"] = 10;
    m["request_id"] = recStd(requestId);
    return m;
}

Json TingeeParam::toMapCheckPayment() const {
    Json m = Json::object();
    m["external_app_identify_id"] = 10;
    m["order_id"] = recStd(orderId);
    return m;
}

Json TingeeParam::toMapCancelPayment() const {
    Json m = Json::object();
    m["order_id"] = recStd(orderId);
    m["payment_type"] = paymentType;
    m["asset_id"] = assetId;
    return m;
}

TingeeResultDto TingeeResultDto::fromJson(const Json& json) {
    TingeeResultDto dto;
    dto.qrPayment = recText(json, "qr_payment");
    const Json& partner = recMember(json, "partner_response");
    if (partner.is_object()) {
        TingeePartnerResponseDto response;
        response.message = recText(partner, "message");
        const Json& data = recMember(partner, "data");
        if (data.is_object()) {
            response.hasData = true;
            response.qrCode = recText(data, "qrCode");
            response.billId = recText(data, "billId");
        }
        dto.partnerResponse = response;
    }
    dto.paymentStatus = recInt(json, "payment_status");
    dto.message = recText(json, "message");
    return dto;
}

TingeeResultDto TingeeResultDto::fromCallback(const Json& json) {
    TingeeResultDto dto;
    const Json& list = recMember(json, "additionalData");
    if (list.is_array()) {
        for (const Json& entry : list) {
            const std::optional<QString> name = recText(entry, "name");
            if (name && *name != QLatin1String("null") && *name == QLatin1String("billId")) {
                dto.billId = recText(entry, "value");
                break;
            }
        }
    }
    const std::optional<QString> content = recText(json, "content");
    if (content) {
        const qsizetype at = content->indexOf(QLatin1String("ZENTIL"));
        if (at >= 0) dto.appTransId = content->mid(at + 6);
    }
    return dto;
}

namespace tingee_status {
TingeeStatus fromCode(std::optional<std::int64_t> code) {
    switch (code.value_or(-1)) {
        case 1: return TingeeStatus::success;
        case 2: return TingeeStatus::failed;
        case 3: return TingeeStatus::processing;
        default: return TingeeStatus::unknown;
    }
}
QString message(TingeeStatus status) {
    switch (status) {
        case TingeeStatus::success: return QStringLiteral("Giao dịch đã thanh toán");
        case TingeeStatus::failed: return QStringLiteral("Giao dịch thất bại");
        case TingeeStatus::processing: return QStringLiteral("Giao dịch đang xử lý");
        case TingeeStatus::unknown: break;
    }
    return QStringLiteral("Đơn hàng chưa thanh toán");
}
}  // namespace tingee_status

Json TingeeDeviceDto::toJson() const {
    return Json{{"type", recStd(type)}, {"uuid", recStd(uuid)}, {"default", isDefault}};
}

TingeeDeviceDto TingeeDeviceDto::fromJson(const Json& json) {
    return {recTextOr(json, "type"), recTextOr(json, "uuid"),
            ParseUtils::getBool(recMember(json, "default")).value_or(false)};
}

namespace {

QList<TingeeDeviceDto> tingeeDevices(const Json& value) {
    return ParseUtils::getList(value, [](const Json& j) { return TingeeDeviceDto::fromJson(j); })
        .value_or(QList<TingeeDeviceDto>());
}

}  // namespace

TingeeWalletInfo TingeeWalletInfo::fromJson(const Json& info) {
    TingeeWalletInfo w;
    w.merchantId = recTextOr(info, "merchant_id");
    w.shopId = recTextOr(info, "shop_id");
    w.qrType = recTextOr(info, "qr_type");
    w.accountType = recTextOr(info, "account_type");
    w.bankBin = recTextOr(info, "bank_bin");
    w.accountNumber = recTextOr(info, "account_number");
    w.vaAccountNumber = recTextOr(info, "va_account_number");
    Json devices = recMember(info, "devices");
    if (devices.is_string()) devices = Json::parse(devices.get<std::string>(), nullptr, false);
    if (devices.is_array()) w.devices = tingeeDevices(devices);
    return w;
}

TingeeDeviceActionResultDto TingeeDeviceActionResultDto::fromApiResponse(const ApiResponse& response) {
    TingeeDeviceActionResultDto dto;
    const Json data = ParseUtils::getMap(response.data).value_or(Json::object());
    dto.errorCode = response.errorCode;
    dto.apiMessage = response.message.value_or(QString());
    dto.code = recTextOr(data, "code");
    dto.message = recTextOr(data, "message");
    dto.devices = tingeeDevices(recMember(data, "data"));
    return dto;
}

bool TingeeDeviceActionResultDto::isSuccess() const {
    return errorCode == 0 && (code.isEmpty() || code == QLatin1String("00"));
}

QString TingeeDeviceActionResultDto::displayMessage() const {
    return apiMessage.isEmpty() ? message : apiMessage;
}

TingeeSetDefaultDeviceResultDto TingeeSetDefaultDeviceResultDto::fromApiResponse(const ApiResponse& response) {
    TingeeSetDefaultDeviceResultDto dto;
    const Json data = ParseUtils::getMap(response.data).value_or(Json::object());
    dto.errorCode = response.errorCode;
    dto.apiMessage = response.message.value_or(QString());
    dto.devices = tingeeDevices(recMember(data, "devices"));
    return dto;
}

TingeeBankDto TingeeBankDto::fromJson(const Json& json) {
    return {recTextOr(json, "name"), recTextOr(json, "bin"), recTextOr(json, "shortName")};
}

// ---- 9Pay ----

Json NinePayParam::toJson() const {
    Json j = Json::object();
    j["invoiceNo"] = recStd(invoiceNo);
    j["amount"] = amount;
    j["method"] = recStd(method);
    j["description"] = recStd(description);
    j["clientIp"] = recStd(clientIp);
    j["returnUrl"] = recStd(returnUrl);
    j["time"] = recStd(time);
    j["currency"] = recStd(currency);
    j["lang"] = recStd(lang);
    j["expiresTime"] = expiresTime;
    j["soundBoxSerialNumber"] = recStd(soundBoxSerialNumber);
    j["soundBoxLinked"] = soundBoxLinked;
    j["paymentNo"] = recStd(paymentNo);
    return j;
}

NinePayParam NinePayParam::fromJson(const Json& json, const QString& defaultReturnUrl) {
    NinePayParam p;
    p.merchantKey = recTextOr(json, "merchantKey");
    p.merchantSecretKey = recTextOr(json, "merchantSecretKey");
    p.checksumKey = recTextOr(json, "checksumKey");
    p.invoiceNo = recTextOr(json, "invoiceNo");
    p.amount = recInt(json, "amount").value_or(0);
    p.method = recTextOr(json, "method", p.method);
    p.description = recTextOr(json, "description");
    p.clientIp = recTextOr(json, "clientIp");
    p.returnUrl = recTextOr(json, "returnUrl", defaultReturnUrl);
    p.time = recTextOr(json, "time");
    p.currency = recTextOr(json, "currency", p.currency);
    p.lang = recTextOr(json, "lang", p.lang);
    p.expiresTime = recInt(json, "expiresTime").value_or(1);
    p.soundBoxSerialNumber = recTextOr(json, "soundBoxSerialNumber");
    p.soundBoxLinked = ParseUtils::getBool(recMember(json, "soundBoxLinked")).value_or(false);
    p.paymentNo = recTextOr(json, "paymentNo");
    return p;
}

NinePayParam NinePayParam::copyWith(std::optional<QString> newClientIp, std::optional<QString> newPaymentNo,
                                    std::optional<QString> newTime) const {
    NinePayParam p = *this;
    if (newClientIp) p.clientIp = *newClientIp;
    if (newPaymentNo) p.paymentNo = *newPaymentNo;
    if (newTime) p.time = *newTime;
    return p;
}

Json NinePayParam::toMap() const {
    Json m = Json::object();
    m["merchantKey"] = recStd(merchantKey);
    m["time"] = recStd(time);
    m["invoice_no"] = recStd(invoiceNo);
    m["lang"] = recStd(lang);
    m["client_ip"] = recStd(clientIp);
    m["amount"] = amount;
    m["currency"] = recStd(currency);
    m["method"] = recStd(method);
    m["description"] = recStd(description);
    m["return_url"] = recStd(returnUrl);
    m["expires_time"] = expiresTime;
    if (soundBoxLinked && !soundBoxSerialNumber.isEmpty()) m["id_soundbox"] = recStd(soundBoxSerialNumber);
    return m;
}

Json NinePayParam::toCancelMap() const {
    return Json{{"payment_no", recStd(paymentNo)}};
}

Json NinePayPosParam::toJson() const {
    Json j = Json::object();
    j["paramType"] = "ninePayPos";
    j["requestId"] = recStd(requestId);
    j["paymentNo"] = recStd(paymentNo);
    j["amount"] = amount;
    j["currency"] = recStd(currency);
    j["method"] = recStd(method);
    j["description"] = recStd(description);
    j["serialNumber"] = recStd(serialNumber);
    j["time"] = recStd(time);
    j["returnUrl"] = recStd(returnUrl);
    return j;
}

NinePayPosParam NinePayPosParam::fromJson(const Json& json) {
    NinePayPosParam p;
    p.merchantKey = recTextOr(json, "merchantKey");
    p.merchantSecretKey = recTextOr(json, "merchantSecretKey");
    p.checksumKey = recTextOr(json, "checksumKey");
    p.requestId = recTextOr(json, "requestId");
    p.paymentNo = recTextOr(json, "paymentNo");
    p.amount = recInt(json, "amount").value_or(0);
    p.currency = recTextOr(json, "currency", p.currency);
    p.method = recTextOr(json, "method");
    p.description = recTextOr(json, "description");
    p.serialNumber = recTextOr(json, "serialNumber");
    p.time = recTextOr(json, "time");
    p.returnUrl = recTextOr(json, "returnUrl");
    return p;
}

NinePayPosParam NinePayPosParam::copyWith(std::optional<QString> newPaymentNo, std::optional<QString> newTime) const {
    NinePayPosParam p = *this;
    if (newPaymentNo) p.paymentNo = *newPaymentNo;
    if (newTime) p.time = *newTime;
    return p;
}

Json NinePayPosParam::toMapCreate() const {
    Json m = Json::object();
    m["request_id"] = recStd(requestId);
    m["currency"] = recStd(currency);
    m["amount"] = amount;
    m["method"] = recStd(method);
    m["description"] = recStd(description);
    m["serial_number"] = recStd(serialNumber);
    if (!returnUrl.isEmpty()) m["return_url"] = recStd(returnUrl);
    return m;
}

Json NinePayPosParam::toMapCancel() const {
    Json m = Json::object();
    m["request_id"] = recStd(requestId);
    m["payment_no"] = recStd(paymentNo);
    return m;
}

NinePayResultDto NinePayResultDto::fromJson(const Json& json) {
    NinePayResultDto dto;
    dto.invoiceNo = recText(json, "invoice_no");
    dto.paymentNo = recText(json, "payment_no");
    dto.status = recInt(json, "status");
    dto.failureReason = recText(json, "failure_reason");
    const Json& banks = recMember(json, "list_bank_info");
    if (banks.is_array()) {
        for (const Json& bank : banks) dto.bankInfos.append(recTextOr(bank, "plaintext"));
    }
    return dto;
}

NinePayPosResultDto NinePayPosResultDto::fromJson(const Json& json) {
    return {recText(json, "request_id"), recText(json, "payment_no"), recInt(json, "status"),
            recText(json, "failure_reason")};
}

namespace nine_pay_status {
NinePayStatus fromCode(std::optional<std::int64_t> code) {
    switch (code.value_or(-1)) {
        case 2: return NinePayStatus::processing;
        case 3: return NinePayStatus::pendingReview;
        case 4: return NinePayStatus::cardLinked;
        case 5: return NinePayStatus::paid;
        case 6: return NinePayStatus::failed;
        case 8: return NinePayStatus::canceled;
        case 9: return NinePayStatus::rejected;
        case 16: return NinePayStatus::receivedMoney;
        default: return NinePayStatus::unknown;
    }
}
QString message(NinePayStatus status) {
    switch (status) {
        case NinePayStatus::processing: return QStringLiteral("Giao dịch đang xử lý");
        case NinePayStatus::pendingReview: return QStringLiteral("Giao dịch đang chờ duyệt");
        case NinePayStatus::cardLinked: return QStringLiteral("Giao dịch đã liên kết thẻ");
        case NinePayStatus::paid: return QStringLiteral("Giao dịch đã thanh toán");
        case NinePayStatus::failed: return QStringLiteral("Giao dịch thất bại");
        case NinePayStatus::canceled: return QStringLiteral("Giao dịch đã hủy");
        case NinePayStatus::rejected: return QStringLiteral("Giao dịch bị từ chối");
        case NinePayStatus::receivedMoney: return QStringLiteral("Giao dịch đã nhận tiền");
        case NinePayStatus::unknown: break;
    }
    return QStringLiteral("Trạng thái giao dịch không xác định");
}
}  // namespace nine_pay_status

NinePaySoundBoxDto NinePaySoundBoxDto::fromJson(const Json& json) {
    const Json& data = recMember(json, "data");
    const Json& source = data.is_object() ? data : json;
    return {recTextOr(source, "error_code"), recTextOr(source, "error_message")};
}

// ---- transaction push ----

Json TransactionPushParam::toMap(const Sender& sender) const {
    Json m = Json::object();
    m["order_local_id"] = recStd(orderLocalId);
    m["order"] = recStd(order);
    m["account_id"] = sender.accountId;
    m["device_id"] = recStd(sender.deviceId);
    m["device_code"] = recOptional(sender.deviceCode);
    m["device_type"] = recOptional(sender.deviceType);
    m["e_wallet_type"] = eWalletType;
    m["app_trans_id"] = recStd(appTransId);
    m["push_id"] = recStd(pushId);
    if (assetId) m["asset_id"] = *assetId;
    if (shopId) m["shop_id"] = *shopId;
    return m;
}
