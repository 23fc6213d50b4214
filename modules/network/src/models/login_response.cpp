#include "network/models/login_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<RolePermissionData>& rolePermissionDataTable() {
    using M = RolePermissionData;
    static const auto table = model_kit::ModelTable<M>("RolePermissionData")
                                  .integer("account_id", &M::accountId)
                                  .integer("shop_id", &M::shopId)
                                  .text("shop_name", &M::shopName)
                                  .integer("role_permission_id", &M::rolePermissionId)
                                  .texts("role_account", &M::roleAccount)
                                  .texts("permission_menu", &M::permissionMenu)
                                  .text("push_options", &M::pushOptions)
                                  .text("push_options_extra", &M::pushOptionsExtra)
                                  .texts("field_key", &M::fieldKey);
    return table;
}

const model_kit::ModelTable<AgencyAccountShop>& agencyAccountShopTable() {
    using M = AgencyAccountShop;
    static const auto table = model_kit::ModelTable<M>("AgencyAccountShop")
                                  .integer("shop_id", &M::shopId)
                                  .text("push_options", &M::pushOptions)
                                  .text("push_options_extra", &M::pushOptionsExtra);
    return table;
}

const model_kit::ModelTable<LoginResponse>& loginResponseTable() {
    using M = LoginResponse;
    static const auto table =
        model_kit::ModelTable<M>("LoginResponse")
            .integer("id", &M::id)
            .text("token", &M::token)
            .integer("shop_id", &M::shopId)
            .integer("parent_shop_id", &M::parentShopId)
            .text("shop_name", &M::shopName)
            .text("shop_code", &M::shopCode)
            .text("shop_tel", &M::shopTel)
            .text("avatar", &M::avatar)
            .text("username", &M::username)
            .text("full_name", &M::fullName)
            .text("email", &M::email)
            .text("phone", &M::phone)
            .integer("role", &M::role)
            .integer("role_permission_id", &M::rolePermissionId)
            .integer("customer_supplier_id", &M::customerSupplierId)
            .text("address", &M::address)
            .list<RolePermissionData>("role_permission_data", &M::rolePermissionData)
            .text("order_domain", &M::orderDomain)
            .integer("force_product_through_commission_flg", &M::forceProductThroughCommissionFlg)
            .integer("main_type", &M::mainType)
            .integer("HTNG_flg", &M::htngFlg)
            .integer("aden_flg", &M::adenFlg)
            .integer("external_zalopay_osc_flg", &M::externalZalopayOscFlg)
            .text("mini_app_order_url_template", &M::miniAppOrderUrlTemplate);
    return table;
}

}  // namespace

RolePermissionData RolePermissionData::fromJson(const Json& json) {
    return rolePermissionDataTable().read(json);
}

AgencyAccountShop AgencyAccountShop::fromJson(const Json& json) {
    return agencyAccountShopTable().read(json);
}

PermissionMenu PermissionMenu::fromJson(const Json&) {
    return {};
}

Roles Roles::fromJson(const Json&) {
    return {};
}

LoginResponse LoginResponse::fromJson(const Json& json) {
    return loginResponseTable().read(json);
}
