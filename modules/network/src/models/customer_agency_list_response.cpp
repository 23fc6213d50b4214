#include "network/models/customer_agency_list_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CustomerAgencyResponse>& customerAgencyResponseTable() {
    using M = CustomerAgencyResponse;
    static const auto table = model_kit::ModelTable<M>("CustomerAgencyResponse")
                                  .integer("id", &M::id)
                                  .text("name", &M::name)
                                  .integer("branch_flg", &M::branchFlg)
                                  .integer("main_shopid", &M::mainShopId)
                                  .integer("system_shop_id", &M::systemShopId);
    return table;
}

const model_kit::ModelTable<CustomerAgencyListResponse>& customerAgencyListResponseTable() {
    using M = CustomerAgencyListResponse;
    static const auto table = model_kit::ModelTable<M>("CustomerAgencyListResponse")
                                  .list<CustomerAgencyResponse>("agency_list", &M::agencyList)
                                  .list<CustomerAgencyResponse>("branch_list", &M::branchList);
    return table;
}

}  // namespace

CustomerAgencyResponse CustomerAgencyResponse::fromJson(const Json& json) {
    return customerAgencyResponseTable().read(json);
}

CustomerAgencyListResponse CustomerAgencyListResponse::fromJson(const Json& json) {
    return customerAgencyListResponseTable().read(json);
}
