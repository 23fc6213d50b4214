#include "data/entities/order/order_item_attributes.h"

#include "bounded_json.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order_item.h"
#include "embedded_record.h"

namespace {

using EmbeddedRecord::valueAt;

Json lineExtra(const OrderItem& line) {
    EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(line.extra);
    if (parsed.state == EmbeddedRecord::State::Readable) return std::move(parsed.value);
    return Json::object();
}

bool lineBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

double lineExtraReal(const OrderItem& line, const char* key) {
    return ParseUtils::getDouble(valueAt(lineExtra(line), key)).value_or(0.0);
}

QString lineJoinDash(const std::optional<QString>& a, const std::optional<QString>& b) {
    QStringList parts;
    if (a && !a->isEmpty()) parts.push_back(*a);
    if (b && !b->isEmpty()) parts.push_back(*b);
    return parts.join(QStringLiteral(" - "));
}

QString lineDisplayPromotionReason(const OrderItem& line, const std::optional<QString>& reason,
                                   const QString& fallback) {
    QString base;
    const std::optional<QString> name = OrderItemAttributeExt::promotionName(line);
    if (!lineBlank(reason)) {
        base = *reason;
    } else if (!lineBlank(name)) {
        base = *name;
    } else {
        base = fallback;
    }
    const std::optional<QString> code = OrderItemAttributeExt::promotionCode(line);
    if (lineBlank(code)) return base;
    if (base.endsWith(QStringLiteral(" - ") + *code)) return base;
    return lineJoinDash(base, code);
}

bool lineStatusIn(const OrderItem& line, std::initializer_list<std::int64_t> ids) {
    if (!line.status) return false;
    for (std::int64_t id : ids) {
        if (*line.status == id) return true;
    }
    return false;
}

void lineClearOptionPrice(ProductOptionItem& option) {
    option.price = 0;
    if (option.nestedOptions) {
        for (ProductOptionItem& nested : *option.nestedOptions) lineClearOptionPrice(nested);
    }
}

}  // namespace

namespace OrderItemAttributeExt {

std::optional<std::int64_t> promotionId(const OrderItem& line) {
    return ParseUtils::getInt(valueAt(lineExtra(line), "promotion_id"));
}
std::optional<std::int64_t> mainPromotionId(const OrderItem& line) {
    return ParseUtils::getInt(valueAt(lineExtra(line), "main_promotion_id"));
}
std::optional<std::int64_t> promotionType(const OrderItem& line) {
    return ParseUtils::getInt(valueAt(lineExtra(line), "promotion_type"));
}
std::optional<QString> promotionName(const OrderItem& line) {
    return ParseUtils::getString(valueAt(lineExtra(line), "promotion_name"));
}
std::optional<QString> promotionCode(const OrderItem& line) {
    return ParseUtils::getString(valueAt(lineExtra(line), "promotion_code"));
}

QString promotionDisplayName(const OrderItem& line) {
    return lineJoinDash(promotionName(line), promotionCode(line));
}

bool isSamePrice(const OrderItem& line) {
    return promotionType(line) == 10;
}
bool isFreeGift(const OrderItem& line) {
    return promotionType(line) == 0;
}
bool isComboPromotion(const OrderItem& line) {
    return promotionType(line) == 8 && line.productType == 5;
}

bool isDiscount(const OrderItem& line) {
    if (line.discountId == 0) return false;
    const std::optional<std::int64_t> type = promotionType(line);
    if (type != 2 && type != 12) return false;
    if (line.discountPercent != 0) return true;  // NaN counts as not 0
    return line.discountPrice != 0;
}

QString displayDiscountReason(const OrderItem& line, const QString& fallback) {
    return lineDisplayPromotionReason(line, line.discountReason, fallback);
}

QString displaySurchargeReason(const OrderItem& line, const QString& fallback) {
    return lineDisplayPromotionReason(line, line.surchargeReason, fallback);
}

void clearPromotionExtra(OrderItem& line) {
    EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(line.extra);
    if (parsed.state != EmbeddedRecord::State::Readable) return;
    static constexpr const char* kPromotionKeys[] = {"promotion_id",   "promotion_type",
                                                     "promotion_name", "main_promotion_id",
                                                     "topping_flg",    "promotion_code"};
    for (const char* key : kPromotionKeys) parsed.value.erase(key);
    line.extra = BoundedJson::dumpText(parsed.value);
}

bool isParent(const OrderItem& line) {
    return lineBlank(line.orderProductParentId) || *line.orderProductParentId == QLatin1String("0");
}
bool isChild(const OrderItem& line) {
    return !isParent(line);
}
bool isInvalidStatus(const OrderItem& line) {
    return lineStatusIn(line, {2, 5, 8});
}
bool isValid(const OrderItem& line) {
    return !isInvalidStatus(line) && isParent(line);
}
bool isPending(const OrderItem& line) {
    return lineStatusIn(line, {0, 1}) &&
           (!line.orderProductInvalid || *line.orderProductInvalid == 0);
}
bool canCancel(const OrderItem& line) {
    return !lineStatusIn(line, {-1, 5, 8});
}

double grandTotalTopping(const OrderItem& line) {
    double total = 0;
    for (const ProductOptionItem& option : line.options) total += option.quantity * option.price;
    return total;
}

double grandTotalItem(const OrderItem& line) {
    return (line.price + grandTotalTopping(line)) * line.number;
}

double taxDeductionPercent(const OrderItem& line) {
    return lineExtraReal(line, "tax_deduction_percent");
}
double taxDeductionAmount(const OrderItem& line) {
    return lineExtraReal(line, "tax_deduction_amount");
}
double exciseTaxPercent(const OrderItem& line) {
    return lineExtraReal(line, "excise_tax_percent");
}
double exciseTaxAmount(const OrderItem& line) {
    return lineExtraReal(line, "excise_tax_percent_amount");
}

std::optional<Json> timeServiceJson(const OrderItem& line) {
    EmbeddedRecord::Parsed parsed = EmbeddedRecord::parseObject(line.timeOfUse);
    if (parsed.state != EmbeddedRecord::State::Readable || parsed.value.empty())
        return std::nullopt;
    return std::move(parsed.value);
}

ServiceSubjectInfo serviceSubjectInfo(const OrderItem& line) {
    const std::optional<Json> subject =
        BoundedJson::decodeIfText(valueAt(lineExtra(line), "service_subject"));
    if (!subject || !subject->is_object()) return {};
    ServiceSubjectInfo info;
    info.title = ParseUtils::getString(valueAt(*subject, "title"));
    info.subjectType = ParseUtils::getString(valueAt(*subject, "subject_type"));
    const std::optional<Json> values = BoundedJson::decodeIfText(valueAt(*subject, "values"));
    for (const Json& entry :
         values ? EmbeddedRecord::objectElements(*values) : std::vector<Json>{}) {
        const std::optional<QString> value = ParseUtils::getString(valueAt(entry, "value"));
        if (lineBlank(value)) continue;
        std::optional<QString> label = ParseUtils::getString(valueAt(entry, "label"));
        if (lineBlank(label)) label = ParseUtils::getString(valueAt(entry, "field_key"));
        info.values.push_back({label.value_or(QString()), *value});
    }
    if (info.values.isEmpty()) {
        const std::optional<Json> data = BoundedJson::decodeIfText(valueAt(*subject, "data"));
        if (data && data->is_object()) {
            for (auto it = data->begin(); it != data->end(); ++it) {
                const std::optional<QString> value =
                    ParseUtils::getString(EmbeddedRecord::safeValue(it.value()));
                if (!lineBlank(value))
                    info.values.push_back({BoundedJson::fromStd(it.key()), *value});
            }
        }
    }
    return info;
}

std::vector<ProductOptionItem> servicePackOptions(const OrderItem& line) {
    const EmbeddedRecord::Parsed groups = EmbeddedRecord::parseArray(line.combo);
    if (groups.state != EmbeddedRecord::State::Readable) return {};
    std::vector<ProductOptionItem> options;
    for (const Json& element : groups.value) {
        std::optional<Json> group = BoundedJson::decodeIfText(element);
        if (!group) return {};  // a text element that is not JSON makes the list unreadable
        if (!group->is_object()) continue;
        const std::optional<Json> products = BoundedJson::decodeIfText(valueAt(*group, "products"));
        if (!products || !products->is_array()) continue;
        for (const Json& product : *products) {
            if (!product.is_object()) continue;
            ProductOptionItem option = ProductOptionItem::fromMap(product, line.productId);
            lineClearOptionPrice(option);
            options.push_back(std::move(option));
        }
    }
    return options;
}

bool shouldDisplayUnitName(const OrderItem& line) {
    return ParseUtils::getBool(valueAt(lineExtra(line), "display_unit_name")).value_or(false);
}

QString translatedNameWithUnit(const OrderItem& line, bool placeUnitBeforeName) {
    QString name = line.productName;
    if (!lineBlank(line.productNameTranslations)) {
        QString language = Texts::language();
        if (language.isEmpty()) language = QStringLiteral("en");
        const std::optional<Json> list = BoundedJson::parseText(line.productNameTranslations);
        const std::optional<QList<Json>> entries =
            list ? ParseUtils::getListMap(*list) : std::nullopt;
        for (const Json& entry : entries.value_or(QList<Json>{})) {
            const std::optional<QString> code = ParseUtils::getString(valueAt(entry, "langcode"));
            if (!code) continue;
            if (!code->toLower().contains(language)) continue;
            if (const std::optional<QString> text = ParseUtils::getString(valueAt(entry, "text"))) {
                name = *text;
            }
            break;
        }
    }
    if (!shouldDisplayUnitName(line) || lineBlank(line.unitName)) return name;
    const QString unit = *line.unitName;
    if (name.toLower().contains(QLatin1Char('(') + unit.toLower() + QLatin1Char(')'))) return name;
    if (placeUnitBeforeName) return unit + QStringLiteral(" - ") + name;
    return name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

QString translatedName(const OrderItem& line) {
    return translatedNameWithUnit(line, false);
}

}  // namespace OrderItemAttributeExt
