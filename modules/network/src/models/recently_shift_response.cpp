#include "network/models/recently_shift_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<RecentlyShiftResponse>& recentlyShiftResponseTable() {
    using M = RecentlyShiftResponse;
    static const auto table = model_kit::ModelTable<M>("RecentlyShiftResponse")
                                  .integer("current_page", &M::currentPage)
                                  .integer("total", &M::total)
                                  .list<ShiftResponse>("list_items", &M::listItems);
    return table;
}

}  // namespace

RecentlyShiftResponse RecentlyShiftResponse::fromJson(const Json& json) {
    return recentlyShiftResponseTable().read(json);
}
