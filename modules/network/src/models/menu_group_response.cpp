#include "network/models/menu_group_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<MenuGroupResponse>& menuGroupResponseTable() {
    using M = MenuGroupResponse;
    static const auto table =
        model_kit::ModelTable<M>("MenuGroupResponse").integer("id", &M::id).text("name", &M::name);
    return table;
}

}  // namespace

MenuGroupResponse MenuGroupResponse::fromJson(const Json& json) {
    return menuGroupResponseTable().read(json);
}
