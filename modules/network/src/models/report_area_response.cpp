#include "network/models/report_area_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ReportAreaDetailResponse>& reportAreaDetailResponseTable() {
    using M = ReportAreaDetailResponse;
    static const auto table = model_kit::ModelTable<M>("ReportAreaDetailResponse")
                                  .real("revenue", &M::revenue, 0.0)
                                  .real("net_revenue", &M::netRevenue, 0.0)
                                  .real("number_of_orders", &M::numberOfOrders, 0.0)
                                  .integer("id", &M::id, std::int64_t(0))
                                  .text("name", &M::name, QString());
    return table;
}

const model_kit::ModelTable<ReportAreaResponse>& reportAreaResponseTable() {
    using M = ReportAreaResponse;
    static const auto table = model_kit::ModelTable<M>("ReportAreaResponse")
                                  .list<ReportAreaDetailResponse>("details", &M::details,
                                                                  QList<ReportAreaDetailResponse>())
                                  .object<ReportAreaDetailResponse>("summary", &M::summary)
                                  .required();
    return table;
}

}  // namespace

ReportAreaDetailResponse ReportAreaDetailResponse::fromJson(const Json& json) {
    return reportAreaDetailResponseTable().read(json);
}

ReportAreaResponse ReportAreaResponse::fromJson(const Json& json) {
    return reportAreaResponseTable().read(json);
}
