#include "network/models/net_revenue_by_fund_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<NetRevenueByFundResponse>& netRevenueByFundResponseTable() {
    using M = NetRevenueByFundResponse;
    static const auto table = model_kit::ModelTable<M>("NetRevenueByFundResponse")
                                  .integer("asset_id", &M::assetId, std::int64_t(0))
                                  .text("asset_name", &M::assetName, QString())
                                  .integer("order_count", &M::orderCount, std::int64_t(0))
                                  .real("amount", &M::amount, 0.0);
    return table;
}

}  // namespace

NetRevenueByFundResponse NetRevenueByFundResponse::fromJson(const Json& json) {
    return netRevenueByFundResponseTable().read(json);
}
