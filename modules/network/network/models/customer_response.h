#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// A customer or supplier record. "password", "email_password", "otp_code" and "token" are secrets:
// kept as the server sends them, never logged (see ModelSecrets). toJson writes 70 fields in
// reading order; the last three keys read and the second copy of "rankcard_start_date" are not
// written.
struct CustomerResponse {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<std::int64_t> groupid;  // the customer's group
    std::optional<QString> address;
    std::optional<QString> tel;
    std::optional<QString> notes;
    std::optional<std::int64_t> invalid;
    std::optional<QString> taxCode;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<std::int64_t> customerFlg;
    std::optional<std::int64_t> supplierFlg;
    std::optional<std::int64_t> debt;
    std::optional<std::int64_t> priceplan;
    std::optional<std::int64_t> allowOrderFlg;
    std::optional<QString> regdate;
    std::optional<QString> birthday;
    std::optional<QString> barcode;
    std::optional<double> feeShip;
    std::optional<std::int64_t> pricePolicyId;
    std::optional<std::int64_t> customerSex;
    std::optional<QString> paymentMethod;
    std::optional<std::int64_t> paymentMethodId;
    std::optional<QString> paymentMethodName;
    std::optional<QString> extraInfo1;
    std::optional<QString> extraInfo2;
    std::optional<std::int64_t> orderCount;
    std::optional<std::int64_t> pricegroupUpdateFlg;
    std::optional<std::int64_t> memberCardType;
    std::optional<std::int64_t> totalEarnPoint;
    std::optional<double> totalBuyAmount;
    std::optional<double> totalRemainAmount;
    std::optional<QString> rankcardStartDate;
    std::optional<QString> cardrankExpireDate;
    std::optional<std::int64_t> status;
    std::optional<QString> password;
    std::optional<QString> emailPassword;
    std::optional<QString> otpCode;
    std::optional<std::int64_t> otpVerifyFlg;
    std::optional<QString> token;
    std::optional<std::int64_t> accessAccountId;
    std::optional<QString> otpExpireDate;
    std::optional<QString> groupName;
    std::optional<std::int64_t> inviteStaffId;
    std::optional<std::int64_t> countryId;
    std::optional<QString> countryName;
    std::optional<std::int64_t> regionId;
    std::optional<QString> region;  // the region's name
    std::optional<std::int64_t> townId;
    std::optional<QString> townName;
    std::optional<std::int64_t> wardId;
    std::optional<QString> wardName;
    std::optional<QString> street;
    std::optional<double> allowDebtPercent;
    std::optional<QString> customerUsername;
    std::optional<QString> scanCardId;
    std::optional<double> warningLowCreditDebt;
    std::optional<double> warningVeryLowCreditDebt;
    std::optional<QString> position;
    std::optional<QString> identificationNumber;
    std::optional<QString> code;
    std::optional<QString> addressDelivery;
    std::optional<QString> productCategoriesDoNotApplyPrepaidCard;
    std::optional<QString> productCategoriesDoNotApplyScholarship;
    std::optional<std::int64_t> typeCustomer;
    std::optional<QString> companyName;
    std::optional<QString> companyAddress;
    std::optional<QString> memberCardTypeName;
    std::optional<double> totalPoint;
    std::optional<QString> searchName;
    std::optional<QString> rankCardStartDate;  // the same value as rankcardStartDate
    std::optional<std::int64_t> allowUseOrderCustomerInfoForInvoice;

    static CustomerResponse fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const CustomerResponse&) const = default;
};
