#include "network/models/order_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<TransactionPushResponse>& transactionPushResponseTable() {
    using M = TransactionPushResponse;
    static const auto table = model_kit::ModelTable<M>("TransactionPushResponse")
                                  .text("app_trans_id", &M::appTransId)
                                  .integer("e_wallet_type", &M::eWalletType);
    return table;
}

const model_kit::ModelTable<OrderResponse>& orderResponseTable() {
    using M = OrderResponse;
    static const auto table =
        model_kit::ModelTable<M>("OrderResponse")
            .text("id", &M::id)
            .text("code", &M::code)
            .integer("status", &M::status)
            .integer("table_status", &M::tableStatus)
            .integer("type", &M::type)
            .integer("channel_id", &M::channelId)
            .text("channel_name", &M::channelName)
            .text("type_name", &M::typeName)
            .text("note", &M::note)
            .integer("person_num", &M::personNum)
            .text("order_account_id", &M::orderAccountId)
            .text("order_account_name", &M::orderAccountName)
            .text("cashier_id", &M::cashierId)
            .text("cashier_name", &M::cashierName)
            .integer("customer_id", &M::customerId)
            .text("customer_name", &M::customerName)
            .text("customer_phone_number", &M::customerPhoneNumber)
            .text("customer_email", &M::customerEmail)
            .text("customer_address", &M::customerAddress)
            .integer("shop_id", &M::shopId)
            .integer("area_id", &M::areaId)
            .text("area_name", &M::areaName)
            .integer("table_id", &M::tableId)
            .text("table_name", &M::tableName)
            .integer("asset_id", &M::assetId)
            .integer("shift_id", &M::shiftId)
            .text("shift_name", &M::shiftName)
            .text("shift_local_id", &M::shiftLocalId)
            .integer("promotion_id", &M::promotionId)
            .text("cancel_reason", &M::cancelReason)
            .integer("discount_id", &M::discountId)
            .real("discount_price", &M::discountPrice)
            .real("discount_percent", &M::discountPercent)
            .real("partner_discount_price", &M::partnerDiscountPrice)
            .real("partner_discount_percent", &M::partnerDiscountPercent)
            .integer("partner_discount_create_debt_flg", &M::partnerDiscountCreateDebtFlg)
            .text("discount_reason", &M::discountReason)
            .integer("surcharge_id", &M::surchargeId)
            .real("surcharge_price", &M::surchargePrice)
            .real("surcharge_percent", &M::surchargePercent)
            .text("surcharge_reason", &M::surchargeReason)
            .real("shipping_price", &M::shippingPrice)
            .text("tax", &M::tax)
            .real("tax_price", &M::taxPrice)
            .real("tax_percent", &M::taxPercent)
            .real("paid_total", &M::paidTotal)
            .real("total", &M::total)
            .real("grand_total", &M::grandTotal)
            .real("total_price", &M::totalPrice)
            .integer("payment_status", &M::paymentStatus)
            .text("multipay_method", &M::multipayMethod)
            .text("device_id", &M::deviceId)
            .text("regdate", &M::regdate)
            .text("last_update", &M::lastUpdate)
            .text("regdate_local", &M::regdateLocal)
            .text("last_update_local", &M::lastUpdateLocal)
            .text("order_date", &M::orderDate)
            .text("booking_time", &M::bookingTime)
            .text("checkin_time", &M::checkinTime)
            .text("checkout_time", &M::checkoutTime)
            .text("start_time", &M::startTime)
            .text("end_time", &M::endTime)
            .text("paid_date", &M::paidDate)
            .text("print_date", &M::printDate)
            .text("return_date", &M::returnDate)
            .integer("times_printed", &M::timesPrinted)
            .integer("version_code", &M::versionCode)
            .integer("version_code_change_order", &M::versionCodeChangeOrder)
            .integer("regdate_business_date", &M::regdateBusinessDate)
            .integer("business_date", &M::businessDate)
            .text("last_update_timestamp", &M::lastUpdateTimestamp)
            .text("account_service_ids", &M::accountServiceIds)
            .list<OrderItemResponse>("order_product", &M::orderProduct)
            .real("original_price_total", &M::originalPriceTotal)
            .text("tip", &M::tip)
            .real("tip_price", &M::tipPrice)
            .integer("commission_price_id", &M::commissionPriceId)
            .integer("customer_treatment_card_flg", &M::customerTreatmentCardFlg)
            .integer("number_of_tickets_printed", &M::numberOfTicketsPrinted)
            .integer("number_of_bills_printed", &M::numberOfBillsPrinted)
            .text("merged_order_id", &M::mergedOrderId)
            .integer("external_app_identify_id", &M::externalAppIdentifyId)
            .integer("pending", &M::pending)
            .integer("delivery_external_app_identify_id", &M::deliveryExternalAppIdentifyId)
            .text("delivery_external_service_id", &M::deliveryExternalServiceId)
            .text("delivery_external_service_name", &M::deliveryExternalServiceName)
            .text("delivery_external_order_id", &M::deliveryExternalOrderId)
            .text("delivery_device_code", &M::deliveryDeviceCode)
            .map("order_delivery", &M::orderDelivery, Json::object())
            .text("external_order_id", &M::externalOrderId)
            .real("paid_deduct", &M::paidDeduct)
            .integer("paid_type", &M::paidType)
            .text("extra_discount", &M::extraDiscount)
            .text("extra_surcharge", &M::extraSurcharge)
            .integer("public_flg", &M::publicFlg)
            .integer("vat_flg", &M::vatFlg)
            .jsonText("e_invoice", &M::eInvoice)
            .real("to_pay_amount", &M::toPayAmount)
            .text("bill_info", &M::billInfo)
            .text("log_order", &M::logOrder)
            .text("action", &M::action)
            .integer("auto_issue_card_selling", &M::autoIssueCardSelling)
            .values("custom_commission", &M::customCommission)
            .integer("source_type", &M::sourceType)
            .integer("source_id", &M::sourceId)
            .text("code_local", &M::codeLocal)
            .integer("return_flag", &M::returnFlag)
            .texts("tags", &M::tags, QList<QString>())
            .integer("update_confirm_result", &M::updateConfirmResult, std::int64_t(0))
            .integer("push_type", &M::pushType)
            .text("title", &M::title)
            .object<TransactionPushResponse>("last_transaction_push", &M::lastTransactionPush);
    return table;
}

}  // namespace

TransactionPushResponse TransactionPushResponse::fromJson(const Json& json) {
    return transactionPushResponseTable().read(json);
}

namespace {

const model_kit::ModelTable<OrderResponse>& orderResponseShiftTable() {
    using M = OrderResponse;
    static const auto table =
        model_kit::ModelTable<M>("OrderResponse (shift report)")
            .text("order_id", &M::id)
            .integer("status", &M::status)
            .text("order_code", &M::code)
            .text("order_time", &M::regdateLocal)
            .text("cashier_name", &M::cashierName)
            .text("table_name", &M::tableName)
            .text("customer_name", &M::customerName)
            .real("total", &M::total)
            .real("paid_total", &M::paidTotal)
            .withReader<std::int64_t>(
                "asset_id", &M::assetId,
                [](const Json& v) { return ParseUtils::getInt(v.is_null() ? Json(0) : v); })
            .integer("shop_id", &M::shopId)
            .text("order_account_name", &M::orderAccountName)
            .text("cashier_id", &M::cashierId)
            .integer("customer_id", &M::customerId)
            .text("customer_phone_number", &M::customerPhoneNumber)
            .text("customer_email", &M::customerEmail)
            .text("order_account_id", &M::orderAccountId)
            .real("to_pay_amount", &M::toPayAmount)
            .integer("partner_discount_create_debt_flg", &M::partnerDiscountCreateDebtFlg)
            .real("grand_total", &M::grandTotal)
            .real("partner_discount_price", &M::partnerDiscountPrice)
            .integer("payment_status", &M::paymentStatus)
            .integer("paid_type", &M::paidType)
            .text("area_name", &M::areaName)
            .text("type_name", &M::typeName)
            .integer("external_app_identify_id", &M::externalAppIdentifyId)
            .text("channel_name", &M::channelName)
            .text("regdate", &M::regdate)
            .text("last_update_local", &M::lastUpdateLocal)
            .text("code_local", &M::codeLocal);
    return table;
}

}  // namespace

OrderResponse OrderResponse::fromJson(const Json& json) {
    return orderResponseTable().read(json);
}

OrderResponse OrderResponse::fromJsonShift(const Json& json) {
    OrderResponse order = orderResponseShiftTable().read(json);
    // What the shift report does not carry takes fixed values, whatever the answer holds.
    order.personNum = 1;
    order.timesPrinted = 0;
    order.pending = 0;
    order.vatFlg = 0;
    order.updateConfirmResult = 0;
    order.paidDeduct = 0.0;
    order.orderDelivery = Json::object();
    order.externalOrderId = QString();
    order.billInfo = QStringLiteral("{}");
    order.logOrder = QString();
    order.action = QString();
    order.tags = QList<QString>();
    return order;
}
