#include "common/clock.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/number_format_utils.h"
#include "image/print_image_views.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_text_views.h"
#include "printing/print_template/base_config.h"
#include "printing/print_template/template_manager.h"
#include "resources/s.h"

#include <array>
#include <cmath>

namespace PrintImageViews {
namespace {

using namespace PrintBlocks;
using namespace PrintTextViews;

bool itemBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

PrintTextStyle itemStyle(double size, int weight, Qt::Alignment align = Qt::AlignLeft, bool strike = false) {
    PrintTextStyle style;
    style.size = size;
    style.weight = weight;
    style.align = align;
    style.strike = strike;
    return style;
}

// Texts of the return, gift and service lists: weight 700 on paper, 400 on screen, no further rule.
int itemListWeight(bool forPrinting) { return forPrinting ? 700 : 400; }

PrintBlockPtr itemSeparated(const std::vector<std::vector<PrintBlockPtr>>& entries) {
    std::vector<PrintBlockPtr> blocks;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (const auto& block : entries[i]) blocks.push_back(block);
        if (i + 1 < entries.size()) blocks.push_back(dashedDivider(10));
    }
    return column(std::move(blocks));
}

QString itemCellValue(const QString& value, const ItemData& item, bool oneLine, bool withDisSurTax) {
    if (value.contains(QLatin1String("ITEM_NAME"))) return item.itemName;
    if (value.contains(QLatin1String("ITEM_QUANTITY"))) {
        const double quantity = oneLine ? std::abs(item.itemQuantity) : item.itemQuantity;
        return inputNumber(quantity == 0 ? 0 : quantity);
    }
    if (value.contains(QLatin1String("ITEM_PRICE"))) {
        const double price = oneLine ? std::abs(item.itemPrice) : item.itemPrice;
        return priceNumber(price == 0 ? 0 : price);
    }
    if (value.contains(QLatin1String("ITEM_TOTAL_PRICE"))) {
        double total = withDisSurTax ? item.grandTotal : item.totalPrice;
        if (oneLine && !withDisSurTax) total = std::abs(total);
        return priceNumber(total == 0 ? 0 : total);
    }
    if (value.contains(QLatin1String("UNIT_NAME"))) return item.itemUnitName.value_or(QString());
    return {};
}

int itemNameColumn(const ComponentConfig& config) {
    for (int i = 0; i < config.extendContent.size(); ++i) {
        if (config.extendContent[i].value.contains(QLatin1String("ITEM_NAME"))) return i;
    }
    return -1;
}

double itemNameSize(const ComponentConfig& config) {
    const int name = itemNameColumn(config);
    return name >= 0 ? config.extendContent[name].fontSize : config.fontSize;
}

PrintBlockPtr itemServiceGroup(const ItemData& item, PrintTextStyle heading, PrintTextStyle entry) {
    std::vector<PrintBlockPtr> blocks;
    const QString title = !item.itemName.trimmed().isEmpty() ? item.itemName
                                                              : item.serviceSubjectInfo.title.value_or(QString());
    if (!title.trimmed().isEmpty()) {
        heading.align = Qt::AlignHCenter;
        blocks.push_back(text("**" + title + "**", heading));
    }
    entry.align = Qt::AlignLeft;
    for (const ServiceSubjectValue& value : item.serviceSubjectInfo.values) {
        if (value.value.isEmpty()) continue;
        blocks.push_back(text(value.key.isEmpty() ? value.value : value.key + ": " + value.value, entry));
    }
    return column(std::move(blocks));
}

QString itemHourMinute(const std::optional<QString>& time) {
    const auto parsed = DateTimeUtils::tryParse(time);
    return (parsed ? *parsed : Clock::instance().now()).toString(QStringLiteral("HH:mm"));
}

// ---- Sub-lines under an item -------------------------------------------------------------

QString itemDuration(std::int64_t minutes) {
    const S s = S::current();
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    if (hours == 0) return s.nMinutes(rest);
    if (rest == 0) return s.nHours(hours);
    return s.nHours(hours) + ' ' + s.nMinutes(rest);
}

bool itemShowsToppingPrice(const ComponentConfig& list) {
    for (const ExtendContent& col : list.extendContent) {
        if (col.enabled && (col.value.contains(QLatin1String("ITEM_TOTAL_PRICE")) ||
                               col.value.contains(QLatin1String("ITEM_PRICE")))) {
            return true;
        }
    }
    return false;
}

PrintBlockPtr itemSubLine(ComponentId id, const ItemData& item, const ComponentConfig& config, bool fp,
                          bool showToppingPrice) {
    const bool strike = item.hasCanceled;
    switch (id) {
    case ComponentId::topping: {
        if (item.toppingData.isEmpty()) return nullptr;
        std::vector<PrintBlockPtr> rows;
        NumberFormatOptions quantity;
        quantity.isCurrency = quantity.isReduce = quantity.showUnit = false;
        for (const ToppingData& topping : item.toppingData) {
            const QString label = QString(topping.isProduct ? "- " : "+ ") + topping.name + " x " +
                                  NumberFormatUtils::format(topping.quantity, quantity);
            std::vector<RowCell> cells{RowCell::flexible(
                text(label, itemStyle(config.fontSize, itemWeightFor(config.fontWeight, fp), Qt::AlignLeft, strike)))};
            if (showToppingPrice && topping.totalPrice > 0) {
                PrintTextStyle price = itemStyle(config.fontSizeValue, itemWeightFor(config.fontWeightValue, fp),
                                                 Qt::AlignRight, strike);
                price.shrinkWrap = true;
                cells.push_back(RowCell::natural(text(priceNumber(topping.totalPrice), price)));
            }
            rows.push_back(row(std::move(cells), RowStyle{10, RowAlign::baseline, false}));
        }
        return column(std::move(rows));
    }
    case ComponentId::itemNote: {
        if (itemBlank(item.note)) return nullptr;
        PrintTextStyle style = itemStyle(15, fp ? itemBolderFontWeight(400) : 400, Qt::AlignLeft, strike);
        style.italic = true;
        return text(*item.note, style);
    }
    case ComponentId::taxItem: {
        if (item.taxPrice == 0) return nullptr;
        const QString pct = NumberFormatUtils::formatPercent(item.taxPercent, 100);
        const QString amount = money(std::abs(item.taxPrice));
        if (config.totalItemWithDisSurTax) return singleText(config.title + " (" + pct + ") " + amount, config, fp);
        return dualText(config.title + " (" + pct + ")", "+" + amount, config, fp, strike);
    }
    case ComponentId::discountItem:
    case ComponentId::surchargeItem: {
        const bool discount = id == ComponentId::discountItem;
        const double amount = discount ? item.discountPrice : item.surchargePrice;
        if (amount == 0) return nullptr;
        const auto& reason = discount ? item.discountReason : item.surchargeReason;
        const double pct = discount ? item.discountPercent : item.surchargePercent;
        QString label = "+ " + reason.value_or(QString());
        if (pct > 0) label += " (" + NumberFormatUtils::formatPercent(pct, 100) + ")";
        const QString text = money(std::abs(amount));
        if (config.totalItemWithDisSurTax) return singleText(label + " " + text, config, fp);
        return dualText(label, (discount ? "-" : "+") + text, config, fp, strike);
    }
    case ComponentId::timeServiceInfo: {
        if (!item.timeServiceInfo || item.hasCanceled) return nullptr;
        std::vector<PrintBlockPtr> bands{spacer(8)};
        bool first = true;
        for (const BreakdownItem& band : item.timeServiceInfo->breakdown) {
            if (!first) bands.push_back(spacer(8));
            first = false;
            bands.push_back(text(band.startTime.toString(QStringLiteral("HH:mm")) + " ~ " +
                                     band.endTime.toString(QStringLiteral("HH:mm")) + " : " +
                                     itemDuration(band.durationMinutes),
                                 itemStyle(16, 400)));
            PrintTextStyle rate = itemStyle(15, 400);
            rate.italic = true;
            QString rateText = band.name + " - " + money(band.rate);
            if (!band.isOpenDoorPrice) rateText += "/" + item.itemUnitName.value_or(QString());
            bands.push_back(text(rateText, rate));
        }
        bands.push_back(spacer(8));
        return column(std::move(bands));
    }
    case ComponentId::extendStaffService: {
        if (item.productType != 2) return nullptr;
        const QString start = itemHourMinute(item.timeStart);
        const QString end = itemHourMinute(item.timeEnd);
        const QString line = itemBlank(item.staffSvName)
                                 ? start + " - " + end
                                 : S::current().staff() + ": " + *item.staffSvName + " - (" + start + " - " + end + ")";
        return singleText(line, config, fp);
    }
    default: return nullptr;
    }
}

enum class SubLineForm { list, kitchen, returned };

std::vector<PrintBlockPtr> itemSubLines(const ItemData& item, TypePrint type, const ConfigMap& configs,
                                        bool showToppingPrice, SubLineForm form, bool fp) {
    std::vector<PrintBlockPtr> lines;
    const double gap = form == SubLineForm::returned ? 0 : 2;
    const auto add = [&](PrintBlockPtr block) {
        if (gap > 0) lines.push_back(spacer(gap));
        lines.push_back(std::move(block));
    };
    if (form == SubLineForm::list && !itemBlank(item.giftPromotionName)) {
        add(text(*item.giftPromotionName, itemStyle(15, fp ? itemBolderFontWeight(400) : 400, Qt::AlignLeft,
                                                    item.hasCanceled)));
    }
    for (ComponentId id : TemplateManager::getLayoutItems(type, &configs)) {
        const ComponentConfig* config = configs.find(id);
        if (config == nullptr || !config->enabled) continue;
        if (PrintBlockPtr block = itemSubLine(id, item, *config, fp, showToppingPrice)) add(std::move(block));
    }
    return lines;
}

// The proportions of a list component laid against its columns.
std::vector<int> itemFlexes(ComponentId id) { return BaseConfig::flexByConfig(id); }

// Cells of one item row (or the title row): alignment by position, widths by proportion.
PrintBlockPtr itemCellsRow(const std::vector<std::pair<PrintBlockPtr, double>>& cells, double gap) {
    std::vector<RowCell> row;
    for (const auto& [block, flex] : cells) row.push_back(RowCell::flexible(block, flex));
    return PrintBlocks::row(std::move(row), RowStyle{gap, RowAlign::baseline, false});
}

// The three cells of the return, gift and service lists: start, centre and end, in one size and weight.
PrintBlockPtr itemThreeCells(const QString& a, const QString& b, const QString& c, double size, int weight,
                             std::array<double, 3> flexes) {
    return itemCellsRow({{text(a, itemStyle(size, weight, Qt::AlignLeft)), flexes[0]},
                         {text(b, itemStyle(size, weight, Qt::AlignHCenter)), flexes[1]},
                         {text(c, itemStyle(size, weight, Qt::AlignRight)), flexes[2]}},
                        0);
}

PrintBlockPtr itemEntries(const QList<ItemData>& items, const std::function<std::vector<PrintBlockPtr>(const ItemData&)>& entry) {
    std::vector<std::vector<PrintBlockPtr>> entries;
    for (const ItemData& item : items) entries.push_back(entry(item));
    return itemSeparated(entries);
}

}  // namespace

PrintBlockPtr itemTitle(const ComponentConfig& config, bool fp) {
    QList<ExtendContent> columns = config.extendContent;
    const std::vector<int> flexes = itemFlexes(config.component);
    if (std::size_t(columns.size()) > flexes.size()) columns.removeFirst();
    int start = -1;
    for (std::size_t i = 0; i < flexes.size(); ++i) {
        if (flexes[i] != -1) {
            start = int(i);
            break;
        }
    }
    std::vector<std::pair<PrintBlockPtr, double>> cells;
    const std::size_t n = std::min(std::size_t(columns.size()), flexes.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ExtendContent& col = columns[int(i)];
        if (!col.enabled || flexes[i] == -1) continue;
        cells.emplace_back(text(col.title, itemStyle(col.fontSize, weightFor(col.fontWeight, fp),
                                                        int(i) == start ? Qt::AlignLeft : Qt::AlignRight)),
                           flexes[i]);
    }
    return itemCellsRow(cells, 0);
}

PrintBlockPtr itemTwoLine(const PrintData& data, const ComponentConfig& config, const ConfigMap& configs,
                          bool fp) {
    const double nameSize = itemNameSize(config);
    const int nameColumn = itemNameColumn(config);
    const std::vector<int> flexes = itemFlexes(config.component);
    const bool showPrice = itemShowsToppingPrice(config);
    return itemEntries(data.items, [&](const ItemData& item) {
        std::vector<PrintBlockPtr> blocks;
        if (item.isCategoryItem) {
            blocks.push_back(text(item.itemName, itemStyle(nameSize, 700)));
        } else if (item.isServiceSubjectGroupItem) {
            blocks.push_back(itemServiceGroup(item, itemStyle(nameSize, 700),
                                              itemStyle(nameSize, fp ? itemBolderFontWeight(400) : 400)));
        } else {
            const PFontWeight nameWeight =
                nameColumn >= 0 ? config.extendContent[nameColumn].fontWeight : config.fontWeight;
            blocks.push_back(text(item.itemName, itemStyle(nameSize, itemWeightFor(nameWeight, fp),
                                                           Qt::AlignLeft, item.hasCanceled)));
            int start = -1;
            for (std::size_t i = 0; i < flexes.size(); ++i) {
                if (flexes[i] != -1) {
                    start = int(i);
                    break;
                }
            }
            std::vector<std::pair<PrintBlockPtr, double>> cells;
            const std::size_t n = std::min(std::size_t(config.extendContent.size()), flexes.size());
            for (std::size_t i = 0; i < n; ++i) {
                const ExtendContent& col = config.extendContent[int(i)];
                if (!col.enabled || flexes[i] == -1) continue;
                const Qt::Alignment align = int(i) == start ? Qt::AlignLeft : Qt::AlignRight;
                const PrintTextStyle style =
                    itemStyle(col.fontSize, itemWeightFor(col.fontWeight, fp), align, item.hasCanceled);
                const QString value = itemCellValue(col.value, item, false, config.totalItemWithDisSurTax);
                PrintBlockPtr cell;
                if (col.value.contains(QLatin1String("ITEM_PRICE")) && item.productPrice > 0) {
                    PrintTextStyle regular = itemStyle(15, 400, Qt::AlignLeft, true);
                    regular.shrinkWrap = true;
                    PrintTextStyle current = style;
                    current.shrinkWrap = true;
                    cell = row({RowCell::natural(text(priceNumber(item.productPrice), regular)),
                                RowCell::natural(text(QStringLiteral(" ") + value, current))},
                               RowStyle{0, RowAlign::baseline, false});
                    cell = row({RowCell::flexible(cell, 1, align == Qt::AlignLeft ? CrossAlign::start : CrossAlign::end)});
                } else {
                    cell = text(value, style);
                }
                cells.emplace_back(cell, flexes[i]);
            }
            blocks.push_back(itemCellsRow(cells, 5));
        }
        for (auto& line : itemSubLines(item, data.typePrint, configs, showPrice, SubLineForm::list, fp)) {
            blocks.push_back(std::move(line));
        }
        return blocks;
    });
}

PrintBlockPtr itemOneLine(const PrintData& data, const ComponentConfig& config, const ConfigMap& configs,
                          bool fp) {
    const double nameSize = itemNameSize(config);
    const std::vector<int> flexes = itemFlexes(config.component);
    const bool showPrice = itemShowsToppingPrice(config);
    const auto entry = [&](const ItemData& item) {
        std::vector<PrintBlockPtr> blocks;
        if (item.isCategoryItem) {
            blocks.push_back(text(item.itemName, itemStyle(nameSize, 700)));
        } else if (item.isServiceSubjectGroupItem) {
            blocks.push_back(itemServiceGroup(item, itemStyle(nameSize, 700),
                                              itemStyle(nameSize, fp ? itemBolderFontWeight(400) : 400)));
        } else {
            std::vector<std::pair<PrintBlockPtr, double>> cells;
            for (int i = 0; i < config.extendContent.size(); ++i) {
                const ExtendContent& col = config.extendContent[i];
                if (!col.enabled) continue;
                const Qt::Alignment align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
                const PrintTextStyle style =
                    itemStyle(col.fontSize, itemWeightFor(col.fontWeight, fp), align, item.hasCanceled);
                const QString value = itemCellValue(col.value, item, true, config.totalItemWithDisSurTax);
                PrintBlockPtr cell = text(value, style);
                if (col.value.contains(QLatin1String("ITEM_PRICE")) && item.productPrice > 0) {
                    cell = column({cell, text(priceNumber(item.productPrice), itemStyle(15, 400, Qt::AlignRight, true))});
                }
                cells.emplace_back(cell, std::size_t(i) < flexes.size() ? flexes[std::size_t(i)] : 1);
            }
            blocks.push_back(itemCellsRow(cells, 5));
        }
        for (auto& line : itemSubLines(item, data.typePrint, configs, showPrice, SubLineForm::list, fp)) {
            blocks.push_back(std::move(line));
        }
        return blocks;
    };
    if (data.typePrint != TypePrint::returnOrder) return itemEntries(data.items, entry);
    QList<ItemData> kept;
    QList<ItemData> returned;
    for (const ItemData& item : data.items) {
        if (item.returnFlag == 0) kept << item;
        else if (item.returnFlag == 1) returned << item;
    }
    return column({itemEntries(kept, entry),
                   text(S::current().returnOrder1(), itemStyle(17, 700)), divider(0, 16),
                   itemEntries(returned, entry)});
}

PrintBlockPtr kitchenItemTable(const PrintData& data, const ComponentConfig& given, bool fp) {
    ConfigMap single;
    single.put(given);
    const ConfigMap normalised = TemplateManager::normalizeConfigs(data.typePrint, single);
    const ComponentConfig* found = normalised.find(given.component);
    const ComponentConfig config = found ? *found : given;
    const ConfigMap subConfigs = TemplateManager::getConfig(data.typePrint);
    const bool showPrice = itemShowsToppingPrice(config);
    const std::vector<int> flexes = itemFlexes(ComponentId::kitchenItemTable);

    std::vector<int> enabled;
    for (int i = 0; i < config.extendContent.size(); ++i) {
        if (config.extendContent[i].enabled) enabled.push_back(i);
    }
    std::vector<double> widths;
    for (int i : enabled) widths.push_back(std::size_t(i) < flexes.size() ? flexes[std::size_t(i)] : 1);

    std::vector<std::vector<PrintBlockPtr>> rows;
    std::vector<PrintBlockPtr> header;
    for (int i : enabled) {
        const ExtendContent& col = config.extendContent[i];
        header.push_back(text(col.title, itemStyle(col.fontSize, weightFor(col.fontWeight, fp),
                                                      i == 0 ? Qt::AlignLeft : Qt::AlignRight)));
    }
    rows.push_back(std::move(header));
    for (const ItemData& item : data.items) {
        std::vector<PrintBlockPtr> cells;
        if (item.isCategoryItem) {
            const double size = config.extendContent.isEmpty() ? config.fontSize : config.extendContent[0].fontSize;
            cells.push_back(text(item.itemName, itemStyle(size, 700)));
            for (std::size_t i = 1; i < enabled.size(); ++i) cells.push_back(empty());
            rows.push_back(std::move(cells));
            continue;
        }
        for (std::size_t k = 0; k < enabled.size(); ++k) {
            const ExtendContent& col = config.extendContent[enabled[k]];
            QString value = itemCellValue(col.value, item, false, false);
            if (col.value.contains(QLatin1String("ITEM_NAME")) && !itemBlank(item.itemUnitName)) {
                value.replace("(" + *item.itemUnitName + ")", QStringLiteral(" "));
            }
            const PrintTextStyle style = itemStyle(col.fontSize, itemWeightFor(col.fontWeight, fp),
                                                   k == 0 ? Qt::AlignLeft : Qt::AlignRight, item.hasCanceled);
            if (k == 0) {
                std::vector<PrintBlockPtr> stack{text(value, style)};
                for (auto& line : itemSubLines(item, data.typePrint, subConfigs, showPrice, SubLineForm::kitchen, fp)) {
                    stack.push_back(std::move(line));
                }
                cells.push_back(column(std::move(stack)));
            } else {
                cells.push_back(text(value, style));
            }
        }
        rows.push_back(std::move(cells));
    }
    return padding(table(std::move(rows), std::move(widths), 1, 4), 0, 4, 0, 4);
}

PrintBlockPtr returnItemTitle(bool fp) {
    const S s = S::current();
    const int w = itemListWeight(fp);
    return itemThreeCells(s.called(), s.returned(), s.remaining(), 16, w, {1, 1, 1});
}

PrintBlockPtr returnItem(const PrintData& data, bool fp) {
    const int w = itemListWeight(fp);
    const ConfigMap configs = TemplateManager::getConfig(TypePrint::returnItem);
    return itemEntries(data.items, [&](const ItemData& item) {
        const double ordered = item.originalQuantity.value_or(0);
        const double rest = item.originalQuantity.value_or(1) - item.itemQuantity;
        std::vector<PrintBlockPtr> blocks{
            text(item.itemName, itemStyle(16, w)),
            itemThreeCells(plainNumber(ordered), plainNumber(item.itemQuantity), plainNumber(rest), 16, w, {1, 1, 1})};
        for (auto& line : itemSubLines(item, TypePrint::returnItem, configs, false, SubLineForm::returned, fp)) {
            blocks.push_back(std::move(line));
        }
        return blocks;
    });
}

PrintBlockPtr giftExchangeItemTitle(bool fp) {
    const S s = S::current();
    const int w = itemListWeight(fp);
    return itemThreeCells(s.name(), s.sl(), s.point(), 16, w, {6, 2, 2});
}

PrintBlockPtr giftExchangeItem(const PrintData& data, bool fp) {
    const int w = itemListWeight(fp);
    return itemEntries(data.items, [&](const ItemData& item) -> std::vector<PrintBlockPtr> {
        if (item.isCategoryItem) {
            PrintTextStyle heading = itemStyle(16, 700);
            heading.maxLines = 3;
            return {text(item.itemName, heading)};
        }
        if (item.isServiceSubjectGroupItem) return {itemServiceGroup(item, itemStyle(16, 700), itemStyle(16, w))};
        return {itemThreeCells(item.itemName, plainNumber(item.itemQuantity),
                               plainNumber(item.itemQuantity * item.point), 16, w, {6, 2, 2})};
    });
}

PrintBlockPtr serviceItemTitle(const ComponentConfig& config, bool fp) {
    const S s = S::current();
    const int w = itemListWeight(fp);
    const auto& columns = config.extendContent;
    const QString first = columns.isEmpty() ? s.service() : columns[0].title;
    const QString second = columns.size() >= 2 ? columns[1].title : s.sl();
    const QString third = columns.size() >= 3 ? columns[2].title : s.staff();
    return itemThreeCells(first, second, third, config.fontSize, w, {5, 2, 3});
}

PrintBlockPtr serviceItem(const PrintData& data, bool fp) {
    const int w = itemListWeight(fp);
    return itemEntries(data.items, [&](const ItemData& item) -> std::vector<PrintBlockPtr> {
        PrintTextStyle name = itemStyle(16, w);
        name.maxLines = 3;
        if (item.isCategoryItem) {
            name.weight = 700;
            return {text(item.itemName, name)};
        }
        if (item.isServiceSubjectGroupItem) return {itemServiceGroup(item, itemStyle(16, 700), itemStyle(16, w))};
        PrintBlockPtr first = column({text(item.itemName, name),
                                      text("(" + itemHourMinute(item.timeStart) + " - " + itemHourMinute(item.timeEnd) + ")",
                                           itemStyle(16, w))});
        return {itemCellsRow({{first, 5},
                              {text(plainNumber(item.itemQuantity), itemStyle(16, w, Qt::AlignHCenter)), 2},
                              {text(item.staffSvName.value_or(QString()), itemStyle(16, w, Qt::AlignRight)), 3}},
                             0)};
    });
}

PrintBlockPtr tipItem(const QString& title, const ComponentConfig& config, bool fp) {
    if (title.trimmed().isEmpty()) return empty();
    BoxStyle handwriting;
    handwriting.width = 120;
    handwriting.height = 35;
    handwriting.border = 1.5;
    RowStyle style;
    style.align = RowAlign::center;
    return row({RowCell::flexible(text(title, itemStyle(config.fontSize, weightFor(config.fontWeight, fp),
                                                         alignment(config.align)))),
                RowCell::fixed(box(nullptr, handwriting), 120)},
               style);
}

}  // namespace PrintImageViews
