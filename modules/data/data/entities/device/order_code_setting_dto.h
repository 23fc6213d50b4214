#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"

struct Device;

// A device's own settings, kept as JSON text in the device record's `orderCodeSetting` and sent
// as "order_code_setting": the cashier's order-code numbering (prefix, counter, reset period,
// random codes, last reset), how handhelds send orders, printing at payment and the automatic
// sign-out. Read tolerantly: a missing or unreadable value takes its read default.
struct OrderCodeSettingDto {
    std::int64_t deviceGenerateCodeFlg = 1;  // always written as 1
    std::optional<QString> prefixOrderCode;
    std::int64_t totalOrder = 0;
    QString expireDate;
    std::int64_t resetOrderCodeBy = 1;  // 1 daily, 2 monthly, 3 yearly; others act as daily
    std::int64_t sendOrderBy = 0;
    std::int64_t printBillPayment = 0;
    std::int64_t printKitchenPaymentCounter = 0;
    std::int64_t printKitchenPaymentTable = 0;
    std::int64_t autoLogoutWhenSave = 0;
    std::int64_t autoRequestLogout = 0;
    std::int64_t turnOnAutoRequestLogout = 0;
    std::int64_t useRandomCode = 0;

    static OrderCodeSettingDto fromJson(const Json& json);
    // The device's setting; every read default when it has none or its text is no JSON object.
    static OrderCodeSettingDto fromDevice(const Device& device);
    // Every key, in the fixed order; "prefix_order_code" may be null.
    Json toJson() const;
    QString toJsonText() const;

    struct Changes {
        std::optional<QString> prefixOrderCode;
        std::optional<std::int64_t> resetOrderCodeBy;
        std::optional<std::int64_t> sendOrderBy;
        std::optional<std::int64_t> printBillPayment;
        std::optional<std::int64_t> printKitchenPaymentCounter;
        std::optional<std::int64_t> printKitchenPaymentTable;
        std::optional<std::int64_t> autoLogoutWhenSave;
        std::optional<std::int64_t> autoRequestLogout;
        std::optional<std::int64_t> turnOnAutoRequestLogout;
        std::optional<std::int64_t> useRandomCode;
    };
    // Each given value replaces its field; the counter, the last reset and the flag are kept.
    OrderCodeSettingDto copyWith(const Changes& changes) const;

    friend bool operator==(const OrderCodeSettingDto&, const OrderCodeSettingDto&) = default;
};
