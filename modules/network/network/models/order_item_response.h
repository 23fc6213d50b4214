#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "common/json.h"

// One line of a server order.
struct OrderItemResponse {
    std::optional<QString> id;
    std::optional<std::int64_t> shopId;
    std::optional<QString> orderId;
    std::optional<std::int64_t> orderProductVersionCode;
    std::optional<std::int64_t> productId;
    std::optional<std::int64_t> productMasterId;
    std::optional<QString> productName;
    std::optional<std::int64_t> productExtendId;
    std::optional<std::int64_t> batchId;
    std::optional<std::int64_t> productUnitType;
    std::optional<QString> batchNo;
    std::optional<QString> batchExpireDate;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<std::int64_t> unitType;
    std::optional<double> primaryUnitConvert;
    std::optional<double> number;  // the quantity
    std::optional<double> price;
    std::optional<double> discountPrice;
    std::optional<double> discountPercent;
    std::optional<QString> discountReason;
    std::optional<std::int64_t> discountId;
    std::optional<double> productTaxPercent;
    std::optional<double> productTaxPrice;
    std::optional<QString> cancelReason;
    std::optional<QString> transferFrom;
    std::optional<QString> noteProduct;
    std::optional<std::int64_t> shiftId;
    std::optional<QString> paidDate;
    std::optional<std::int64_t> type;
    std::optional<QString> extraName;
    std::optional<QString> priceExtra;
    std::optional<QString> combo;
    std::optional<QString> regdate;
    std::optional<QString> lastUpdate;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> orderProductStatus;
    std::optional<std::int64_t> orderProductExtraStatus;
    std::optional<QString> regdateLocal;
    std::optional<QString> lastUpdateLocal;
    std::optional<QString> printDateLocal;
    std::optional<QString> nameSortOrderFood;
    std::optional<std::int64_t> orderIndexOrderFood;
    std::optional<QString> extra;
    std::optional<QString> orderProductBusinessDate;
    std::optional<std::int64_t> promotionDetailId;
    std::optional<QString> originalReflocalitem;
    std::optional<QString> itemextraMemo1;
    std::optional<QString> itemextraMemo2;
    std::optional<std::int64_t> pricePolicyId;
    std::optional<std::int64_t> orderProductAccountId;
    std::optional<QString> orderProductAccountName;
    std::optional<std::int64_t> orderProductCategoryId;
    std::optional<QString> orderProductCategoryName;
    std::optional<QString> orderProductParentId;
    std::optional<double> inventoryCreatedFlg;
    std::optional<QString> commission;
    std::optional<std::int64_t> productType;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<QString> fromTime;
    std::optional<QString> toTime;
    std::optional<QString> itemAccountServiceIds;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<double> grandTotal;
    std::optional<double> originalPrice;
    std::optional<double> productPrice;
    std::optional<std::int64_t> cardType;
    std::optional<QString> expiration;
    std::optional<std::int64_t> verifyOtpFlg;
    std::optional<std::int64_t> priceEditableFlg;
    std::optional<double> cardAmount;
    std::optional<double> cardDiscountPercent;
    std::optional<std::int64_t> cardDecreaseCommissionFlg;
    std::optional<std::int64_t> createdCustomerInventoryFlg;
    std::optional<std::int64_t> customerTreatmentCardUseFlg;
    std::optional<std::int64_t> customerTreatmentCardId;
    std::optional<std::int64_t> customerTreatmentCardUseQuantity;
    std::optional<QString> printPlaces;
    std::optional<double> surchargePrice;
    std::optional<double> surchargePercent;
    std::optional<QString> surchargeReason;
    std::optional<std::int64_t> surchargeId;
    std::optional<QString> options;
    std::optional<std::int64_t> timesPrinted;
    std::optional<QString> orderProductSourceId;
    std::optional<std::int64_t> orderProductSourceType;
    std::optional<std::int64_t> orderProductToppingFlg;
    std::optional<QString> productNameTranslations;
    std::optional<double> comboPrice;
    std::optional<QString> partnerWarehouseCode;
    std::optional<QString> timeOfUse;
    std::optional<double> numberReturn;  // the quantity returned
    std::optional<std::int64_t> returnFlag;
    std::optional<std::int64_t> returnType;

    static OrderItemResponse fromJson(const Json& json);

    bool operator==(const OrderItemResponse&) const = default;
};
