#include "network/models/shop_working_hour_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ShopWorkingHourResponse>& shopWorkingHourResponseTable() {
    using M = ShopWorkingHourResponse;
    static const auto table = model_kit::ModelTable<M>("ShopWorkingHourResponse")
                                  .integer("date_of_week", &M::dateOfWeek)
                                  .text("open_time", &M::openTime)
                                  .text("close_time", &M::closeTime)
                                  .flag("break_flg", &M::breakFlg)
                                  .text("break_time_start", &M::breakTimeStart)
                                  .text("break_time_end", &M::breakTimeEnd);
    return table;
}

}  // namespace

ShopWorkingHourResponse ShopWorkingHourResponse::fromJson(const Json& json) {
    return shopWorkingHourResponseTable().read(json);
}
