#include "network/models/category_response.h"

#include "network/models/model_kit.h"

namespace {

const model_kit::ModelTable<CategoryResponse>& categoryResponseTable() {
    using M = CategoryResponse;
    static const auto table = model_kit::ModelTable<M>("CategoryResponse")
                                  .integer("category_id", &M::categoryId, std::int64_t(0))
                                  .integer("shop_id", &M::shopId)
                                  .text("category_name", &M::categoryName)
                                  .integer("category_group", &M::categoryGroup)
                                  .integer("status", &M::status)
                                  .text("category_desc", &M::categoryDesc)
                                  .text("category_thumbnail", &M::categoryThumbnail)
                                  .integer("parent_id", &M::parentId)
                                  .integer("is_default", &M::isDefault)
                                  .integer("top_flg", &M::topFlg)
                                  .integer("category_flag", &M::categoryFlag)
                                  .integer("manage_flag", &M::manageFlag)
                                  .text("last_update", &M::lastUpdate)
                                  .integer("order_index_category", &M::orderIndexCategory)
                                  .integer("pricegroup", &M::pricegroup)
                                  .integer("product_category_root_id", &M::productCategoryRootId)
                                  .integer("place1", &M::place1)
                                  .integer("place2", &M::place2)
                                  .integer("place3", &M::place3)
                                  .integer("place4", &M::place4)
                                  .integer("place5", &M::place5)
                                  .integer("place6", &M::place6)
                                  .integer("products_count", &M::productsCount)
                                  .integer("allow_online_sale", &M::allowOnlineSale)
                                  .integer("allow_retail_flg", &M::allowRetailFlg)
                                  .jsonText("excise_tax", &M::exciseTax);
    return table;
}

}  // namespace

CategoryResponse CategoryResponse::fromJson(const Json& json) {
    return categoryResponseTable().read(json);
}
