#include "network/models/user_role_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<RoleResponse>& roleResponseTable() {
    using M = RoleResponse;
    static const auto table =
        model_kit::ModelTable<M>("RoleResponse").texts("permission_keys", &M::permissionKeys);
    return table;
}

const model_kit::ModelTable<UserRoleResponse>& userRoleResponseTable() {
    using M = UserRoleResponse;
    static const auto table = model_kit::ModelTable<M>("UserRoleResponse")
                                  .integer("shop_id", &M::shopId)
                                  .object<RoleResponse>("role", &M::role);
    return table;
}

}  // namespace

RoleResponse RoleResponse::fromJson(const Json& json) {
    return roleResponseTable().read(json);
}

UserRoleResponse UserRoleResponse::fromJson(const Json& json) {
    return userRoleResponseTable().read(json);
}
