#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "common/enums/enum_table.h"
#include "data/base_param.h"

struct FormMap;

// The group of a category; the id is what the server keeps as "category_group" (the position
// in this order, as the server numbers them).
enum class CategoryGroupEnum {
    medicine,
    treatment,
    other,
    product,
    service,
    treatmentServiceCard,
    option,
    combo
};
template <>
struct EnumTable<CategoryGroupEnum> {
    static constexpr std::string_view typeName = "CategoryGroupEnum";
    static constexpr std::array rows = {
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::medicine, "medicine", 0},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::treatment, "treatment", 1},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::other, "other", 2},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::product, "product", 3},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::service, "service", 4},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::treatmentServiceCard, "treatmentServiceCard", 5},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::option, "option", 6},
        EnumIdRow<CategoryGroupEnum>{CategoryGroupEnum::combo, "combo", 7}};
};

// The six print places; a category's and a product's "place1" ... "place6" follow this order.
enum class PlaceEnum { printer1, printer2, printer3, printer4, printer5, printer6 };

// One category to create (no `categoryId`) or update, as the category editor fills it.
class SaveCategoryParam {
public:
    std::optional<std::int64_t> categoryId;
    QString categoryName;
    std::optional<bool> status;
    std::optional<bool> allowOnlineSale;
    std::optional<bool> allowRetailFlg;
    std::optional<std::int64_t> parentId;
    CategoryGroupEnum categoryGroup = CategoryGroupEnum::product;
    std::optional<QString> categoryDesc;
    std::optional<bool> isImageChange;
    std::optional<std::int64_t> shopId;  // the current shop when absent
    std::map<PlaceEnum, bool> places;
    std::optional<QString> thumbnailPath;  // a picked picture file
    std::optional<double> thumbnailWidth;
    std::optional<double> thumbnailHeight;

    // The form's fields in the server's order, the picture (read now) as a file part. Throws
    // std::runtime_error, before anything is sent, when the picture cannot be read.
    FormMap toMap() const;
};

// Moves one category to the 1-based position `nextIndex`.
class ReorderCategoryParam : public BaseParam {
public:
    ReorderCategoryParam(std::int64_t productCategoryId, std::int64_t nextIndex,
                         std::optional<std::int64_t> shopId = std::nullopt)
        : BaseParam(shopId), productCategoryId(productCategoryId), nextIndex(nextIndex) {}
    Json toMap() const override;
    std::int64_t productCategoryId;
    std::int64_t nextIndex;
};

// A picked file as a form's file part, named by the last piece of its path. Throws
// std::runtime_error naming the file when it cannot be read.
Json addPickedFile(FormMap& form, const QString& path);
