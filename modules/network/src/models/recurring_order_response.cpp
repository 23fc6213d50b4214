#include "network/models/recurring_order_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<RecurringTableResponse>& recurringTableResponseTable() {
    using M = RecurringTableResponse;
    static const auto table = model_kit::ModelTable<M>("RecurringTableResponse")
                                  .integer("id", &M::id)
                                  .text("name", &M::name);
    return table;
}

const model_kit::ModelTable<RecurringProductResponse>& recurringProductResponseTable() {
    using M = RecurringProductResponse;
    static const auto table = model_kit::ModelTable<M>("RecurringProductResponse")
                                  .integer("productId", &M::productId)
                                  .text("productName", &M::productName)
                                  .integer("productType", &M::productType)
                                  .real("productPrice", &M::productPrice)
                                  .real("price", &M::price)
                                  .integer("unitId", &M::unitId)
                                  .text("unitName", &M::unitName)
                                  .integer("unitTime", &M::unitTime)
                                  .integer("unitType", &M::unitType)
                                  .integer("unitValue", &M::unitValue)
                                  .map("productSubInfo", &M::productSubInfo)
                                  .real("amountSelect", &M::amountSelect)
                                  .text("singleAppointmentDate", &M::singleAppointmentDate)
                                  .text("exceptionAppointmentTime", &M::exceptionAppointmentTime);
    return table;
}

const model_kit::ModelTable<RecurringOrderResponse>& recurringOrderResponseTable() {
    using M = RecurringOrderResponse;
    static const auto table = model_kit::ModelTable<M>("RecurringOrderResponse")
                                  .text("id", &M::id)
                                  .integer("status", &M::status)
                                  .integer("payment_status", &M::paymentStatus)
                                  .text("order_date", &M::orderDate)
                                  .text("checkin_time", &M::checkinTime)
                                  .real("paid_total", &M::paidTotal)
                                  .real("grand_total", &M::grandTotal)
                                  .integer("paid_type", &M::paidType)
                                  .integers("payment_date_range", &M::paymentDateRange)
                                  .text("bill_info", &M::billInfo);
    return table;
}

}  // namespace

RecurringTableResponse RecurringTableResponse::fromJson(const Json& json) {
    return recurringTableResponseTable().read(json);
}

RecurringProductResponse RecurringProductResponse::fromJson(const Json& json) {
    return recurringProductResponseTable().read(json);
}

RecurringOrderResponse RecurringOrderResponse::fromJson(const Json& json) {
    return recurringOrderResponseTable().read(json);
}
