#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "payment_core/payment_param.h"

// A bank fund's VietQR settings (the fund's "vietqr_params" JSON text), which are also the QR
// transfer's request parameters.
struct VietQrParam {
    QString accountNo;
    QString accountName;
    QString acqId;
    QString acqName;
    QString addInfor;
    double amount = 0;
    QString logo;
    QString templateName;  // JSON key "template"
    std::int64_t binCode = 0;

    static constexpr char kType[] = "VietQrParam";

    // None when the text is absent, unreadable, not an object or an empty object.
    static std::optional<VietQrParam> parse(const std::optional<QString>& text);
    static VietQrParam fromJson(const Json& json);
    Json toJson() const;

    PaymentParam toParam() const { return {QString::fromLatin1(kType), toJson()}; }
    static VietQrParam fromParam(const PaymentParam& param) { return fromJson(param.fields); }
};
