#include "domain/order_engine/order_item_setup.h"

#include <QHash>
#include <algorithm>
#include <functional>

#include "common/utils/json_parse.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/order_item.h"

namespace {

using SpecOptionPairs = std::vector<std::pair<std::optional<QString>, double>>;

SpecOptionPairs specOptionPairs(const std::vector<ProductOptionItem>& options) {
    SpecOptionPairs pairs;
    pairs.reserve(options.size());
    for (const ProductOptionItem& option : options) pairs.emplace_back(option.localId, option.quantity);
    return pairs;
}

std::vector<ProductOptionItem> specCopyOptions(const std::vector<ProductOptionItem>& options) {
    std::vector<ProductOptionItem> copies;
    copies.reserve(options.size());
    for (const ProductOptionItem& option : options) copies.push_back(option.clone());
    return copies;
}

// Same keys with equal values, whatever order the keys were written in.
bool specSameSubjectData(const std::optional<Json>& a, const std::optional<Json>& b) {
    if (!a || !b) return !a && !b;
    if (!a->is_object() || !b->is_object()) return *a == *b;
    if (a->size() != b->size()) return false;
    for (auto it = a->begin(); it != a->end(); ++it) {
        const auto found = b->find(it.key());
        if (found == b->end() || !(*found == it.value())) return false;
    }
    return true;
}

void specHashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t specHashText(const std::optional<QString>& text) {
    return text ? qHash(*text) : 0x51ed27u;
}

void specHashOptions(std::size_t& seed, const std::vector<ProductOptionItem>& options) {
    for (const auto& [localId, quantity] : specOptionPairs(options)) {
        specHashCombine(seed, specHashText(localId));
        specHashCombine(seed, std::hash<double>{}(quantity));
    }
}

std::optional<Json> specServiceSubjectFromExtra(const std::optional<QString>& extra) {
    if (!extra || extra->isEmpty()) return std::nullopt;
    const std::optional<Json> decoded = JsonParse::tryParse(extra->toStdString());
    if (!decoded || !decoded->is_object()) return std::nullopt;
    const auto subject = decoded->find("service_subject");
    if (subject == decoded->end() || !subject->is_object()) return std::nullopt;
    const auto data = subject->find("data");
    if (data != subject->end() && data->is_object()) return *data;
    const auto values = subject->find("values");
    if (values == subject->end() || !values->is_array() || values->empty()) return std::nullopt;
    Json kept = Json::object();
    for (const Json& element : *values) {
        if (!element.is_object()) continue;
        const auto keyValue = element.find("field_key");
        if (keyValue == element.end()) continue;
        const std::optional<QString> key = ParseUtils::getString(*keyValue);
        if (!key || *key == QLatin1String("null") || key->trimmed().isEmpty()) continue;
        const auto value = element.find("value");
        kept[key->toStdString()] = value == element.end() ? Json() : *value;
    }
    if (kept.empty()) return std::nullopt;
    return kept;
}

Json specOptionsJson(const std::vector<ProductOptionItem>& options) {
    Json list = Json::array();
    for (const ProductOptionItem& option : options) list.push_back(option.toMap());
    return list;
}

std::vector<ProductOptionItem> specReadOptions(const Json& value, std::int64_t parentProductId,
                                               bool oldForm) {
    std::vector<ProductOptionItem> options;
    std::optional<Json> storage = ParseUtils::decodeIfText(value);
    if (!storage || !storage->is_array()) return options;
    for (const Json& element : *storage) {
        if (!element.is_object()) continue;
        options.push_back(oldForm ? ProductOptionItem::fromOldMap(element, parentProductId)
                                  : ProductOptionItem::fromMap(element, parentProductId));
    }
    return options;
}

const Json& specValueAt(const Json& map, const char* key) {
    static const Json kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

std::optional<QString> specTextOrNull(const Json& map, const char* key) {
    return ParseUtils::getString(specValueAt(map, key));
}

Product specPlaceholder(std::int64_t productId, QString name, QString thumbnail,
                        std::int64_t batchId, QString unitName) {
    Product product;
    product.productId = productId;
    product.productName = std::move(name);
    product.productThumbnail1 = std::move(thumbnail);
    product.batchId = batchId;
    product.unitName = std::move(unitName);
    return product;
}

std::pair<Product, OrderItemSpec> specReadCurrent(const Json& map) {
    const std::int64_t productId = ParseUtils::getInt(specValueAt(map, "product_id")).value_or(-1);
    OrderItemSpec itemSpec;
    itemSpec.unitId = ParseUtils::getInt(specValueAt(map, "unit_id"));
    itemSpec.quantity = ParseUtils::getDouble(specValueAt(map, "quantity")).value_or(0);
    itemSpec.price = ParseUtils::getDouble(specValueAt(map, "price")).value_or(0);
    itemSpec.options = specReadOptions(specValueAt(map, "options"), productId, false);
    itemSpec.note = specTextOrNull(map, "note").value_or(QString());
    if (const std::optional<Json> combo = ParseUtils::getMap(specValueAt(map, "combo_child_options"))) {
        for (auto it = combo->begin(); it != combo->end(); ++it) {
            bool ok = false;
            const std::int64_t childId = QString::fromStdString(it.key()).toLongLong(&ok);
            if (!ok) continue;
            std::vector<ProductOptionItem> childOptions = specReadOptions(it.value(), childId, false);
            if (!childOptions.empty()) itemSpec.comboChildOptions[childId] = std::move(childOptions);
        }
    }
    itemSpec.commissionJson = specTextOrNull(map, "commission_json");
    itemSpec.itemAccountServiceIds = specTextOrNull(map, "item_account_service_ids");
    itemSpec.fromTime = specTextOrNull(map, "from_time");
    itemSpec.toTime = specTextOrNull(map, "to_time");
    itemSpec.comboJson = specTextOrNull(map, "combo_json");
    itemSpec.serviceSubjectData = ParseUtils::getMap(specValueAt(map, "service_subject_data"));
    Product product = specPlaceholder(
        productId, specTextOrNull(map, "product_name").value_or(QString()),
        specTextOrNull(map, "thumbnail").value_or(QString()),
        ParseUtils::getInt(specValueAt(map, "batch_id")).value_or(-1),
        specTextOrNull(map, "unit_name").value_or(QString()));
    return {std::move(product), std::move(itemSpec)};
}

std::pair<Product, OrderItemSpec> specReadOld(const Json& map) {
    const std::int64_t productId = ParseUtils::getInt(specValueAt(map, "productId")).value_or(-1);
    OrderItemSpec itemSpec;
    itemSpec.unitId = ParseUtils::getInt(specValueAt(map, "unitId"));
    itemSpec.quantity = ParseUtils::getDouble(specValueAt(map, "amountSelect")).value_or(0);
    itemSpec.price = ParseUtils::getDouble(specValueAt(map, "price")).value_or(0);
    itemSpec.options = specReadOptions(specValueAt(map, "productSubInfo"), productId, true);
    Product product = specPlaceholder(
        productId, specTextOrNull(map, "productName").value_or(QString()),
        specTextOrNull(map, "productThumbnail1").value_or(QString()),
        ParseUtils::getInt(specValueAt(map, "batchId")).value_or(-1),
        specTextOrNull(map, "unitName").value_or(QString()));
    return {std::move(product), std::move(itemSpec)};
}

using SpecReader = std::pair<Product, OrderItemSpec> (*)(const Json&);

std::vector<std::pair<Product, OrderItemSpec>> specReadList(const std::optional<Json>& list,
                                                            SpecReader read) {
    std::vector<std::pair<Product, OrderItemSpec>> items;
    if (!list || !list->is_array()) return items;
    try {
        for (const Json& element : *list) {
            if (element.is_object()) {
                items.push_back(read(element));
            } else if (element.is_string()) {
                const std::optional<Json> inner =
                    JsonParse::tryParse(element.get_ref<const std::string&>());
                if (inner && inner->is_object()) items.push_back(read(*inner));
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return items;
}

}  // namespace

OrderItemSpec OrderItemSpec::initProduct(const Product& product, bool useScale) {
    OrderItemSpec itemSpec;
    const UnitProduct* sellingUnit = nullptr;
    for (const UnitProduct& unit : product.units) {
        if (unit.sellFlg == 1) {
            sellingUnit = &unit;
            break;
        }
    }
    itemSpec.unitId = sellingUnit != nullptr ? sellingUnit->unitId : product.unitId;
    const auto& groups = product.productType == 5 ? product.comboGroups : product.optionGroups;
    for (const ProductOptionGroup& group : groups) {
        if (group.selectType != 0) continue;
        for (const ProductOptionItem& item : group.products) itemSpec.options.push_back(item.clone());
    }
    itemSpec.price = sellingUnit != nullptr && sellingUnit->price ? *sellingUnit->price : product.price;
    itemSpec.quantity = useScale ? 0 : 1;
    return itemSpec;
}

OrderItemSpec OrderItemSpec::fromOrderItem(const OrderItem& line,
                                           const std::vector<OrderItem>* comboChildren) {
    OrderItemSpec itemSpec;
    const std::vector<OrderItem>& children = comboChildren ? *comboChildren : line.comboChild;
    for (const OrderItem& child : children) {
        if (child.productId == 0) continue;
        itemSpec.comboChildOptions[child.productId] = specCopyOptions(child.options.items());
    }
    itemSpec.unitId = line.unitId;
    itemSpec.note = line.noteProduct.value_or(QString());
    itemSpec.options = line.options.items();
    itemSpec.quantity = line.number;
    itemSpec.price = line.price;
    itemSpec.commissionJson = line.commission;
    itemSpec.itemAccountServiceIds = line.itemAccountServiceIds;
    itemSpec.fromTime = line.fromTime;
    itemSpec.toTime = line.toTime;
    itemSpec.comboJson = line.combo;
    itemSpec.serviceSubjectData = specServiceSubjectFromExtra(line.extra);
    return itemSpec;
}

OrderItemSpec OrderItemSpec::clone() const {
    OrderItemSpec copy = *this;
    copy.options = specCopyOptions(options);
    for (auto& [childId, childOptions] : copy.comboChildOptions) {
        childOptions = specCopyOptions(childOptions);
    }
    return copy;
}

bool OrderItemSpec::equals(const OrderItemSpec& other, bool ignoreQuantity) const {
    if (this == &other) return true;
    if (unitId != other.unitId || note != other.note || price != other.price) return false;
    if (!ignoreQuantity && quantity != other.quantity) return false;
    if (specOptionPairs(options) != specOptionPairs(other.options)) return false;
    if (!specSameSubjectData(serviceSubjectData, other.serviceSubjectData)) return false;
    if (fromTime != other.fromTime || toTime != other.toTime ||
        itemAccountServiceIds != other.itemAccountServiceIds ||
        commissionJson != other.commissionJson || comboJson != other.comboJson) {
        return false;
    }
    if (comboChildOptions.size() != other.comboChildOptions.size()) return false;
    for (const auto& [childId, childOptions] : comboChildOptions) {
        const auto found = other.comboChildOptions.find(childId);
        if (found == other.comboChildOptions.end() ||
            specOptionPairs(childOptions) != specOptionPairs(found->second)) {
            return false;
        }
    }
    return true;
}

std::size_t OrderItemSpec::hashCode() const {
    std::size_t seed = 0;
    specHashCombine(seed, unitId ? std::hash<std::int64_t>{}(*unitId) : 0x1f);
    specHashCombine(seed, qHash(note));
    specHashCombine(seed, std::hash<double>{}(quantity));
    specHashCombine(seed, std::hash<double>{}(price));
    specHashOptions(seed, options);
    if (serviceSubjectData && serviceSubjectData->is_object()) {
        std::vector<std::string> keys;
        for (auto it = serviceSubjectData->begin(); it != serviceSubjectData->end(); ++it) {
            keys.push_back(it.key());
        }
        std::sort(keys.begin(), keys.end());
        for (const std::string& key : keys) {
            specHashCombine(seed, std::hash<std::string>{}(key));
            specHashCombine(seed, std::hash<std::string>{}(serviceSubjectData->at(key).dump()));
        }
    } else {
        specHashCombine(seed, 0);
    }
    for (const auto* text : {&fromTime, &toTime, &itemAccountServiceIds, &commissionJson, &comboJson}) {
        specHashCombine(seed, specHashText(*text));
    }
    for (const auto& [childId, childOptions] : comboChildOptions) {
        specHashCombine(seed, std::hash<std::int64_t>{}(childId));
        specHashOptions(seed, childOptions);
    }
    return seed;
}

Json OrderItemSpec::toShopOptionJson(const Product& product) const {
    Json map = Json::object();
    map["unit_id"] = unitId ? Json(*unitId) : Json();
    map["quantity"] = quantity;
    map["price"] = price;
    map["options"] = specOptionsJson(options);
    if (!note.isEmpty()) map["note"] = note.toStdString();
    if (!comboChildOptions.empty()) {
        Json combo = Json::object();
        for (const auto& [childId, childOptions] : comboChildOptions) {
            combo[std::to_string(childId)] = specOptionsJson(childOptions);
        }
        map["combo_child_options"] = std::move(combo);
    }
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"commission_json", &commissionJson}, {"item_account_service_ids", &itemAccountServiceIds},
        {"from_time", &fromTime},             {"to_time", &toTime},
        {"combo_json", &comboJson}};
    for (const auto& [key, value] : texts) {
        if (*value) map[key] = (*value)->toStdString();
    }
    if (serviceSubjectData) map["service_subject_data"] = *serviceSubjectData;
    map["product_id"] = product.productId ? Json(*product.productId) : Json();
    map["product_name"] = product.productName ? Json(product.productName->toStdString()) : Json();
    map["thumbnail"] =
        product.productThumbnail1 ? Json(product.productThumbnail1->toStdString()) : Json();
    map["batch_id"] = product.batchId ? Json(*product.batchId) : Json();
    Json unitName;
    for (const UnitProduct& unit : product.units) {
        if (unitId && unit.unitId == unitId) {
            if (unit.unitName) unitName = unit.unitName->toStdString();
            break;
        }
    }
    map["unit_name"] = std::move(unitName);
    return map;
}

QString OrderItemSpec::toShopOptionValue(const Product& product) const {
    return QString::fromStdString(
        toShopOptionJson(product).dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::vector<std::pair<Product, OrderItemSpec>> OrderItemSpec::fromShopOptionValue(
    const QString& text) {
    if (text.isEmpty()) return {};
    return specReadList(JsonParse::tryParse(text.toStdString()), &specReadCurrent);
}

std::vector<std::pair<Product, OrderItemSpec>> OrderItemSpec::fromShopOptionJson(
    const Json& list) {
    return specReadList(list, &specReadCurrent);
}

std::vector<std::pair<Product, OrderItemSpec>> OrderItemSpec::fromOldShopOptionValue(
    const Json& value) {
    if (value.is_string()) {
        return specReadList(JsonParse::tryParse(value.get_ref<const std::string&>()), &specReadOld);
    }
    return specReadList(value, &specReadOld);
}
