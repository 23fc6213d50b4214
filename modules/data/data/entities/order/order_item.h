#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/store/to_many.h"

namespace store {
template <class E>
struct EntityDef;
}

// One line of an order: one product in one sale unit with its quantity, prices, discount,
// surcharge, tax, chosen options, note, kitchen-print and return state. Store entity 20, keyed by
// `orderProductLocalId` (replace on conflict) and tied to its order by `orderId` (the order's
// `localId`) and by the order's relation `orderItems`.
//
// The default constructor gives the blank line the store reads into: every nullable field null,
// every other field 0 or empty. The six-value constructor gives a new line with its defaults
// (version 1, discount and surcharge ids 0 with empty reasons, stock flag -1, no print places,
// never printed). Field kinds, names and the meaning of each follow the stored model; the
// `status` of a line uses the order-status ids, with -1 for a line never saved.
struct OrderItem {
    std::optional<std::int64_t> id;  // store row id; none until first saved
    QString orderProductLocalId;
    QString orderId;
    std::int64_t shopId = 0;
    std::int64_t orderProductVersionCode = 0;
    std::int64_t productId = 0;
    std::int64_t productMasterId = 0;
    QString productName;
    std::optional<std::int64_t> productExtendId;
    std::optional<QString> batchNo;
    std::optional<QString> batchExpireDate;
    std::optional<std::int64_t> unitId;
    std::optional<QString> unitName;
    std::optional<double> primaryUnitConvert;
    double number = 0;
    double price = 0;
    double discountPrice = 0;
    double discountPercent = 0;
    std::optional<QString> discountReason;
    std::optional<std::int64_t> discountId;
    double productTaxPercent = 0;
    double productTaxPrice = 0;
    std::optional<QString> cancelReason;
    std::optional<QString> transferFrom;
    std::optional<QString> noteProduct;
    std::optional<std::int64_t> shiftId;
    std::optional<QString> paidDate;
    std::optional<std::int64_t> type;
    std::optional<QString> extraName;
    std::optional<QString> priceExtra;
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
    std::optional<QString> paidRegdate;
    std::optional<std::int64_t> orderProductInvalid;
    std::optional<double> orderProductInprice;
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
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::optional<std::int64_t> areaId;
    std::optional<QString> areaName;
    std::optional<QString> fromTime;
    std::optional<QString> toTime;
    std::optional<std::int64_t> unitType;
    std::optional<std::int64_t> productUnitType;
    std::optional<QString> itemAccountServiceIds;
    std::optional<std::int64_t> batchId;
    std::optional<double> originalPrice;
    double grandTotal = 0;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    double productPrice = 0;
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
    double surchargePrice = 0;
    double surchargePercent = 0;
    std::optional<QString> surchargeReason;
    std::optional<std::int64_t> surchargeId;
    std::optional<std::int64_t> timesPrinted;
    std::optional<QString> productNameTranslations;
    std::optional<std::int64_t> orderProductSourceType;
    std::optional<QString> orderProductSourceId;
    std::optional<std::int64_t> orderProductToppingFlg;
    double comboPrice = 0;
    std::optional<QString> partnerWarehouseCode;
    std::optional<QString> timeOfUse;
    std::optional<QString> productCode;
    double totalReturnedQuantity = 0;
    std::int64_t returnFlag = 0;
    std::int64_t returnType = 0;
    std::optional<QString> combo;

    // Options chosen for the line (toppings, combo parts, sizes), store relation 6.
    store::ToMany<ProductOptionItem> options;

    // Kept in memory only.
    bool isSelected = false;
    std::vector<OrderItem> comboChild;  // the child lines of a combo line
    std::optional<std::int64_t> unitTime;
    std::optional<std::int64_t> unitValue;
    std::optional<QString> originalLocalId;
    std::optional<double> originalNumber;
    double selectedReturnQuantity = 0;
    std::optional<QString> productThumbnail;

    OrderItem() = default;
    OrderItem(QString orderProductLocalId, QString orderId, std::int64_t shopId,
              std::int64_t productId, std::int64_t productMasterId, QString productName);

    // The full JSON form (107 keys; server mode: "options" as JSON text, no "combo_child").
    Json toMap(bool svMode = false) const;
    // The 29-key short form that the customer display and payment transactions get.
    Json toShortMap() const;
    // Throws EntityFormatError when one of the six required keys is missing or unreadable, or the
    // map nests deeper than the order limits allow. Optional keys read tolerantly.
    static OrderItem fromMap(const Json& map);

    // A copy without the store id, with its own options and combo children. With a new
    // `orderProductLocalId` the copy is a new line: its options get the new id as their line
    // and no store ids (they become rows of their own), and each combo child gets an id of its
    // own with the new line as its parent.
    OrderItem clone(std::optional<QString> orderId = std::nullopt,
                    std::optional<QString> orderProductLocalId = std::nullopt) const;

    // A line of a server order (its JSON object). Throws EntityFormatError without "id",
    // "order_id", "shop_id" or "product_id".
    static OrderItem fromResponseJson(const Json& serverLine);

    // Every field, the options and the combo children (the store id included).
    friend bool operator==(const OrderItem& a, const OrderItem& b);
    // The stored fields only (not the id, the relations or the in-memory fields).
    bool equalStoredFields(const OrderItem& other) const;

    static const store::EntityDef<OrderItem>& storeEntity();
};
