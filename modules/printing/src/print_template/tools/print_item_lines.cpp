#include "print_template/tools/print_item_lines.h"

#include <QHash>
#include <map>

#include "data/entities/order/order.h"
#include "data/entities/order/order_item_attributes.h"

namespace Attr = OrderItemAttributeExt;

namespace {

bool itemLinesIsCombo(const OrderItem& line) {
    return line.productType.value_or(0) == 5;
}

bool itemLinesIsPackOrCombo(const OrderItem& line) {
    const std::int64_t type = line.productType.value_or(0);
    return type == 3 || type == 5;
}

bool itemLinesIsLiveChildOf(const OrderItem& child, const OrderItem& parent) {
    const std::int64_t status = child.status.value_or(0);
    return child.orderProductParentId.value_or(QString()) == parent.orderProductLocalId &&
           status != 5 && status != 8;
}

// The option that stands for a child product inside its parent's option list.
ProductOptionItem itemLinesChildOption(const OrderItem& child, bool withUnitName) {
    ProductOptionItem option;
    const QString unit = child.unitName.value_or(QString());
    option.name = unit.trimmed().isEmpty() ? child.productName
                                           : unit + QStringLiteral(" - ") + child.productName;
    option.quantity = child.number;
    option.price = child.price;
    option.productId = child.productId;
    option.isUpsize = false;
    option.isProduct = true;
    if (withUnitName) option.unitName = child.unitName;
    return option;
}

ProductOptionItem itemLinesCopiedOption(const ProductOptionItem& source) {
    ProductOptionItem option;
    option.name = source.name;
    option.quantity = source.quantity;
    option.price = source.price;
    option.productId = source.productId;
    option.code = source.code;
    option.isUpsize = false;
    option.isProduct = false;
    return option;
}

std::vector<ProductOptionItem> itemLinesPartsOf(const OrderItem& parent,
                                                const std::vector<OrderItem>& lines,
                                                bool billForm) {
    std::vector<ProductOptionItem> options;
    for (const OrderItem& child : lines) {
        if (!itemLinesIsLiveChildOf(child, parent)) continue;
        if (billForm) {
            ProductOptionItem self;
            self.name = child.productName;
            self.quantity = child.number;
            self.price = child.price;
            self.productId = child.productId;
            self.unitName = child.unitName;
            self.isUpsize = false;
            self.isProduct = true;
            options.push_back(self);
        } else {
            options.push_back(itemLinesChildOption(child, false));
        }
        for (const ProductOptionItem& own : child.options.items()) {
            options.push_back(itemLinesCopiedOption(own));
        }
    }
    return options;
}

}  // namespace

std::vector<OrderItem> PrintItemLines::hideComboDetails(const std::vector<OrderItem>& lines) {
    std::vector<OrderItem> out;
    for (const OrderItem& line : lines) {
        if (!Attr::isParent(line)) continue;
        OrderItem copy = line.clone();
        if (itemLinesIsCombo(copy)) copy.options.set({});
        out.push_back(std::move(copy));
    }
    return out;
}

std::vector<OrderItem> PrintItemLines::processParentItemsWithDetails(
    const std::vector<OrderItem>& lines, bool hasPromotionCombo) {
    std::vector<OrderItem> out;
    for (const OrderItem& line : lines) {
        if (!Attr::isParent(line)) continue;
        OrderItem copy = line.clone();
        if (hasPromotionCombo && Attr::promotionType(copy) == 8) {
            copy.options.set(itemLinesPartsOf(line, lines, false));
        }
        out.push_back(std::move(copy));
    }
    return out;
}

std::vector<OrderItem> PrintItemLines::processChildItemsIndividually(
    const std::vector<OrderItem>& lines) {
    QHash<QString, const OrderItem*> parents;
    for (const OrderItem& line : lines) {
        if (itemLinesIsPackOrCombo(line)) parents.insert(line.orderProductLocalId, &line);
    }
    std::vector<OrderItem> out;
    for (const OrderItem& line : lines) {
        if (itemLinesIsPackOrCombo(line)) continue;
        OrderItem copy = line.clone();
        const OrderItem* parent = Attr::isChild(line)
                                      ? parents.value(line.orderProductParentId.value_or(QString()))
                                      : nullptr;
        if (parent != nullptr) {
            std::vector<ProductOptionItem> options;
            if (Attr::promotionType(*parent) == 8) {
                options.push_back(itemLinesChildOption(line, false));
                for (const ProductOptionItem& own : line.options.items()) {
                    options.push_back(itemLinesCopiedOption(own));
                }
            } else {
                options.push_back(itemLinesChildOption(line, true));
            }
            copy.options.set(std::move(options));
            copy.productName = parent->productName;
            copy.orderProductParentId = QString();
        }
        out.push_back(std::move(copy));
    }
    return out;
}

std::vector<OrderItem> PrintItemLines::foldChildrenForBill(const std::vector<OrderItem>& lines,
                                                           bool hasPromotionCombo,
                                                           bool hasServicePack,
                                                           bool printDetailComboPayment) {
    std::vector<OrderItem> out;
    for (const OrderItem& line : lines) {
        if (!Attr::isParent(line)) continue;
        OrderItem copy = line.clone();
        if (hasPromotionCombo && Attr::promotionType(copy) == 8) {
            copy.options.set(itemLinesPartsOf(line, lines, true));
        }
        if (!printDetailComboPayment) {
            if (itemLinesIsCombo(copy)) copy.options.set({});
        } else if (hasServicePack && copy.productType.value_or(0) == 3) {
            std::vector<ProductOptionItem> pack = Attr::servicePackOptions(copy);
            if (!pack.empty()) copy.options.set(std::move(pack));
        }
        out.push_back(std::move(copy));
    }
    return out;
}

std::pair<QList<ToppingData>, double> PrintItemLines::getToppingData(const OrderItem& line) {
    QList<ToppingData> toppings;
    double sum = 0;
    for (const ProductOptionItem& option : line.options.items()) {
        ToppingData topping;
        topping.name = option.name;
        const QString unit = option.unitName.value_or(QString());
        if (itemLinesIsCombo(line) && !unit.trimmed().isEmpty()) {
            topping.name += QStringLiteral(" (") + unit + QStringLiteral(")");
        }
        topping.quantity = option.quantity;
        topping.price = option.price;
        topping.totalPrice = option.quantity * option.price * line.number;
        topping.isProduct = option.isProduct.value_or(false);
        topping.code = option.code.value_or(QString());
        sum += topping.totalPrice;
        toppings.push_back(topping);
    }
    return {toppings, sum};
}

void PrintItemLines::getListToppingDuplicate(QList<ToppingData>& toppings, bool cancelItem,
                                             double quantity) {
    for (ToppingData& topping : toppings) {
        topping.totalPrice = cancelItem ? 0 : topping.quantity * topping.price * quantity;
    }
}

QList<PrinterEnum> PrintItemLines::getPrintPlaces(const OrderItem& line) {
    QList<PrinterEnum> printers;
    const QString places = line.printPlaces.value_or(QString());
    if (places.trimmed().isEmpty()) return printers;
    for (QChar c : places) {
        // Anything but a digit names no slot and is skipped.
        const int id = c.digitValue();
        if (id < 0 || id >= int(printer_enum::kValues.size())) continue;
        const PrinterEnum slot = printer_enum::kValues[std::size_t(id)];
        if (slot != PrinterEnum::defaultPrinter) printers.push_back(slot);
    }
    return printers;
}

bool PrintItemLines::canMerge(const QList<ToppingData>& a, const QList<ToppingData>& b,
                              bool printSameItems) {
    return printSameItems && a == b;
}

bool PrintItemLines::canMergeServiceSubjectInfo(const ServiceSubjectInfo& a,
                                                const ServiceSubjectInfo& b) {
    return a.title == b.title && a.values == b.values;
}

bool PrintItemLines::shouldGroupServiceSubject(TypePrint type) {
    return type == TypePrint::payment || type == TypePrint::provisional ||
           type == TypePrint::serviceTicket;
}

QString PrintItemLines::serviceSubjectKey(const ServiceSubjectInfo& info) {
    QStringList entries;
    for (const ServiceSubjectValue& value : info.values) {
        entries.push_back(value.key + QLatin1Char(':') + value.value);
    }
    return info.title.value_or(QString()) + QLatin1Char('|') +
           info.subjectType.value_or(QString()) + QLatin1Char('|') + entries.join(QLatin1Char('|'));
}

QList<ItemData> PrintItemLines::groupItemsByServiceSubject(const QList<ItemData>& items) {
    struct Group {
        ServiceSubjectInfo info;
        QList<ItemData> items;
    };
    struct Position {
        const ItemData* line = nullptr;
        QString key;
    };
    QList<Position> positions;
    QHash<QString, Group> groups;
    for (const ItemData& item : items) {
        if (item.isCategoryItem || item.isServiceSubjectGroupItem ||
            !item.serviceSubjectInfo.isNotEmpty()) {
            positions.push_back({&item, {}});
            continue;
        }
        const QString key = serviceSubjectKey(item.serviceSubjectInfo);
        auto it = groups.find(key);
        if (it == groups.end()) {
            positions.push_back({nullptr, key});
            it = groups.insert(key, Group{item.serviceSubjectInfo, {}});
        }
        it->items.push_back(item.copyWith({.serviceSubjectInfo = ServiceSubjectInfo()}));
    }
    QList<ItemData> out;
    for (const Position& position : positions) {
        if (position.line != nullptr) {
            out.push_back(*position.line);
            continue;
        }
        const Group& group = groups[position.key];
        ItemData header(group.info.title.value_or(QString()));
        header.isServiceSubjectGroupItem = true;
        header.serviceSubjectInfo = group.info;
        out.push_back(header);
        out += group.items;
    }
    return out;
}

PrintData PrintItemLines::createPrintDataForReturnItems(const Order& order,
                                                        const QString& staffName,
                                                        const QDateTime& now) {
    PrintData data(TypePrint::returnItem);
    for (const OrderItem& line : order.orderItems.items()) {
        if (!Attr::isParent(line)) continue;
        ItemData item(line.productName);
        item.itemQuantity = line.number;
        item.originalQuantity = line.originalNumber;
        item.printPlaces = getPrintPlaces(line);
        item.toppingData = getToppingData(line).first;
        item.serviceSubjectInfo = Attr::serviceSubjectInfo(line);
        data.items.push_back(item);
    }
    data.timePrinted = now.toString(QStringLiteral("dd-MM HH:mm"));
    data.staffName = staffName;
    QStringList place;
    for (const std::optional<QString>& part : {order.areaName, order.tableName}) {
        if (part && !part->isEmpty()) place.push_back(*part);
    }
    data.placeName = place.join(QStringLiteral(" - "));
    data.orderCode = order.code;
    return data;
}
