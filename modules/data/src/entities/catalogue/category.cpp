#include "data/entities/catalogue/category.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

const entity_table::Table<Category>& categoryTable() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using C = Category;
    static const entity_table::Table<C> table(
        "Category",
        {
            TABLE_FIELD(C, id, nullptr).store(1, 4641357245580910734ULL, kObjectId),
            TABLE_FIELD(C, categoryId, "category_id").store(2, 2280598088699778211ULL, kLongKey),
            TABLE_FIELD(C, shopId, "shop_id").store(3, 1303425854090145390ULL),
            TABLE_FIELD(C, categoryName, "category_name").store(4, 3329863084136711286ULL),
            TABLE_FIELD(C, categoryGroup, "category_group").store(5, 4317757064522251391ULL),
            TABLE_FIELD(C, status, "status").store(6, 4715899307197712676ULL),
            TABLE_FIELD(C, categoryDesc, "category_desc").store(7, 3591709057525999233ULL),
            TABLE_FIELD(C, parentId, "parent_id").store(8, 4450703163582342060ULL),
            TABLE_FIELD(C, isDefault, "is_default").store(9, 5998039334329337067ULL),
            TABLE_FIELD(C, topFlg, "top_flg").store(10, 3529133709161267267ULL),
            TABLE_FIELD(C, categoryFlag, "category_flag").store(11, 59977364802172914ULL),
            TABLE_FIELD(C, manageFlag, "manage_flag").store(12, 2228658282462930724ULL),
            TABLE_FIELD(C, lastUpdate, "last_update").store(13, 6624331321857477055ULL),
            TABLE_FIELD(C, orderIndexCategory, "order_index_category")
                .store(14, 6880858758979451340ULL),
            TABLE_FIELD(C, pricegroup, "pricegroup").store(15, 2275711162514718700ULL),
            TABLE_FIELD(C, productCategoryRootId, "product_category_root_id")
                .store(16, 6627895288120035790ULL),
            TABLE_FIELD(C, thumbnail, "category_thumbnail").store(17, 5423008761507088058ULL),
            TABLE_FIELD(C, allowRetailFlg, "allow_retail_flg").store(18, 7579573853152029348ULL),
            TABLE_FIELD(C, productsCount, "products_count").store(19, 6726917850934838962ULL),
            TABLE_FIELD(C, exciseTaxJson, nullptr).store(20, 1990822469179481666ULL),
            TABLE_FIELD(C, allowOnlineSale, "allow_online_sale"),
            TABLE_FIELD(C, place1, "place1"),
            TABLE_FIELD(C, place2, "place2"),
            TABLE_FIELD(C, place3, "place3"),
            TABLE_FIELD(C, place4, "place4"),
            TABLE_FIELD(C, place5, "place5"),
            TABLE_FIELD(C, place6, "place6"),
        });
    return table;
}

}  // namespace

Category Category::fromResponse(const Json& map) {
    Category category;
    categoryTable().read(map, category);
    category.id.reset();
    if (!category.categoryId) category.categoryId = 0;
    category.exciseTaxJson =
        catalogue_fields::objectText(catalogue_fields::valueAt(map, "excise_tax"));
    return category;
}

Category Category::fake() {
    Category category;
    category.categoryName = QStringLiteral("Category name");
    category.categoryGroup = 3;
    return category;
}

Category Category::fromGiftExchange(std::int64_t categoryIdValue, QString name) {
    Category category;
    category.categoryId = categoryIdValue;
    category.categoryName = std::move(name);
    return category;
}

std::optional<ProductExciseTaxDto> Category::productExciseTax() const {
    const std::optional<Json> map = catalogue_fields::nonEmptyObject(exciseTaxJson);
    if (!map) return std::nullopt;
    return ProductExciseTaxDto::fromJson(*map);
}

bool operator==(const Category& a, const Category& b) {
    return categoryTable().equalStored(a, b) && a.id == b.id;
}

const store::EntityDef<Category>& Category::storeEntity() {
    static const store::EntityDef<Category> def{"Category", 7, categoryTable().storeFields(), {}};
    return def;
}
