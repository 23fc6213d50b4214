#include "network/models/shop_branch_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<ShopBranchResponse>& shopBranchResponseTable() {
    using M = ShopBranchResponse;
    static const auto table = model_kit::ModelTable<M>("ShopBranchResponse")
                                  .integer("id", &M::id, std::int64_t(0))
                                  .integer("account_id", &M::accountId, std::int64_t(0))
                                  .integer("shop_id", &M::shopId, std::int64_t(0))
                                  .text("shop_name", &M::shopName, QString())
                                  .integer("role_permission_id", &M::rolePermissionId)
                                  .text("token", &M::token, QString())
                                  .integer("mainshop_flg", &M::mainshopFlg)
                                  .text("regdate", &M::regdate, QString())
                                  .text("menu_keys", &M::menuKeys)
                                  .text("push_options", &M::pushOptions)
                                  .text("push_options_extra", &M::pushOptionsExtra)
                                  .text("deleted_at", &M::deletedAt, QString())
                                  .text("show_date_format", &M::showDateFormat)
                                  .text("shop_logo_image", &M::shopLogoImage)
                                  .text("address", &M::address)
                                  .integer("main_shopid", &M::mainShopid)
                                  .text("shop_phone", &M::shopPhone)
                                  .text("email", &M::email)
                                  .text("ward_name", &M::wardName)
                                  .integer("ward_id", &M::wardId)
                                  .text("region_name", &M::regionName)
                                  .text("region_id", &M::regionId)
                                  .text("town_name", &M::townName)
                                  .integer("town_id", &M::townId)
                                  .text("country_name", &M::countryName)
                                  .integer("country_id", &M::countryId)
                                  .text("image_domain", &M::imageDomain);
    return table;
}

}  // namespace

ShopBranchResponse ShopBranchResponse::fromJson(const Json& json) {
    return shopBranchResponseTable().read(json);
}
