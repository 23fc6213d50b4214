#include "network/models/account_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<AccountResponse>& accountResponseTable() {
    using M = AccountResponse;
    static const auto table = model_kit::ModelTable<M>("AccountResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .text("username", &M::username)
                                  .text("email", &M::email)
                                  .text("full_name", &M::fullName)
                                  .text("phone", &M::phone)
                                  .text("address", &M::address)
                                  .integer("role", &M::role)
                                  .integer("role_shop", &M::roleShop)
                                  .text("langcode", &M::langcode)
                                  .integer("login_flg", &M::loginFlg)
                                  .integer("login_type", &M::loginType)
                                  .text("token", &M::token)
                                  .integer("role_permission_id", &M::rolePermissionId)
                                  .text("role_permission_name", &M::rolePermissionName)
                                  .integer("account_group_id", &M::accountGroupId)
                                  .text("account_group_name", &M::accountGroupName)
                                  .text("invite_code", &M::inviteCode)
                                  .integer("customer_supplier_id", &M::customerSupplierId)
                                  .text("shop_branch_name", &M::shopBranchName)
                                  .text("password", &M::password)
                                  .text("pin_code", &M::pinCode);
    return table;
}

}  // namespace

AccountResponse AccountResponse::fromJson(const Json& json) {
    return accountResponseTable().read(json);
}
