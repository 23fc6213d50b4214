#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"
#include "data/entities/catalogue/product_option_group.h"
#include "data/entities/catalogue/product_option_item.h"

// A new topping: a product of type topping with one nameless unit.
class SaveToppingProductParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    QString productName;
    QString productCode;
    bool allowOnlineSale = false;
};

// Whether a product code is taken (by another master than `productMasterId`).
class CheckExistsProductCodeParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    QString productCode;
    std::optional<std::int64_t> productMasterId;
};

// A topping link: option groups offered with the listed categories and products.
class SaveLinkToppingParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    QString productName;
    bool available = true;
    std::optional<std::int64_t> productMasterId;  // absent for a new link
    std::optional<QString> productCode;
    std::optional<std::vector<std::int64_t>> categoryIds;
    std::optional<std::vector<std::int64_t>> productIds;
    std::vector<ProductOptionGroup> groups;
};

// A topping group: one option group whose items are its toppings.
class SaveToppingGroupParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    bool toppingFlg = false;
    QString title;
    bool available = true;
    QString groupLocalId;
    std::optional<std::int64_t> productMasterId;  // absent for a new group
    std::optional<QString> productCode;
    std::int64_t selectType = 0;
    std::optional<double> maxChoose;
    std::int64_t showOption = 0;
    std::vector<ProductOptionItem> products;
};

// The answer to a code check: the first readable of the data as a flag, its "exists",
// "is_exists" or "result" as a flag, else the data, "exists" or "result" as a number that is 1.
// None when nothing can be read.
std::optional<bool> productCodeExistsAnswer(const Json& data);
