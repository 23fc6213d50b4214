#include "data/customer/customer_mapper.h"

#include "network/models/customer_group_response.h"
#include "network/models/customer_response.h"
#include "network/models/treatment_card_response.h"

Customer CustomerMapper::mapToEntity(const CustomerResponse& r) const {
    Customer c{
        .customerId = r.id,
        .shopId = r.shopId,
        .name = r.name,
        .image = r.image,
        .groupid = r.groupid,
        .address = r.address,
        .tel = r.tel,
        .notes = r.notes,
        .invalid = r.invalid,
        .taxCode = r.taxCode,
        .email = r.email,
        .website = r.website,
        .customerFlg = r.customerFlg,
        .supplierFlg = r.supplierFlg,
        .debt = r.debt,
        .priceplan = r.priceplan,
        .allowOrderFlg = r.allowOrderFlg,
        .regdate = r.regdate,
        .birthday = r.birthday,
        .barcode = r.barcode,
        .feeShip = r.feeShip,
        .pricePolicyId = r.pricePolicyId,
        .customerSex = r.customerSex,
        .paymentMethod = r.paymentMethod,
        .paymentMethodId = r.paymentMethodId,
        .paymentMethodName = r.paymentMethodName,
        .extraInfo1 = r.extraInfo1,
        .extraInfo2 = r.extraInfo2,
        .orderCount = r.orderCount,
        .pricegroupUpdateFlg = r.pricegroupUpdateFlg,
        .membercardType = r.memberCardType,
        .totalEarnPoint = r.totalEarnPoint,
        .totalBuyAmount = r.totalBuyAmount,
        .totalRemainAmount = r.totalRemainAmount,
        .rankcardStartDate = r.rankcardStartDate,
        .cardrankExpireDate = r.cardrankExpireDate,
        .status = r.status,
        .password = std::nullopt,
        .emailPassword = std::nullopt,
        .accessAccountId = r.accessAccountId,
        .groupName = r.groupName,
        .inviteStaffId = r.inviteStaffId,
        .regionId = r.regionId,
        .regionName = r.region,
        .townId = r.townId,
        .townName = r.townName,
        .wardId = r.wardId,
        .wardName = r.wardName,
        .street = r.street,
        .allowDebtPercent = r.allowDebtPercent,
        .customerUserName = r.customerUsername,
        .scanCardId = r.scanCardId,
        .warningLowCreditDebt = r.warningLowCreditDebt,
        .warningVeryLowCreditDebt = r.warningVeryLowCreditDebt,
        .companyName = r.companyName,
        .companyAddress = r.companyAddress,
        .totalPoint = r.totalPoint,
        .memberCardTypeName = r.memberCardTypeName,
        .otpVerifyFlg = r.otpVerifyFlg,
        .position = r.position,
        .identificationNumber = r.identificationNumber,
        .code = r.code,
        .deliveryAddress = r.addressDelivery,
        .productCategoriesDoNotApplyPrepaidCard = r.productCategoriesDoNotApplyPrepaidCard,
        .productCategoriesDoNotApplyScholarship = r.productCategoriesDoNotApplyScholarship,
        .customerType = r.typeCustomer,
        .otpExpireDate = r.otpExpireDate,
        .countryId = r.countryId,
        .countryName = r.countryName,
        .searchName = r.searchName,
        // The server names both start dates "rankcard_start_date".
        .rankCardStartDate = r.rankcardStartDate,
        .allowUseOrderCustomerInfoForInvoice = r.allowUseOrderCustomerInfoForInvoice,
    };
    c.wholeRecord = true;
    return c;
}

CustomerGroup CustomerGroupMapper::mapToEntity(const CustomerGroupResponse& r) const {
    return CustomerGroup{
        .groupId = r.id,
        .shopId = r.shopId,
        .groupName = r.groupName,
        .memo = r.memo,
        .pricePolicyId = r.pricePolicyId,
        .usevat = r.usevat,
        .paymentMethod = r.paymentMethod,
        .customerFlg = r.customerFlg,
        .supplierFlg = r.supplierFlg,
        .regdate = r.regdate,
        .isDefaultCustomerAgencyRegister = r.isDefaultCustomerAgencyRegister,
        .allowDebtPercent = r.allowDebtPercent,
        .totalProductBuyPerDay = r.totalProductBuyPerDay,
        .groupCode = r.groupCode,
        .productCategoriesDoNotApplyScholarship = r.productCategoriesDoNotApplyScholarship,
        .productCategoriesDoNotApplyPrepaidCard = r.productCategoriesDoNotApplyPrepaidCard,
        .allowDebtAmountPerMonth = r.allowDebtAmountPerMonth,
        .totalProductBuyPerDayApplyProductCategories = r.totalProductBuyPerDayApplyProductCategories,
        .groupThumbnail = r.groupThumbnail,
        .createdShopId = r.createdShopId,
        .defaultFlg = r.defaultFlg,
        .canAction = r.canAction,
    };
}

TreatmentCard TreatmentCardMapper::mapToEntity(const TreatmentCardResponse& r) const {
    Json subjects = Json::array();
    for (const Json& subject : r.subjects) {
        if (subject.is_object()) subjects.push_back(TreatmentCardSubjectResponse::fromJson(subject).toJson());
    }
    TreatmentCard card{
        .treatmentCardId = r.id,
        .shopId = r.shopId,
        .customerId = r.customerId,
        .customerName = r.customerName,
        .customerTel = r.customerTel,
        .cardType = r.cardType,
        .expiration = r.expiration,
        .expirationDate = r.expirationDate,
        .buyerId = r.buyerId,
        .buyerName = r.buyerName,
        .buyerTel = r.buyerTel,
        .verifyOtpFlg = r.verifyOtpFlg,
        .note = r.note,
        .createdAt = r.createdAt,
        .updatedAt = r.updatedAt,
        .deletedAt = r.deletedAt,
        .cardId = r.cardId,
        .scanCardId = r.scanCardId,
        .customerInventoryGenerateLogId = r.customerInventoryGenerateLogId,
        .topupFlg = r.topupFlg,
        .warningDebtAlert = r.warningDebtAlert,
        .status = r.status,
        .subjectsJson = QString::fromStdString(subjects.dump()),
    };
    std::vector<CustomerInventory> lines;
    lines.reserve(std::size_t(r.customerInventories.size()));
    for (const CustomerInventoryResponse& line : r.customerInventories) {
        lines.push_back(CustomerInventory::fromResponse(line));
    }
    card.customerInventories.set(std::move(lines));
    return card;
}
