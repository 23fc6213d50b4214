#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"
#include "common/models/wrapped.h"

namespace store {
template <class E>
struct EntityDef;
}

// A shop's customer or supplier as the server describes it (store entity 10, keyed by
// `customerId`). Every field may be null; the member initialisers are the defaults of a new
// record, and a field set to null stays null. Build one with designated initialisers:
// `Customer{.name = ..., .tel = ...}`. The store is only read (the lookup by `customerId`).
//
// The server's answers also carry the customer's password, mail password, one-time code and
// token. None of the readers here keeps them, no writer sends them and the store never holds
// them: a record that passes through drafts, logs or request bodies cannot leak them.
struct Customer {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> customerId;
    std::optional<std::int64_t> shopId;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<std::int64_t> groupid;
    std::optional<QString> address;
    std::optional<QString> tel;
    std::optional<QString> notes;
    std::optional<std::int64_t> invalid;
    std::optional<QString> taxCode;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<std::int64_t> customerFlg = 0;
    std::optional<std::int64_t> supplierFlg = 0;
    std::optional<std::int64_t> debt;
    std::optional<std::int64_t> priceplan = 0;
    std::optional<std::int64_t> allowOrderFlg;
    std::optional<QString> regdate;
    std::optional<QString> birthday;
    std::optional<QString> barcode;
    std::optional<double> feeShip = 0.0;
    std::optional<std::int64_t> pricePolicyId;
    std::optional<std::int64_t> customerSex;
    std::optional<QString> paymentMethod;
    std::optional<std::int64_t> paymentMethodId;
    std::optional<QString> paymentMethodName;
    std::optional<QString> extraInfo1;
    std::optional<QString> extraInfo2;
    std::optional<std::int64_t> orderCount;
    std::optional<std::int64_t> pricegroupUpdateFlg;
    std::optional<std::int64_t> membercardType;
    std::optional<std::int64_t> totalEarnPoint;
    std::optional<double> totalBuyAmount;
    std::optional<double> totalRemainAmount;
    // Memory only: the second rank start date that server answers carry.
    std::optional<QString> rankcardStartDate;
    std::optional<QString> cardrankExpireDate;
    std::optional<std::int64_t> status;
    // Secrets: never filled by the readers here, never written or stored.
    std::optional<QString> password;
    std::optional<QString> emailPassword;
    std::optional<std::int64_t> accessAccountId;
    std::optional<QString> groupName;
    std::optional<std::int64_t> inviteStaffId;
    std::optional<std::int64_t> regionId;
    std::optional<QString> regionName;
    std::optional<std::int64_t> townId;
    std::optional<QString> townName;
    std::optional<std::int64_t> wardId;
    std::optional<QString> wardName;
    std::optional<QString> street;
    std::optional<double> allowDebtPercent = 0.0;
    std::optional<QString> customerUserName = QStringLiteral("");
    std::optional<QString> scanCardId;
    std::optional<QString> cardId;
    std::optional<double> warningLowCreditDebt = 0.0;
    std::optional<double> warningVeryLowCreditDebt = 0.0;
    // Secret, like `otpCode`: never filled by the readers here, never written or stored.
    std::optional<QString> token = QStringLiteral("");
    std::optional<QString> companyName;
    std::optional<QString> companyAddress;
    std::optional<bool> isLocal = false;
    std::optional<double> totalPoint = 0.0;
    std::optional<QString> memberCardTypeName = QStringLiteral("");
    std::optional<QString> otpCode = QStringLiteral("");
    std::optional<std::int64_t> otpVerifyFlg = 0;
    std::optional<QString> position = QStringLiteral("");
    std::optional<QString> identificationNumber = QStringLiteral("");
    std::optional<QString> code = QStringLiteral("");
    std::optional<QString> deliveryAddress = QStringLiteral("");
    std::optional<QString> productCategoriesDoNotApplyPrepaidCard = QStringLiteral("");  // JSON list
    std::optional<QString> productCategoriesDoNotApplyScholarship = QStringLiteral("");  // JSON list
    std::optional<std::int64_t> customerType = 0;  // 1: a company
    std::optional<QString> otpExpireDate = QStringLiteral("");
    std::optional<std::int64_t> countryId = 358;
    std::optional<QString> countryName = QStringLiteral("Vietnam");
    std::optional<QString> searchName = QStringLiteral("");
    std::optional<QString> rankCardStartDate;
    std::optional<std::int64_t> allowUseOrderCustomerInfoForInvoice = 1;
    // Memory only.
    std::optional<QString> passport;
    std::optional<QString> dvcqhvnsnnCode;
    // Memory only: true when the record holds everything the server keeps of the customer (it
    // was read from a server answer, or is a copy or draft of such a record). Only such a record
    // may be sent back as an edit: one rebuilt from an order's bill info would reset the
    // customer's status, debt limits and codes on the server.
    bool wholeRecord = false;

    // A placeholder row for lists that are still loading.
    static Customer fake();

    // The customer map: the body of a create or edit. The secrets are not written.
    Json toJson() const;
    // Reads a customer map; a missing or unreadable value gives null (never the default), except
    // "allow_use_order_customer_info_for_invoice", which gives 1.
    static Customer fromJson(const Json& map);
    // The customer map plus what restoring a chosen customer needs that the server form does not
    // carry (user name, picture, ward, inviting staff): for screens' drafts only, never sent.
    Json toDraftJson() const;
    static Customer fromDraftJson(const Json& map);
    // From the tax-code lookup's company record.
    static Customer fromTaxCode(const Json& company);
    // The short map that names the customer in a card-issuance request.
    Json toJsonIssueCard() const;

    // A changed copy without the store id: a null plain argument keeps the field, a wrapped one
    // sets it (null included).
    struct Changes {
        std::optional<QString> address;
        std::optional<double> allowDebtPercent;
        std::optional<std::int64_t> allowOrderFlg;
        std::optional<std::int64_t> allowUseOrderCustomerInfoForInvoice;
        std::optional<QString> birthday;
        std::optional<QString> code;
        std::optional<QString> companyAddress;
        std::optional<QString> companyName;
        std::optional<std::int64_t> countryId;
        std::optional<QString> countryName;
        std::optional<std::int64_t> customerId;
        std::optional<std::int64_t> customerSex;
        std::optional<std::int64_t> customerType;
        std::optional<QString> deliveryAddress;
        std::optional<QString> dvcqhvnsnnCode;
        std::optional<QString> email;
        std::optional<QString> groupName;
        std::optional<std::int64_t> groupid;
        std::optional<QString> identificationNumber;
        std::optional<QString> name;
        std::optional<QString> notes;
        std::optional<std::int64_t> pricePolicyId;
        std::optional<QString> productCategoriesDoNotApplyPrepaidCard;
        std::optional<QString> productCategoriesDoNotApplyScholarship;
        std::optional<std::int64_t> shopId;
        std::optional<std::int64_t> status;
        std::optional<QString> street;
        std::optional<QString> taxCode;
        std::optional<QString> tel;
        std::optional<QString> token;
        std::optional<QString> website;
        std::optional<Wrapped<QString>> cardId;
        std::optional<Wrapped<std::int64_t>> regionId;
        std::optional<Wrapped<QString>> regionName;
        std::optional<Wrapped<QString>> scanCardId;
        std::optional<Wrapped<std::int64_t>> townId;
        std::optional<Wrapped<QString>> townName;
        std::optional<Wrapped<std::int64_t>> wardId;
        std::optional<Wrapped<QString>> wardName;
    };
    Customer copyWith(const Changes& changes) const;

    static const store::EntityDef<Customer>& storeEntity();
};
