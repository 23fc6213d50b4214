#include "domain/order/order_upload_request.h"

#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"

#include <cmath>

namespace {

Json uploadText(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json();
}

Json uploadText(const QString& value) {
    return Json(value.toStdString());
}

Json uploadInt(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json();
}

Json uploadReal(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

// Doubles that are not numbers are not JSON: the server gets 0 for them.
double uploadClean(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// A JSON text kept in the order, decoded; none when it is no JSON. The texts are the device's
// own, bounded by the order limits when they were stored.
std::optional<Json> uploadDecoded(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    Json value = Json::parse(text->toStdString(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool uploadIsToppingOrPart(const OrderItem& line) {
    const std::optional<QString>& parent = line.orderProductParentId;
    return parent && !parent->isEmpty() && *parent != QLatin1String("0");
}

Json uploadLine(const OrderItem& line, std::size_t index) {
    Json map = Json::object();
    const bool returned = line.returnFlag == 1;
    map["order_product_local_id"] = returned ? Json() : uploadText(line.orderProductLocalId);
    map["order_id"] = uploadText(line.orderId);
    map["shop_id"] = line.shopId;
    map["order_product_version_code"] = line.orderProductVersionCode;
    map["product_id"] = line.productId;
    map["product_master_id"] = line.productMasterId;
    map["product_name"] = uploadText(line.productName);
    map["product_extend_id"] = uploadInt(line.productExtendId);
    map["batch_no"] = uploadText(line.batchNo);
    map["batch_expire_date"] = uploadText(line.batchExpireDate);
    map["batch_id"] = line.batchId.value_or(0);
    map["unit_id"] = line.unitId.value_or(0);
    map["unit_name"] = uploadText(line.unitName);
    map["unit_type"] = line.unitType.value_or(0);
    map["primary_unit_convert"] = uploadReal(line.primaryUnitConvert);
    map["number"] = line.number;
    map["price"] = line.price;
    map["discount_price"] = uploadClean(line.discountPrice);
    map["discount_percent"] = uploadClean(line.discountPercent);
    map["discount_reason"] = uploadText(line.discountReason);
    map["discount_id"] = uploadInt(line.discountId);
    map["product_tax_percent"] = uploadClean(line.productTaxPercent);
    map["product_tax_price"] = uploadClean(line.productTaxPrice);
    map["cancel_reason"] = uploadText(line.cancelReason);
    map["transfer_from"] = uploadText(line.transferFrom);
    map["note_product"] = uploadText(line.noteProduct);
    map["shift_id"] = uploadInt(line.shiftId);
    map["type"] = uploadInt(line.type);
    map["extra_name"] = uploadText(line.extraName);
    map["price_extra"] = uploadText(line.priceExtra);
    map["status"] = uploadInt(line.status);
    map["order_product_status"] = uploadInt(line.orderProductStatus);
    map["order_product_extra_status"] = uploadInt(line.orderProductExtraStatus);
    map["regdate_local"] = uploadText(line.regdateLocal);
    map["last_update_local"] = uploadText(line.lastUpdateLocal);
    map["print_date_local"] = uploadText(line.printDateLocal);
    map["name_sort_order_food"] = uploadText(line.nameSortOrderFood);
    map["order_index_order_food"] = std::to_string(index);
    map["extra"] = uploadText(line.extra);
    map["order_product_inprice"] = uploadReal(line.orderProductInprice);
    map["promotion_detail_id"] = uploadInt(line.promotionDetailId);
    map["original_reflocalitem"] = uploadText(line.originalReflocalitem);
    map["itemextra_memo1"] = uploadText(line.itemextraMemo1);
    map["itemextra_memo2"] = uploadText(line.itemextraMemo2);
    map["price_policy_id"] = uploadInt(line.pricePolicyId);
    map["order_product_account_id"] = uploadInt(line.orderProductAccountId);
    map["order_product_account_name"] = uploadText(line.orderProductAccountName);
    map["order_product_category_id"] = uploadInt(line.orderProductCategoryId);
    map["order_product_category_name"] = uploadText(line.orderProductCategoryName);
    map["order_product_parent_id"] = uploadText(line.orderProductParentId);
    map["inventory_created_flg"] = uploadReal(line.inventoryCreatedFlg);
    map["commission"] = uploadText(line.commission);
    map["area_id"] = uploadInt(line.areaId);
    map["area_name"] = uploadText(line.areaName);
    map["table_id"] = uploadInt(line.tableId);
    map["table_name"] = uploadText(line.tableName);
    map["from_time"] = uploadText(line.fromTime);
    map["to_time"] = uploadText(line.toTime);
    map["item_account_service_ids"] = uploadText(line.itemAccountServiceIds);
    map["product_type"] = uploadInt(line.productType);
    map["original_price"] = uploadReal(line.originalPrice);
    map["grand_total"] = line.grandTotal;
    map["start_time"] = uploadText(line.startTime);
    map["end_time"] = uploadText(line.endTime);
    map["product_price"] = line.productPrice;
    map["print_places"] = uploadText(line.printPlaces);
    map["surcharge_price"] = uploadClean(line.surchargePrice);
    map["surcharge_percent"] = uploadClean(line.surchargePercent);
    map["surcharge_reason"] = uploadText(line.surchargeReason);
    map["surcharge_id"] = uploadInt(line.surchargeId);
    map["card_type"] = uploadInt(line.cardType);
    map["expiration"] = uploadText(line.expiration);
    map["verify_otp_flg"] = uploadInt(line.verifyOtpFlg);
    map["price_editable_flg"] = uploadInt(line.priceEditableFlg);
    map["card_amount"] = uploadReal(line.cardAmount);
    map["card_discount_percent"] = uploadReal(line.cardDiscountPercent);
    map["card_decrease_commission_flg"] = uploadInt(line.cardDecreaseCommissionFlg);
    map["created_customer_inventory_flg"] = uploadInt(line.createdCustomerInventoryFlg);
    map["customer_treatment_card_use_flg"] = uploadInt(line.customerTreatmentCardUseFlg);
    map["customer_treatment_card_id"] = uploadInt(line.customerTreatmentCardId);
    map["customer_treatment_card_use_quantity"] = uploadInt(line.customerTreatmentCardUseQuantity);
    Json options = Json::array();
    for (const ProductOptionItem& option : line.options) {
        options.push_back(option.toMap(std::nullopt, true));
    }
    map["options"] = options.dump();
    map["times_printed"] = uploadInt(line.timesPrinted);
    map["combo_price"] = line.comboPrice;
    map["topping_flg"] = uploadInt(line.orderProductToppingFlg);
    map["source_type"] = uploadInt(line.orderProductSourceType);
    map["source_id"] = uploadText(line.orderProductSourceId);
    map["partner_warehouse_code"] = uploadText(line.partnerWarehouseCode);
    map["time_of_use"] = uploadText(line.timeOfUse);
    map["product_code"] = uploadText(line.productCode);
    map["number_return"] = line.totalReturnedQuantity;
    map["combo"] = uploadText(line.combo);
    if (returned) {
        map["quantity"] = line.selectedReturnQuantity;
        map["price_return"] = line.price;
        map["total_price_return_item"] = line.grandTotal;
        map["return_flg"] = line.returnFlag;
        map["return_type"] = line.returnType;
        map["product_master_unit"] = nullptr;
    }
    return map;
}

}  // namespace

double OrderUploadRequest::totalAmountChange(const Order& order) {
    double total = 0.0;
    for (const OrderItem& line : order.orderItems) {
        if (uploadIsToppingOrPart(line)) continue;
        total += std::abs((line.price - line.productPrice) * line.number);
    }
    return total;
}

Json OrderUploadRequest::build(const Order& o, const Device& device) {
    Json map = Json::object();
    map["device_code"] = uploadText(device.deviceCode);
    map["shop_id"] = uploadInt(device.shopId);
    map["customer_id"] = uploadInt(o.customerId);
    map["customer_name"] = uploadText(o.customerName);
    map["customer_phone_number"] = uploadText(o.customerPhoneNumber);
    map["customer_address"] = uploadText(o.customerAddress);
    map["area_id"] = uploadInt(o.areaId);
    map["area_name"] = uploadText(o.areaName);
    map["table_id"] = uploadInt(o.tableId);
    map["table_name"] = uploadText(o.tableName);
    map["table_type"] = "";
    map["version_code"] = o.versionCode;
    map["version_code_change_order"] = o.versionCodeChangeOrder;
    map["order_status"] = o.status == -1 ? Json("") : uploadInt(o.status);
    map["extra_status"] = 0;
    map["regdate_local"] = uploadText(o.regdateLocal);
    map["last_update_local"] = uploadText(o.lastUpdateLocal);
    map["print_date"] = uploadText(o.printDate);
    map["shipping_price"] = o.shippingPrice;
    map["multipay_method"] = uploadText(o.multipayMethod.value_or(QStringLiteral("[]")));
    map["table_status"] = uploadInt(o.tableStatus);
    map["shift_id"] = uploadInt(o.shiftId);
    map["shift_local_id"] = uploadText(o.shiftLocalId);
    map["asset_id"] = uploadInt(o.assetId);
    map["asset_name"] = "";
    map["total"] = o.total;
    map["total_price"] = o.totalPrice;
    map["grand_total"] = o.grandTotal;
    map["paid_total"] = o.paidTotal;
    map["order_account_id"] = uploadText(o.orderAccountId);
    map["order_account_name"] = uploadText(o.orderAccountName);
    map["status"] = uploadInt(o.status);
    map["type"] = uploadInt(o.type);
    map["channel_id"] = uploadInt(o.channelId);
    map["channel_name"] = uploadText(o.channelName);
    map["device_id"] = uploadText(device.deviceId);
    map["note"] = uploadText(o.note);
    map["cashier_id"] = uploadText(o.cashierId);
    map["cashier_name"] = uploadText(o.cashierName);
    map["promotion_id"] = uploadInt(o.promotionId);
    map["person_num"] = o.personNum;
    map["times_printed"] = o.timesPrinted;
    map["discount_id"] = o.discountId;
    map["discount_reason"] = uploadText(o.discountReason);
    map["discount_percent"] = uploadClean(o.discountPercent);
    map["discount_price"] = uploadClean(o.discountPrice);
    map["partner_discount_price"] = uploadClean(o.partnerDiscount);
    map["partner_discount_percent"] = uploadClean(o.partnerDiscountPercent);
    map["partner_discount_create_debt_flg"] = uploadInt(o.partnerDiscountCreateDebtFlg);
    map["partner_discount_role"] = "3";
    map["surcharge_id"] = o.surchargeId;
    map["surcharge_price"] = uploadClean(o.surchargePrice);
    map["surcharge_percent"] = uploadClean(o.surchargePercent);
    map["surcharge_reason"] = uploadText(o.surchargeReason);
    map["tax"] = uploadText(o.tax);
    map["tax_price"] = uploadClean(o.taxPrice);
    map["tax_percent"] = uploadClean(o.taxPercent);
    map["cancel_reason"] = uploadText(o.cancelReason);
    map["return_date"] = uploadText(o.returnDate);
    map["booking_time"] = uploadText(o.bookingTime);
    map["checkin_time"] = uploadText(o.checkinTime);
    map["checkout_time"] = uploadText(o.checkoutTime);
    map["type_name"] = uploadText(o.typeName);
    map["payment_status"] = o.paymentStatus;
    map["customer_email"] = uploadText(o.customeEmail);
    map["account_service_ids"] = uploadText(o.accountServiceIds);
    map["order_date"] = uploadText(o.orderDate);
    map["tip"] = uploadText(o.tip);
    map["tip_price"] = o.tipPrice;
    map["commission_price_id"] = uploadInt(o.commissionPriceId);
    map["number_of_bills_printed"] = o.numberOfBillsPrinted;
    map["number_of_tickets_printed"] = o.numberOfTicketsPrinted;
    map["merged_order_id"] = uploadText(o.mergedOrderId);
    map["external_app_identify_id"] = uploadInt(o.externalAppIdentifyId);
    map["code"] = uploadText(o.code);
    map["pending"] = uploadInt(o.pending);
    map["shift_name"] = uploadText(o.shiftName.value_or(QString()));
    map["delivery_external_app_identify_id"] = uploadInt(o.deliveryExternalAppIdentifyId);
    map["delivery_external_service_id"] = uploadText(o.deliveryExternalServiceId);
    map["delivery_external_service_name"] = uploadText(o.deliveryExternalServiceName);
    map["delivery_external_order_id"] = uploadText(o.deliveryExternalOrderId);
    map["delivery_device_code"] = uploadText(o.deliveryDeviceCode);
    map["external_order_id"] = uploadText(o.externalOrderId);
    map["paid_deduct"] = uploadReal(o.paidDeduct);
    map["order_device_id"] = uploadText(o.orderDeviceId);
    map["paid_type"] = uploadInt(o.paidType);
    map["extra_discount"] = uploadText(o.extraDiscount);
    map["extra_surcharge"] = uploadText(o.extraSurcharge);
    map["public_flg"] = o.publicFlag.value_or(0);
    map["log_order"] = uploadText(o.logOrder);
    map["action"] = uploadText(o.action);
    // The server knows an order by exactly one of these keys: a return by its source, a public
    // order by its order id, every other one by its local id.
    if (o.returnFlag == 1) {
        map["return_flg"] = 1;
        map["source_id_return"] = uploadText(o.localId);
    } else if (o.publicFlag == 1) {
        map["order_id"] = uploadText(o.localId);
    } else {
        map["order_local_id"] = uploadText(o.localId);
    }
    if (o.notDeductBalanceSystem == 1) map["not_deduct_balance_system"] = 1;
    if (o.customerScanCardId && !o.customerScanCardId->isEmpty()) {
        map["customer_scan_card_id"] = uploadText(o.customerScanCardId);
    }
    const std::optional<Json> delivery =
        uploadDecoded(o.orderDelivery.value_or(QStringLiteral("{}")));
    map["order_delivery"] = delivery ? *delivery : Json::object();
    map["vat_flg"] = uploadInt(o.vatFlg);
    if (o.eInvoice && !o.eInvoice->isEmpty() && *o.eInvoice != QLatin1String("{}")) {
        const std::optional<Json> eInvoice = uploadDecoded(o.eInvoice);
        map["e_invoice"] = eInvoice && eInvoice->is_object() ? *eInvoice : Json();
    }
    map["create_shipping_payment"] = o.createShippingPayment.value_or(0);
    if (OrderInfoExt::isExistPrepaidCard(o)) {
        map["auto_issue_card_selling"] = uploadInt(o.autoIssueCardSelling);
        if (o.autoIssueCardSelling == 1) map["async_issue_card_selling"] = 1;
    }
    if (o.type == 2) map["excess_cash"] = -1;
    if (o.exchangeGift && !o.exchangeGift->isEmpty()) {
        map["exchange_gift"] = uploadText(o.exchangeGift);
    }
    if (const std::optional<Json> commission = uploadDecoded(o.customCommission);
        commission && commission->is_array() && !commission->empty()) {
        map["custom_commission"] = *commission;
    }
    map["source_id"] = uploadInt(o.sourceId);
    map["source_type"] = uploadInt(o.sourceType);
    map["code_local"] = uploadText(o.codeLocal);
    if (!o.tags.isEmpty()) {
        Json tags = Json::array();
        for (const QString& tag : o.tags) tags.push_back(tag.toStdString());
        map["tags"] = tags.dump();
    }
    Json lines = Json::array();
    std::size_t index = 0;
    for (const OrderItem& line : o.orderItems) lines.push_back(uploadLine(line, index++));
    map["product"] = std::move(lines);
    std::optional<Json> billInfo = uploadDecoded(o.billInfo);
    if (!billInfo || !billInfo->is_object()) billInfo = Json::object();
    (*billInfo)["total_amount_change"] = totalAmountChange(o);
    map["bill_info"] = billInfo->dump();
    return map;
}
