#include "network/models/commission_report_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CommissionReportDetailOrderResponse>&
commissionReportDetailOrderResponseTable() {
    using M = CommissionReportDetailOrderResponse;
    static const auto table = model_kit::ModelTable<M>("CommissionReportDetailOrderResponse")
                                  .text("order_id", &M::orderId)
                                  .text("order_code", &M::orderCode)
                                  .real("revenue", &M::revenue)
                                  .real("tip_amount", &M::tipAmount)
                                  .real("commission_amount", &M::commissionAmount)
                                  .text("date_time", &M::dateTime)
                                  .integer("paid_flg", &M::paidFlg);
    return table;
}

const model_kit::ModelTable<CommissionReportDetail2Response>&
commissionReportDetail2ResponseTable() {
    using M = CommissionReportDetail2Response;
    static const auto table =
        model_kit::ModelTable<M>("CommissionReportDetail2Response")
            .list<CommissionReportDetailOrderResponse>("order_data", &M::orderData);
    return table;
}

const model_kit::ModelTable<CommissionReportDetailResponse>& commissionReportDetailResponseTable() {
    using M = CommissionReportDetailResponse;
    static const auto table =
        model_kit::ModelTable<M>("CommissionReportDetailResponse")
            .integer("account_id", &M::accountId)
            .text("account_name", &M::accountName)
            .integer("number_of_orders", &M::numberOfOrders)
            .real("commission_amount", &M::commissionAmount)
            .real("tip_amount", &M::tipAmount)
            .real("revenue_after_commission", &M::revenueAfterCommission)
            .orderedMap<CommissionReportDetail2Response>("details", &M::details)
            .texts("transaction_commission_ids", &M::transactionCommissionIds)
            .real("commission_paid_total", &M::commissionPaidTotal);
    return table;
}

const model_kit::ModelTable<CommissionReportResponse>& commissionReportResponseTable() {
    using M = CommissionReportResponse;
    static const auto table =
        model_kit::ModelTable<M>("CommissionReportResponse")
            .integer("number_of_orders", &M::numberOfOrders)
            .real("commission_amount", &M::commissionAmount)
            .real("tip_amount", &M::tipAmount)
            .real("revenue_after_commission", &M::revenueAfterCommission)
            .orderedMap<CommissionReportDetailResponse>("details", &M::details);
    return table;
}

}  // namespace

CommissionReportDetailOrderResponse CommissionReportDetailOrderResponse::fromJson(
    const Json& json) {
    return commissionReportDetailOrderResponseTable().read(json);
}

CommissionReportDetail2Response CommissionReportDetail2Response::fromJson(const Json& json) {
    return commissionReportDetail2ResponseTable().read(json);
}

CommissionReportDetailResponse CommissionReportDetailResponse::fromJson(const Json& json) {
    return commissionReportDetailResponseTable().read(json);
}

CommissionReportResponse CommissionReportResponse::fromJson(const Json& json) {
    return commissionReportResponseTable().read(json);
}
