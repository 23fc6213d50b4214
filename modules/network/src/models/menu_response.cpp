#include "network/models/menu_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<MenuDetailResponse>& menuDetailResponseTable() {
    using M = MenuDetailResponse;
    static const auto table =
        model_kit::ModelTable<M>("MenuDetailResponse")
            .integer("shop_id", &M::shopId)
            .integer("product_master_id", &M::productMasterId)
            .integer("product_id", &M::productId)
            .text("product_name", &M::productName)
            .real("product_price", &M::productPrice)
            .text("product_code", &M::productCode)
            .integer("inventory_management_flg", &M::inventoryManagementFlg)
            .integer("product_management_flg", &M::productManagementFlg)
            .integer("automatically_create_inventory_items", &M::automaticallyCreateInventoryItems)
            .text("product_thumbnail1", &M::productThumbnail1)
            .text("product_thumbnail2", &M::productThumbnail2)
            .text("product_thumbnail3", &M::productThumbnail3)
            .text("product_thumbnail4", &M::productThumbnail4)
            .text("product_name_translations", &M::productNameTranslations);
    return table;
}

const model_kit::ModelTable<MenuResponse>& menuResponseTable() {
    using M = MenuResponse;
    static const auto table = model_kit::ModelTable<M>("MenuResponse")
                                  .integer("id", &M::id)
                                  .integer("shop_id", &M::shopId)
                                  .integer("menu_group_id", &M::menuGroupId)
                                  .text("name", &M::name)
                                  .text("description", &M::description)
                                  .integer("status", &M::status)
                                  .text("thumbnail", &M::thumbnail)
                                  .text("apply_dates", &M::applyDates)
                                  .text("apply_times", &M::applyTimes)
                                  .text("created_at", &M::createdAt)
                                  .text("updated_at", &M::updatedAt)
                                  .text("deleted_at", &M::deletedAt)
                                  .integer("parent_id", &M::parentId)
                                  .text("menu_group_name", &M::menuGroupName)
                                  .list<MenuDetailResponse>("menu_detail", &M::menuDetail);
    return table;
}

}  // namespace

MenuDetailResponse MenuDetailResponse::fromJson(const Json& json) {
    return menuDetailResponseTable().read(json);
}

MenuResponse MenuResponse::fromJson(const Json& json) {
    return menuResponseTable().read(json);
}
