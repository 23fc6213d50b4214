#include "domain/order_engine/order_item_factory.h"

#include <algorithm>

#include "common/models/custom_error.h"
#include "common/utils/decimal.h"
#include "common/utils/json_parse.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit.h"
#include "data/entities/order/entity_format_error.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/order_engine/order_session.h"

namespace {

const char* const kLineFactoryPromotionKeys[] = {"promotion_id", "promotion_type",
                                                  "promotion_name", "main_promotion_id"};

Json lineFactoryText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

Json lineFactoryNumber(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

// The line's extra record; a text that does not read as an object is kept as it is rather than
// overwritten.
Json lineFactoryReadExtra(const OrderItem& line) {
    if (!line.extra || line.extra->trimmed().isEmpty()) return Json::object();
    std::optional<Json> decoded = JsonParse::tryParse(line.extra->toStdString());
    if (!decoded || !decoded->is_object()) {
        throw EmbeddedRecordError(QStringLiteral("The extra record of line %1 cannot be read")
                                      .arg(line.orderProductLocalId));
    }
    return std::move(*decoded);
}

QString lineFactoryDump(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void lineFactorySetPromotion(OrderItem& line, Json& extra, const ProductPromotionMark& mark) {
    if (mark.promotionType == 10) line.discountId = mark.promotionId;
    line.promotionDetailId = mark.promotionId;
    extra["promotion_id"] = mark.promotionId;
    extra["promotion_type"] = mark.promotionType;
    extra["promotion_name"] = mark.promotionName.toStdString();
    extra["main_promotion_id"] = mark.mainPromotionId ? Json(*mark.mainPromotionId) : Json();
}

std::optional<ProductPromotionMark> lineFactoryPromotion(const Product& product,
                                                         const OrderSession& session) {
    if (!session.promotionOf) return std::nullopt;
    std::optional<ProductPromotionMark> mark = session.promotionOf(product);
    if (mark && (mark->promotionType == 10 || mark->promotionType == 8)) return mark;
    return std::nullopt;
}

double lineFactoryTaxPrice(double price, std::optional<double> percent) {
    return (toDec(price) * toDec(percent.value_or(0)) / Decimal(100)).toDouble();
}

QString lineFactoryWithoutLineBreaks(QString name) {
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return name;
}

bool lineFactoryNotZero(const std::optional<std::int64_t>& flag) {
    return !flag || *flag != 0;
}

void lineFactoryWriteTaxMarkers(const Product& product, const OrderSession& session,
                                const QString& lineId, Json& extra) {
    std::optional<HouseholdTaxReliefModel> relief;
    if (product.isTaxDeduction == 1) relief = product.householdTaxRelief();
    const std::optional<ExciseDutyModel> excise = product.exciseDuty();
    const auto writeExcise = [&] {
        extra["excise_tax_code"] = lineFactoryText(excise->code);
        extra["excise_tax_percent"] = lineFactoryNumber(excise->exciseTaxPercent);
        extra["excise_tax_per_unit"] = lineFactoryNumber(excise->exciseTaxPerUnit);
    };
    if (session.tax.houseHoldTax) {
        if (!relief && !excise) return;
        extra["order_product_id"] = lineId.toStdString();
        extra["vat_percent"] = relief ? lineFactoryNumber(relief->vatPercent) : Json();
        if (relief) {
            extra["tax_type_id"] = relief->id ? Json(*relief->id) : Json();
            extra["tax_deduction_percent"] = lineFactoryNumber(relief->vatPercent);
        }
        if (excise) writeExcise();
    } else if (excise) {
        extra["order_product_id"] = lineId.toStdString();
        writeExcise();
    }
}

// "title", "subject_type" and the fields of a product's service-subject settings.
struct LineFactorySubjectConfig {
    Json title;
    Json subjectType;
    std::vector<std::pair<QString, QString>> fields;  // key, label
};

LineFactorySubjectConfig lineFactorySubjectConfig(const Product& product) {
    LineFactorySubjectConfig config;
    if (!product.serviceSubjectConfigJson) return config;
    const std::optional<Json> decoded =
        JsonParse::tryParse(product.serviceSubjectConfigJson->toStdString());
    if (!decoded || !decoded->is_object()) return config;
    if (const auto it = decoded->find("title"); it != decoded->end()) config.title = *it;
    if (const auto it = decoded->find("subject_type"); it != decoded->end()) {
        config.subjectType = *it;
    }
    const auto fields = decoded->find("fields");
    if (fields == decoded->end() || !fields->is_array()) return config;
    for (const Json& field : *fields) {
        if (!field.is_object()) continue;
        const auto key = field.find("field_key");
        const auto label = field.find("label");
        config.fields.emplace_back(
            key == field.end() ? QString() : ParseUtils::getString(*key).value_or(QString()),
            label == field.end() ? QString() : ParseUtils::getString(*label).value_or(QString()));
    }
    return config;
}

Json lineFactorySubjectValues(const LineFactorySubjectConfig& config, const Json& data) {
    Json values = Json::array();
    std::vector<std::string> used;
    for (const auto& [key, label] : config.fields) {
        const std::string stdKey = key.toStdString();
        if (key.isEmpty() || !data.contains(stdKey)) continue;
        if (std::find(used.begin(), used.end(), stdKey) != used.end()) continue;
        used.push_back(stdKey);
        values.push_back(Json{{"field_key", stdKey},
                              {"label", label.isEmpty() ? stdKey : label.toStdString()},
                              {"value", data.at(stdKey)}});
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (std::find(used.begin(), used.end(), it.key()) != used.end()) continue;
        values.push_back(Json{{"field_key", it.key()}, {"label", it.key()}, {"value", it.value()}});
    }
    return values;
}

const UnitProduct* lineFactoryUnit(const Product& product, const std::optional<std::int64_t>& unitId) {
    if (!unitId) return nullptr;
    for (const UnitProduct& unit : product.units) {
        if (unit.unitId == unitId) return &unit;
    }
    return nullptr;
}

Decimal lineFactoryDec(std::optional<double> value) {
    return toDec(value.value_or(0));
}

const CommissionProduct* priceListEntry(const CommissionDetail* list,
                                        std::optional<std::int64_t> productId,
                                        std::optional<std::int64_t> unitId) {
    if (list == nullptr) return nullptr;
    if (list->appliesToAllProducts()) {
        for (const CommissionProduct& entry : list->listProduct) {
            if (entry.hasValue()) return &entry;
        }
        return list->listProduct.empty() ? nullptr : &list->listProduct.front();
    }
    for (const CommissionProduct& entry : list->listProduct) {
        if (entry.productId == productId && entry.unitId == unitId) return &entry;
    }
    return nullptr;
}

double priceListAdjust(const CommissionDetail& list, const CommissionProduct& entry, double base) {
    return ProductHelper::adjustPrice(list.increaseDiscountFlg == 1, base, entry.commissionPrice,
                                      entry.commissionPercent);
}

void priceListApplyToOption(const CommissionDetail* list, ProductOptionItem& option) {
    if (!option.productPrice) option.productPrice = option.price;
    const CommissionProduct* entry = priceListEntry(list, option.productId, option.unitId);
    option.price = entry ? priceListAdjust(*list, *entry, *option.productPrice) : *option.productPrice;
    if (option.units) {
        for (UnitProduct& unit : *option.units) {
            unit.originalPrice = unit.originalPrice ? unit.originalPrice : unit.price.value_or(0);
            const CommissionProduct* unitEntry = priceListEntry(list, option.productId, unit.unitId);
            unit.price = unitEntry ? priceListAdjust(*list, *unitEntry, *unit.originalPrice)
                                   : *unit.originalPrice;
        }
    }
    if (option.nestedOptions) {
        for (ProductOptionItem& nested : *option.nestedOptions) priceListApplyToOption(list, nested);
    }
}

}  // namespace

QString OrderItemFactory::printPlaces(const Product& product) {
    const std::optional<std::int64_t>* places[] = {&product.place1, &product.place2,
                                                   &product.place3, &product.place4,
                                                   &product.place5, &product.place6};
    QString text;
    for (int k = 0; k < 6; ++k) {
        if (*places[k] == 1) text += QString::number(k + 1);
    }
    return text;
}

OrderItem OrderItemFactory::create(const Product& product, const QString& orderLocalId,
                                   const OrderSession& session) {
    if (!session.shopId) throw CustomError(QStringLiteral("shop_id_not_found"));
    const QString now = session.nowText();
    const QString lineId = session.newLocalId();
    OrderItem line(lineId, orderLocalId, *session.shopId, product.productId.value_or(-1),
                   product.productMasterId.value_or(-1),
                   lineFactoryWithoutLineBreaks(product.productName.value_or(QString())));
    line.unitId = product.unitId;
    line.unitName = product.unitName;
    line.unitType = product.unitType;
    line.productUnitType = product.productUnitType;
    const UnitProduct* primary = lineFactoryUnit(product, product.unitId);
    line.primaryUnitConvert = primary && primary->unitExchange ? *primary->unitExchange : 1.0;
    line.number = 1;
    line.price = product.price;
    line.productPrice = product.productPrice;
    line.type = 0;
    line.status = -1;
    line.orderProductStatus = 0;
    line.regdate = now;
    line.regdateLocal = now;
    line.nameSortOrderFood = product.nameSortproduct;
    line.orderIndexOrderFood = product.orderIndexProduct;
    line.orderProductInprice = product.inPrice;
    line.orderProductCategoryId = product.productCategoryId;
    line.orderProductCategoryName = product.productCategoryName;
    line.productType = product.productType;
    line.batchId = product.batchId;
    line.batchNo = QString(QLatin1String(""));
    line.batchExpireDate = QString(QLatin1String(""));
    line.tableName = QString(QLatin1String(""));
    line.originalPrice = product.lastInputPrice;
    line.cardType = product.cardType;
    line.expiration = product.expiration;
    line.verifyOtpFlg = product.verifyOtpFlg;
    line.priceEditableFlg = product.priceEditableFlg;
    line.cardAmount = product.cardAmount;
    line.cardDiscountPercent = product.cardDiscountPercent;
    line.cardDecreaseCommissionFlg = product.cardDecreaseCommissionFlg;
    line.createdCustomerInventoryFlg = 0;
    const bool tracksStock = lineFactoryNotZero(product.inventoryManagementFlg) ||
                             lineFactoryNotZero(product.automaticallyCreateInventory) ||
                             product.hasMaterials();
    line.inventoryCreatedFlg = tracksStock || !product.comboGroups.empty() ? 0.0 : -1.0;
    line.orderProductAccountId = session.accountId;
    line.orderProductAccountName = session.accountName;
    line.productNameTranslations = product.productNameTranslations;
    line.printPlaces = printPlaces(product);
    if (product.productType == 10 && session.firstTimeRecord) {
        line.timeOfUse = session.firstTimeRecord(product, session.now);
    }
    line.productCode = product.productCode;
    line.productThumbnail = product.productThumbnail1;

    Json extra = Json::object();
    lineFactoryWriteTaxMarkers(product, session, lineId, extra);
    if (const auto mark = lineFactoryPromotion(product, session)) {
        lineFactorySetPromotion(line, extra, *mark);
    }
    line.extra = lineFactoryDump(extra);
    if (session.tax.typeTaxCalculation == 2) {
        line.productTaxPrice = lineFactoryTaxPrice(line.price, product.productTax);
        line.productTaxPercent = product.productTax.value_or(0);
    }
    return line;
}

OrderItem OrderItemFactory::applySpec(const OrderItem& source, const OrderItemSpec& itemSpec,
                                      const Product& product, const OrderSession& session) {
    OrderItem line = source.clone();
    line.id = source.id;
    const UnitProduct* unit = lineFactoryUnit(product, itemSpec.unitId);
    line.productName = product.productName.value_or(QString());
    line.unitId = unit ? unit->unitId : std::nullopt;
    line.unitName = unit && unit->unitName ? *unit->unitName : QString(QLatin1String(""));
    line.primaryUnitConvert = unit && unit->unitExchange ? *unit->unitExchange : 1.0;
    if (unit && unit->originalPrice) {
        line.productPrice = *unit->originalPrice;
    } else if (unit && unit->price) {
        line.productPrice = *unit->price;
    }
    line.price = itemSpec.price;
    line.number = itemSpec.quantity;
    line.productTaxPrice = lineFactoryTaxPrice(itemSpec.price, product.productTax);
    line.noteProduct = itemSpec.note;

    std::vector<ProductOptionItem> options;
    if (product.productType != 3) {
        options.reserve(itemSpec.options.size());
        for (const ProductOptionItem& option : itemSpec.options) {
            options.push_back(option.clone(line.orderProductLocalId));
        }
    }
    line.options.set(std::move(options));

    Json extra = lineFactoryReadExtra(source);
    if (!line.unitName->isEmpty() && product.units.size() >= 2) {
        extra["display_unit_name"] = true;
    } else {
        extra.erase("display_unit_name");
    }
    if (const auto mark = lineFactoryPromotion(product, session)) {
        lineFactorySetPromotion(line, extra, *mark);
    } else if (const auto type = extra.find("promotion_type");
               type != extra.end() && ParseUtils::getInt(*type) == 10) {
        line.discountId = 0;
        line.promotionDetailId = 0;
        for (const char* key : kLineFactoryPromotionKeys) extra.erase(key);
    }
    if (itemSpec.serviceSubjectData && itemSpec.serviceSubjectData->is_object()) {
        const LineFactorySubjectConfig config = lineFactorySubjectConfig(product);
        extra["service_subject"] =
            Json{{"title", config.title},
                 {"subject_type", config.subjectType},
                 {"values", lineFactorySubjectValues(config, *itemSpec.serviceSubjectData)},
                 {"data", *itemSpec.serviceSubjectData}};
    }
    line.extra = lineFactoryDump(extra);
    if (itemSpec.commissionJson) line.commission = itemSpec.commissionJson;
    if (itemSpec.itemAccountServiceIds) line.itemAccountServiceIds = itemSpec.itemAccountServiceIds;
    if (itemSpec.fromTime) line.fromTime = itemSpec.fromTime;
    if (itemSpec.toTime) line.toTime = itemSpec.toTime;
    if (itemSpec.comboJson) line.combo = itemSpec.comboJson;
    return line;
}

std::vector<CommissionItem> OrderItemFactory::buildCommissionItems(
    const std::vector<CommissionDetail>& rules, const OrderItem& line, const Product& product,
    const OrderTaxSettings& tax, const std::vector<AssignableStaff>& staff, bool skipFallbackForCombo) {
    const std::optional<std::int64_t> unitId = line.unitId ? line.unitId : product.unitId;
    Decimal unitAmount = toDec(line.price) - toDec(line.discountPrice) + toDec(line.surchargePrice);
    if (!tax.notTaxable && tax.typeTaxCalculation == 2 && line.productTaxPercent > 0 &&
        !tax.sellingPriceIncludedTax) {
        unitAmount = unitAmount * (Decimal(1) + toDec(line.productTaxPercent) / Decimal(100));
    }
    const Decimal lineAmount = unitAmount * toDec(line.number);

    std::vector<CommissionItem> items;
    items.reserve(staff.size());
    for (const AssignableStaff& member : staff) {
        const CommissionDetail* rule = nullptr;
        for (const CommissionDetail& candidate : rules) {
            if (candidate.customerSupplierGroupId == member.customerSupplierGroupId) {
                rule = &candidate;
                break;
            }
        }
        const CommissionProduct* entry = nullptr;
        if (rule) {
            std::vector<const CommissionProduct*> candidates;
            for (const CommissionProduct& c : rule->listProduct) {
                if (!rule->appliesToAllProducts() && c.productId != product.productId) continue;
                if (!c.hasValue()) continue;
                if (!rule->appliesToAllProducts() && c.unitId != unitId) continue;
                if (c.productAmount.value_or(0) > line.number) continue;
                candidates.push_back(&c);
            }
            std::stable_sort(candidates.begin(), candidates.end(), [](auto* a, auto* b) {
                return a->productAmount.value_or(0) > b->productAmount.value_or(0);
            });
            if (!candidates.empty()) entry = candidates.front();
        }
        if (!entry && skipFallbackForCombo && product.productType == 5) continue;

        CommissionItem item;
        item.staffId = member.customerSupplierId;
        item.staffName = member.fullName;
        item.staffGroupId = member.customerSupplierGroupId;
        item.productId = product.productId;
        item.productName = product.productName;
        item.productPrice = line.price;
        item.productQuantity = line.number;
        item.partnerFlg = 0;
        if (entry) {
            Decimal amount(0);
            if (entry->commissionPercent.value_or(0) > 0) {
                amount = lineAmount * lineFactoryDec(entry->commissionPercent) / Decimal(100);
            } else if (entry->commissionPrice.value_or(0) > 0) {
                amount = toDec(line.number) * lineFactoryDec(entry->commissionPrice);
            }
            item.productAmount = static_cast<std::int64_t>(entry->productAmount.value_or(0));
            item.commissionMasterId = entry->commissionMasterId.value_or(0);
            item.commissionPercent = entry->commissionPercent.value_or(0);
            item.commissionPrice = amount.toDouble();
            item.afterDiscountFlg = rule->afterDiscountFlg.value_or(0);
            item.applyOrderStatus = rule->applyOrderStatus.value_or(0);
            item.afterPartnerCommissionFlg = rule->afterPartnerCommissionFlg.value_or(0);
        } else {
            item.productAmount = 0;
            item.commissionMasterId = 0;
            item.commissionPercent = 0;
            item.commissionPrice = 0;
            item.afterDiscountFlg = 0;
            item.applyOrderStatus = 0;
            item.afterPartnerCommissionFlg = 0;
        }
        items.push_back(std::move(item));
    }
    return items;
}

OrderItem OrderItemFactory::applyStaffAssignments(const std::vector<CommissionDetail>& rules,
                                                  const OrderItem& source, const Product& product,
                                                  const OrderTaxSettings& tax,
                                                  const std::vector<AssignableStaff>& staff,
                                                  bool skipFallbackForCombo) {
    OrderItem line = source.clone();
    line.id = source.id;
    Json ids = Json::array();
    for (const AssignableStaff& member : staff) {
        ids.push_back(member.customerSupplierId ? Json(*member.customerSupplierId) : Json());
    }
    line.itemAccountServiceIds = lineFactoryDump(ids);
    const std::vector<CommissionItem> items =
        buildCommissionItems(rules, source, product, tax, staff, skipFallbackForCombo);
    line.commission = CommissionItem::listToText(QList<CommissionItem>(items.begin(), items.end()));
    return line;
}

QString OrderItemFactory::addToTimeTreatment(const QDateTime& start, const Unit* unit,
                                             int defaultMinutes) {
    QDateTime end = start;
    if (unit == nullptr) {
        end = start.addSecs(static_cast<qint64>(defaultMinutes) * 60);
    } else {
        const qint64 value = unit->unitValue.value_or(0);
        switch (unit->unitTime.value_or(0)) {
            case 0: end = start.addSecs(value * 60); break;
            case 1: end = start.addSecs(value * 3600); break;
            case 2: end = start.addDays(value); break;
            default: break;
        }
    }
    return end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

double ProductHelper::adjustPrice(bool increase, double basePrice, std::optional<double> amount,
                                  std::optional<double> percent) {
    const Decimal base = toDec(basePrice);
    const Decimal change = percent.value_or(0) > 0 ? lineFactoryDec(percent) * base / Decimal(100)
                                                   : lineFactoryDec(amount);
    return (increase ? base + change : base - change).precise().toDouble();
}

ProductHelper::PricedLine ProductHelper::applyPricingPolicyToOrderItem(
    const CommissionDetail* priceList, const OrderItem& source, bool skip) {
    PricedLine result{source.clone(), false};
    result.line.id = source.id;
    if (skip) return result;
    result.line.options.set(applyPricingPolicyToOptions(priceList, source.options.items()));
    const CommissionProduct* entry = priceListEntry(priceList, source.productId, source.unitId);
    if (!entry) {
        result.line.price = source.productPrice;
        return result;
    }
    result.line.price = priceListAdjust(*priceList, *entry, source.productPrice);
    result.priced = true;
    return result;
}

std::vector<ProductOptionItem> ProductHelper::applyPricingPolicyToOptions(
    const CommissionDetail* priceList, const std::vector<ProductOptionItem>& options) {
    std::vector<ProductOptionItem> repriced = options;
    for (ProductOptionItem& option : repriced) priceListApplyToOption(priceList, option);
    return repriced;
}

std::vector<Product> ProductHelper::applyPricingPolicyToProducts(
    const CommissionDetail* priceList, const std::vector<Product>& products) {
    std::vector<Product> copies;
    copies.reserve(products.size());
    const bool all = priceList && priceList->appliesToAllProducts();
    for (const Product& source : products) {
        if (priceList && priceList->forceProductThroughCommissionFlg == 1 && !all) {
            const bool listed = std::any_of(
                priceList->listProduct.begin(), priceList->listProduct.end(),
                [&](const CommissionProduct& e) { return e.productId == source.productId; });
            if (!listed) continue;
        }
        Product copy = source;
        copy.units.set(source.units.items());
        std::vector<ProductOptionGroup> groups = source.optionGroups.items();
        for (ProductOptionGroup& group : groups) group.products.set(group.products.items());
        copy.optionGroups.set(std::move(groups));

        std::vector<const CommissionProduct*> candidates;
        if (priceList) {
            for (const CommissionProduct& entry : priceList->listProduct) {
                if (all || entry.productId == source.productId) candidates.push_back(&entry);
            }
        }
        if (!candidates.empty()) {
            const CommissionProduct* productEntry = nullptr;
            for (const CommissionProduct* entry : candidates) {
                if (all ? entry->hasValue() : entry->unitId == source.unitId) {
                    productEntry = entry;
                    break;
                }
            }
            if (productEntry) copy.price = priceListAdjust(*priceList, *productEntry, source.productPrice);
            for (UnitProduct& unit : copy.units.edit()) {
                const CommissionProduct* unitEntry = nullptr;
                if (all) {
                    unitEntry = productEntry;
                } else {
                    for (const CommissionProduct* entry : candidates) {
                        if (entry->unitId == unit.unitId) {
                            unitEntry = entry;
                            break;
                        }
                    }
                }
                if (unitEntry) {
                    unit.originalPrice = unit.price;
                    unit.price = priceListAdjust(*priceList, *unitEntry, unit.price.value_or(0));
                }
            }
        }
        for (ProductOptionGroup& group : copy.optionGroups.edit()) {
            for (ProductOptionItem& item : group.products.edit()) priceListApplyToOption(priceList, item);
        }
        copies.push_back(std::move(copy));
    }
    return copies;
}
