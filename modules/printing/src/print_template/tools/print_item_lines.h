#pragma once

#include <QList>
#include <QString>
#include <utility>
#include <vector>

#include "printing/model/item_data.h"
#include "printing/model/print_data.h"

struct Order;
struct OrderItem;

// The operations of createPrintData on single lines. They work only on copies: every order line
// they change is a clone, so the stored order is never altered.
namespace PrintItemLines {

// Kitchen presentation of combos and packs.
std::vector<OrderItem> hideComboDetails(const std::vector<OrderItem>& lines);
std::vector<OrderItem> processParentItemsWithDetails(const std::vector<OrderItem>& lines,
                                                     bool hasPromotionCombo);
std::vector<OrderItem> processChildItemsIndividually(const std::vector<OrderItem>& lines);
// Bills: children never print as lines; promotion combos carry their parts as options.
std::vector<OrderItem> foldChildrenForBill(const std::vector<OrderItem>& lines,
                                           bool hasPromotionCombo, bool hasServicePack,
                                           bool printDetailComboPayment);

// The line's toppings and the sum of their totals.
std::pair<QList<ToppingData>, double> getToppingData(const OrderItem& line);
void getListToppingDuplicate(QList<ToppingData>& toppings, bool cancelItem, double quantity);
QList<PrinterEnum> getPrintPlaces(const OrderItem& line);
bool canMerge(const QList<ToppingData>& a, const QList<ToppingData>& b, bool printSameItems);
bool canMergeServiceSubjectInfo(const ServiceSubjectInfo& a, const ServiceSubjectInfo& b);
bool shouldGroupServiceSubject(TypePrint type);
QString serviceSubjectKey(const ServiceSubjectInfo& info);
QList<ItemData> groupItemsByServiceSubject(const QList<ItemData>& items);

PrintData createPrintDataForReturnItems(const Order& order, const QString& staffName,
                                        const QDateTime& now);

}  // namespace PrintItemLines
