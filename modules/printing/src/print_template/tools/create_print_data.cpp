#include "printing/print_template/tools/create_print_data.h"

#include <QSet>
#include <algorithm>
#include <map>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/session/user_manager.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/local_ids.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/app_preferences.h"
#include "data/entities/order/commission_item.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/order/payment_method_dto.h"
#include "data/entities/order/tip_info.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/staff/staff.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "domain/order_engine/e_invoice_issue.h"
#include "domain/order_engine/hourly_pricing.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_recalculation.h"
#include "domain/setting_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "domain/staff_use_case.h"
#include "print_template/tools/print_item_lines.h"
#include "printing/model/delivery_model.h"
#include "printing/print_template/tools/shop_options_cache.h"

namespace Attr = OrderItemAttributeExt;

namespace {

bool printDataIsKitchen(TypePrint t) {
    return t == TypePrint::kitchen || t == TypePrint::onlyKitchenNotStamp ||
           t == TypePrint::checkingKitchen;
}
bool printDataIsComboDetail(TypePrint t) {
    return printDataIsKitchen(t) || t == TypePrint::foodTicket;
}
bool printDataIsStampedKitchen(TypePrint t) {
    return t == TypePrint::kitchen || t == TypePrint::onlyKitchenNotStamp;
}
bool printDataIsCancel(TypePrint t) {
    return t == TypePrint::cancelBill || t == TypePrint::cancelItem;
}

QString printDataText(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// Line amounts are cleaned to 10 decimal places, so sums of binary fractions print as the
// decimals the staff entered.
double printDataClean(double value) {
    return QString::number(value, 'f', 10).toDouble();
}

// What the line loop adds up while it builds the lines.
struct PrintLineSums {
    double discount = 0;
    double surcharge = 0;
    double quantity = 0;
    double cancelled = 0;
};

// One order line as the loop sees it: the values the merge test compares.
struct PrintLineFacts {
    QString name;
    double unitPrice = 0;
    double lineAmount = 0;
    double lineDiscount = 0;
    double lineSurcharge = 0;
    double lineTax = 0;
    QString note;
    QList<ToppingData> toppings;
    bool cancelled = false;
    std::optional<QString> giftName;
    QString staffText;
    ServiceSubjectInfo subject;
};

QString printDataStaffText(const OrderItem& line, const PrintDataEnvironment& env) {
    QList<CommissionItem> commissions = CommissionItem::listFromText(line.commission);
    const QString idText = line.itemAccountServiceIds.value_or(QString()).trimmed();
    const QList<std::int64_t> ids =
        idText.isEmpty() ? QList<std::int64_t>()
                         : ParseUtils::getPrimitiveList<std::int64_t>(Json(idText.toStdString()))
                               .value_or(QList<std::int64_t>());
    if (commissions.size() < ids.size() && env.staffBySupplierIds) {
        QSet<std::int64_t> named;
        for (const CommissionItem& item : commissions) {
            if (item.staffId) named.insert(*item.staffId);
        }
        QList<std::int64_t> missing;
        for (std::int64_t id : ids) {
            if (!named.contains(id)) missing.push_back(id);
        }
        if (!missing.isEmpty()) {
            for (const Staff& staff : env.staffBySupplierIds(missing)) {
                CommissionItem added;
                added.staffId = staff.customerSupplierId;
                added.staffName = staff.fullName;
                commissions.push_back(added);
            }
        }
    }
    QStringList names;
    for (const CommissionItem& item : commissions) names.push_back(printDataText(item.staffName));
    return names.join(QStringLiteral(", "));
}

bool printDataAccepts(const ItemData& l, const OrderItem& o, const PrintLineFacts& f,
                      bool printSameItems) {
    return l.productId == o.productId && l.itemPrice == f.unitPrice &&
           l.discountPrice / l.itemQuantity == f.lineDiscount / o.number &&
           l.surchargePrice / l.itemQuantity == f.lineSurcharge / o.number &&
           l.taxPrice / l.itemQuantity == f.lineTax / o.number && l.note == f.note &&
           l.unitId == o.unitId &&
           PrintItemLines::canMerge(l.toppingData, f.toppings, printSameItems) &&
           l.productId.value_or(0) != 0 && l.hasCanceled == f.cancelled && l.itemName == f.name &&
           l.giftPromotionName == f.giftName && l.staffSvName == f.staffText &&
           PrintItemLines::canMergeServiceSubjectInfo(l.serviceSubjectInfo, f.subject) &&
           o.productType.value_or(0) != 10;
}

std::vector<OrderItem> printDataSortedLines(std::vector<OrderItem> lines, const QDateTime& now) {
    std::vector<std::pair<qint64, OrderItem>> keyed;
    keyed.reserve(lines.size());
    for (OrderItem& line : lines) {
        const std::optional<QDateTime> at = DateTimeUtils::tryParse(line.regdateLocal);
        keyed.emplace_back((at ? *at : now).toMSecsSinceEpoch(), std::move(line));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OrderItem> out;
    out.reserve(keyed.size());
    for (auto& entry : keyed) out.push_back(std::move(entry.second));
    return out;
}

QList<ItemData> printDataCategoryGroups(const QList<ItemData>& items, TypePrint type) {
    std::map<QString, QList<ItemData>> groups;  // ascending text order of the names
    for (const ItemData& item : items) {
        groups[printDataText(item.orderProductCategoryName)].push_back(item);
    }
    QList<ItemData> out;
    int k = 1;
    for (const auto& [name, group] : groups) {
        out.push_back(ItemData::category(QString::number(k++) + QStringLiteral(". ") + name));
        out += PrintItemLines::shouldGroupServiceSubject(type)
                   ? PrintItemLines::groupItemsByServiceSubject(group)
                   : group;
    }
    return out;
}

}  // namespace

namespace {

// The header, people, totals and payments of the printout (the second half of createPrintData).
PrintData printDataFinish(const Order& order, TypePrint type, const CreatePrintDataOptions& options,
                          const PrintDataEnvironment& env, const QString& accountName,
                          const ShopOptionsSnapshot& shop, const std::optional<ShopBranch>& branch,
                          const QString& dateFormat, const QString& printTime,
                          QList<ItemData> items, const PrintLineSums& sums) {
    auto formatted = [&dateFormat](const std::optional<QString>& text) {
        return DateTimeUtils::reformatDateTimeString(text, dateFormat);
    };
    PrintData data(type);

    // Taxes by rate.
    double taxSum = 0;
    std::vector<std::pair<QString, double>> taxMap;
    for (const auto& [rate, amount] : OrderBillInfoExt::getMapTotalTax(order)) {
        taxSum += amount;
        if (rate > 0) taxMap.emplace_back(ParseUtils::textForm(Json(rate)), amount);
    }

    // Payments and deposits.
    const QList<PaymentMethodDto> payments = OrderPaymentMethodExt::getPaymentMethods(order);
    QList<PaymentMethodData> paymentLines;
    QList<DepositData> depositLines;
    double depositSum = 0;
    bool cashDrawer = false;
    if (!printDataText(order.multipayMethod).isEmpty()) {
        QString lastPayDate;
        int depositNumber = 0;
        for (const PaymentMethodDto& payment : payments) {
            if (payment.pay <= 0) continue;
            if (payment.assetType == 0) cashDrawer = true;
            if (order.isReservation()) {
                if (payment.paydate && *payment.paydate != lastPayDate) {
                    ++depositNumber;
                    lastPayDate = *payment.paydate;
                }
                depositLines.push_back({printDataText(payment.assetName), payment.pay,
                                        Texts::text({"times", "Lần"}) + QLatin1Char(' ') +
                                            QString::number(depositNumber)});
                depositSum += payment.pay;
            }
            paymentLines.push_back({printDataText(payment.assetName), payment.pay,
                                    ParseUtils::getInt(payment.amount).value_or(0)});
        }
    }

    // Place, times and people.
    const QString tableName = printDataText(order.tableName);
    const QString areaName = printDataText(order.areaName);
    QString place;
    if (!tableName.isEmpty()) {
        place = areaName.isEmpty() ? tableName : areaName + QStringLiteral(" - ") + tableName;
        if (!areaName.isEmpty() && type == TypePrint::mergeTable) {
            place += QStringLiteral(" - ") + printDataText(order.code);
        }
    } else {
        place = order.displayOrderType();
    }
    const bool tableMove = type == TypePrint::moveTable || type == TypePrint::mergeTable;
    const QString orderTime = printDataText(tableMove ? order.lastUpdateLocal : order.orderDate);

    QString staff;
    if (options.staffNameCancel) {
        staff = *options.staffNameCancel;
    } else if (tableMove) {
        staff = accountName;
    } else {
        const auto& lines = order.orderItems.items();
        if (!lines.empty()) staff = printDataText(lines.back().orderProductAccountName);
    }

    QString cancelReason = printDataText(order.cancelReason);
    if (type == TypePrint::cancelItem && cancelReason.isEmpty() && !items.isEmpty()) {
        cancelReason = printDataText(items.first().cancelReason);
    }

    QString customerName = printDataText(order.customerName);
    QString customerPhone = printDataText(order.customerPhoneNumber);
    QString customerAddress = printDataText(order.customerAddress);
    const std::int64_t externalApp = order.externalAppIdentifyId.value_or(0);
    const bool deliveryKind = type == TypePrint::deliver || externalApp == 2 || externalApp == 8 ||
                              order.deliveryExternalAppIdentifyId.value_or(0) > 0;
    const std::int64_t orderType = order.type.value_or(0);
    if (deliveryKind && (orderType == 4 || orderType == 5)) {
        std::optional<Json> delivery =
            ParseUtils::getMap(Json(printDataText(order.orderDelivery).toStdString()));
        if (delivery && !delivery->empty()) {
            const DeliveryModel receiver = DeliveryModel::fromJson(*delivery);
            customerName = receiver.receiverName;
            customerPhone = receiver.receiverTel;
            customerAddress = receiver.shippingAddress;
        }
    }
    const QString checkout = !printDataText(order.multipayMethod).isEmpty()
                                 ? printDataText(order.checkoutTime)
                                 : printDataText(order.lastUpdateLocal);

    // Discounts and surcharges.
    auto entries = [](const QList<DischargeDto>& list, const TextRef& label) {
        QList<DiscountSurchargeData> out;
        for (const DischargeDto& entry : list) {
            out.push_back({entry.isPercent.value_or(false) ? entry.percent : 0.0,
                           entry.priceBeforeTax != 0 ? entry.priceBeforeTax : entry.price,
                           entry.displayReason(Texts::text(label))});
        }
        return out;
    };
    QList<DiscountSurchargeData> discounts;
    if (OrderExtraDiscountSurchargeExt::haveDiscountExtra(order)) {
        discounts = entries(OrderExtraDiscountSurchargeExt::getExtraDiscounts(order),
                            {"discount", "Giảm giá"});
    } else if (order.discountPrice > 0) {
        discounts.push_back(
            {order.discountPercent, order.discountPrice, printDataText(order.discountReason)});
    }
    QList<DiscountSurchargeData> surcharges;
    if (OrderExtraDiscountSurchargeExt::haveSurchargeExtra(order)) {
        surcharges = entries(OrderExtraDiscountSurchargeExt::getExtraSurcharges(order),
                             {"surcharge", "Phụ thu"});
    } else if (order.surchargePrice > 0) {
        surcharges.push_back(
            {order.surchargePercent, order.surchargePrice, printDataText(order.surchargeReason)});
    }

    // Money and points.
    const Json billInfo = OrderBillInfoExt::mapBillInfo(order);
    double change = 0;
    if (!printDataText(order.billInfo).isEmpty() && billInfo.is_object() &&
        billInfo.contains("refund_money")) {
        change = ParseUtils::getDouble(billInfo.at("refund_money")).value_or(0);
    }
    double paidSum = 0;
    for (const PaymentMethodDto& payment : payments) paidSum += payment.pay;
    const Json exchange = OrderBillInfoExt::parseExchangeInfo(order);
    auto exchangePoint = [&exchange](const char* key) {
        return exchange.is_object() && exchange.contains(key)
                   ? ParseUtils::getDouble(exchange.at(key)).value_or(0)
                   : 0.0;
    };
    const std::optional<PointInfoDto> points = OrderBillInfoExt::pointInfoDto(order);

    std::optional<QString> miniApp;
    const std::optional<QString> miniAppAddress =
        env.miniAppOrderUrl ? env.miniAppOrderUrl() : std::nullopt;
    if (shop.options.allowRewardPointsLater == 1 && miniAppAddress && !miniAppAddress->isEmpty()) {
        miniApp = QString(*miniAppAddress).replace(QStringLiteral("{{order_id}}"), order.localId);
    }

    QList<TipInfoData> tips;
    if (type == TypePrint::payment) {
        for (const TipInfo& tip : OrderInfoExt::tipInfos(order)) {
            tips.push_back({printDataText(tip.staffName), tip.tipPrice.value_or(0)});
        }
    }

    if (type == TypePrint::payment && shop.options.allowCustomerSelfIssueTaxInvoice) {
        data.eInvoiceLookup =
            env.eInvoiceLookupLink ? env.eInvoiceLookupLink(order.localId) : QString();
        data.autoIssueTaxInvoiceTime = shop.options.autoPublishEinvoiceTime;
        data.issueDeadlineMinutes = shop.options.customerInvoiceIssuanceDeadlineMinutes;
    }

    const double exchangeRate = OrderBillInfoExt::eInvoiceCurrencyExchangeRate(order);
    data.convertedAmount =
        exchangeRate > 1 && type == TypePrint::payment ? exchangeRate * order.grandTotal : 0;

    double goodsTotal = order.total;
    if (type != TypePrint::returnOrder) {
        if (!shop.printOption.totalPriceIncludesDiscountSurcharge) {
            goodsTotal += sums.discount - sums.surcharge;
        }
        if (!shop.printOption.totalPriceIncludesTax) {
            for (const auto& [rate, amount] : OrderBillInfoExt::getMapProductTax(order))
                goodsTotal -= amount;
        }
    }

    if (order.partnerDiscountCreateDebtFlg.value_or(0) != 0) {
        data.partnerDiscountPercent = 0;
        data.partnerDiscountPrice = 0;
    } else {
        data.partnerDiscountPercent = OrderBillInfoExt::displayPartnerDiscountPercent(order);
        data.partnerDiscountPrice = order.partnerDiscount;
    }

    const std::int64_t sourceType = order.sourceType.value_or(0);
    if (sourceType == 4 || sourceType == 5) {
        QStringList tables;
        if (const auto selected = OrderBillInfoExt::parseSelectedTables(order)) {
            for (const Json& table : *selected) {
                if (table.is_object() && table.contains("name")) {
                    tables.push_back(ParseUtils::getString(table.at("name")).value_or(QString()));
                }
            }
        }
        QStringList parts;
        if (!tables.isEmpty() && !tables.join(QStringLiteral(", ")).isEmpty()) {
            parts.push_back(tables.join(QStringLiteral(", ")));
        }
        if (billInfo.is_object() && billInfo.contains("time_range") &&
            billInfo.at("time_range").is_string()) {
            const QString range =
                QString::fromStdString(billInfo.at("time_range").get<std::string>());
            if (!range.isEmpty()) parts.push_back(range);
        }
        data.reservationDetail = parts.join(QStringLiteral("; "));
    }

    const bool copyMarker = ((type == TypePrint::payment || type == TypePrint::debtBill) &&
                             order.numberOfBillsPrinted > 0) ||
                            (type == TypePrint::provisional && order.numberOfTicketsPrinted > 0);
    data.shortInfo = copyMarker ? QStringLiteral("(") + Texts::text({"copy1", "Bản sao"}) +
                                      QLatin1Char(' ') + formatted(printTime) + QLatin1Char(')')
                                : QString();

    if (env.preloadLogo) env.preloadLogo();

    data.orderLocalId = order.localId;
    data.indexOfBill = 1;
    data.timeCreated = formatted(orderTime);
    data.timePrinted = formatted(printTime);
    data.accountName = accountName;
    data.staffNamePrint = accountName;
    if (branch) {
        data.shopName = branch->shopName;
        data.shopAddress = branch->address;
        data.shopPhone = branch->shopPhone;
    }
    data.staffName = staff;
    data.cashierName = order.cashierName;
    data.customerName = customerName;
    data.customerPhone = customerPhone;
    data.customerAddress = customerAddress;
    data.placeName = type == TypePrint::moveTable ? options.tableTo : place;
    data.tableTo = type == TypePrint::moveTable ? place : options.tableTo;
    data.channelName = printDataText(order.channelName);
    data.workShiftName = printDataText(order.shiftName);
    data.orderCode =
        type == TypePrint::moveTable ? options.orderMergeCode : printDataText(order.code);
    data.orderMergeCode = data.orderCode;
    data.codeLocal = order.codeLocal;
    data.noteBill = printDataText(order.note);
    data.totalPrice = goodsTotal;
    data.totalPay = order.grandTotal;
    data.totalPaid = paidSum + change;
    data.changeMoney = change;
    data.items = std::move(items);
    data.taxPrice = OrderInfoExt::isTaxByProduct(order) ? 0 : order.taxPrice;
    data.taxPercent = order.taxPercent;
    data.deposits = depositSum;
    data.depositData = depositLines;
    data.multiPayMethod = paymentLines;
    data.isOpenCashDrawer = cashDrawer;
    data.timeStartService = printDataText(order.checkinTime);
    data.discountPrice = order.discountPrice;
    data.discountReason = printDataText(order.discountReason);
    data.surchargePrice = order.surchargePrice;
    data.surchargeReason = printDataText(order.surchargeReason);
    data.totalTaxPriceItem = taxSum;
    data.listAnalystTaxOfProduct = taxMap;
    data.numberOfCustomer = order.personNum;
    data.totalDiscountOfItems = sums.discount;
    data.totalSurchargeOfItems = sums.surcharge;
    data.totalOfItems = sums.quantity;
    data.totalPriceOfCancel = sums.cancelled;
    data.shipFee = order.shippingPrice;
    data.cancelReason = cancelReason;
    data.discounts = discounts;
    data.surcharges = surcharges;
    data.timeIn = formatted(orderTime);
    data.timeOut = formatted(checkout);
    data.qrData = options.qrData;
    data.customerScanCardBalance = order.customerScanCardBalance;
    data.customerScanCardBalanceBeforePay = order.customerScanCardBalanceBeforePay;
    data.customerScanCardPay = order.customerScanCardPayAmount;
    data.searchKey = order.searchKey;
    data.urlLookup = order.urlLookup;
    data.taxAgencyCode = order.codeOfTax;
    data.invoiceNo = order.invoiceNo;
    data.sellerTaxCode = order.sellerTaxCode;
    data.timesPrinted = order.timesPrinted;
    data.taxSetting = order.tax;
    data.orderHaveTable = order.tableId.value_or(0) != 0;
    data.orderType = order.type;
    const QString lastUpdate = !printDataText(order.lastUpdate).isEmpty()
                                   ? *order.lastUpdate
                                   : printDataText(order.lastUpdateLocal);
    data.lastUpdate = lastUpdate.isEmpty() ? QString() : formatted(lastUpdate);
    data.currentPoint = exchangePoint("currentPoint");
    data.remainingPoint = exchangePoint("pointAfter");
    data.miniAppOrderUrl = miniApp;
    data.customerUserName = order.customerUsername;
    if (points) {
        data.initialPoints = points->initialPoints;
        data.usedPoints = points->usedPoints;
        data.remainCustomerPoint = points->remainingPoints;
    }
    data.tipInfoData = tips;
    if (const std::optional<QDateTime> pickup = OrderBillInfoExt::pickupDate(order)) {
        data.pickupDate = DateTimeUtils::toStringWithFormat(*pickup, dateFormat);
    }
    if (order.paidType.value_or(0) == 2) data.debt = order.grandTotal - paidSum;
    return data;
}

}  // namespace

PrintData createPrintData(const Order& order, TypePrint type, const CreatePrintDataOptions& options,
                          const PrintDataEnvironment& env) {
    const QDateTime now = env.now ? env.now() : Clock::instance().now();
    Order copy = order.clone();
    const QString accountName = env.accountName ? env.accountName() : QString();

    if (type == TypePrint::provisional && env.moneyContext) {
        const OrderMoneyContext context = env.moneyContext();
        std::vector<OrderItem> split;
        bool anySplit = false;
        for (const OrderItem& line : copy.orderItems.items()) {
            const std::optional<TimeServiceInfo> info =
                line.productType.value_or(0) == 10
                    ? TimeServiceCalculate::timeServiceInfo(line, now)
                    : std::nullopt;
            if (info && info->session && !info->isBreakdownFinalized) {
                anySplit = true;
                const std::function<QString()> newId =
                    env.newLocalId ? env.newLocalId
                                   : std::function<QString()>(&CommonFunc::randomId);
                for (OrderItem& part :
                     TimeServiceCalculate::splitByBreakdown(line, context, newId)) {
                    split.push_back(std::move(part));
                }
            } else {
                split.push_back(line);
            }
        }
        if (anySplit) {
            copy.orderItems.set(std::move(split));
            copy = recalculate(copy, context);
        }
    }

    if (type == TypePrint::returnItem) {
        return PrintItemLines::createPrintDataForReturnItems(
            order, options.staffNameReturnItem.value_or(accountName), now);
    }

    const std::shared_ptr<const ShopOptionsSnapshot> shop =
        env.shopOptions ? env.shopOptions() : std::make_shared<const ShopOptionsSnapshot>();
    const PrintOptionDto& printOption = shop->printOption;
    const QString printTime = now.toString(Qt::ISODateWithMs);
    const std::optional<ShopBranch> branch =
        env.shopBranch ? env.shopBranch(order.shopId) : std::nullopt;
    const QString branchFormat = branch ? printDataText(branch->showDateFormat) : QString();
    const QString dateFormat = branchFormat.isEmpty() ? QStringLiteral("dd-MM HH:mm")
                                                      : branchFormat + QStringLiteral(" HH:mm");

    std::vector<OrderItem> lines = printDataSortedLines(copy.orderItems.items(), now);
    const bool hasPromotionCombo = std::any_of(
        lines.begin(), lines.end(), [](const OrderItem& l) { return Attr::promotionType(l) == 8; });
    const bool hasServicePack = std::any_of(lines.begin(), lines.end(), [](const OrderItem& l) {
        return l.productType.value_or(0) == 3;
    });

    if (printDataIsComboDetail(type)) {
        if (!printOption.printDetailComboKitchen) {
            lines = PrintItemLines::hideComboDetails(lines);
        } else if (printOption.printKitchenType != 0) {
            lines = PrintItemLines::processChildItemsIndividually(lines);
        } else {
            lines = PrintItemLines::processParentItemsWithDetails(lines, hasPromotionCombo);
        }
    } else {
        lines = PrintItemLines::foldChildrenForBill(lines, hasPromotionCombo, hasServicePack,
                                                    printOption.printDetailComboPayment);
    }

    const Json exchange = OrderBillInfoExt::parseExchangeInfo(order);
    const bool outsideApp = order.externalAppIdentifyId.value_or(0) >= 1 &&
                            (order.channelId.value_or(0) == 1 || order.channelId.value_or(0) == 3);
    QList<ItemData> items;
    PrintLineSums sums;
    std::int64_t index = 0;
    for (const OrderItem& line : lines) {
        const std::int64_t status = line.status.value_or(0);
        if (status == 8 && type != TypePrint::mergeTable) continue;
        if (printDataIsKitchen(type) &&
            (status == 5 || status == 8 ||
             line.printPlaces.value_or(QString()).trimmed().isEmpty())) {
            continue;
        }
        PrintLineFacts f;
        const QList<PrinterEnum> places = PrintItemLines::getPrintPlaces(line);
        auto [toppings, toppingTotal] = PrintItemLines::getToppingData(line);
        f.toppings = std::move(toppings);
        f.subject = Attr::serviceSubjectInfo(line);
        if (outsideApp) {
            f.lineAmount = line.grandTotal - toppingTotal;
            // A line of quantity 0 has no unit price; dividing would print "nan" or "inf".
            f.unitPrice = line.number != 0 ? f.lineAmount / line.number : 0;
        } else {
            f.unitPrice = line.price;
            f.lineAmount = line.price * line.number;
        }
        f.lineAmount = printDataClean(f.lineAmount);
        f.lineDiscount = line.discountPrice * line.number;
        f.lineSurcharge = line.surchargePrice * line.number;
        f.lineTax = line.productTaxPrice * line.number;
        f.note = printDataText(line.noteProduct);
        const QString discountLabel =
            f.lineDiscount != 0 && !printDataIsKitchen(type)
                ? Attr::displayDiscountReason(line, Texts::text({"discount", "Giảm giá"}))
                : QString();
        const QString surchargeLabel =
            f.lineSurcharge != 0 && !printDataIsKitchen(type)
                ? Attr::displaySurchargeReason(line, Texts::text({"surcharge", "Phụ thu"}))
                : QString();
        f.name = Attr::translatedName(line);
        if (printDataIsStampedKitchen(type) && line.timesPrinted.value_or(0) > 0) {
            f.name += QStringLiteral(" (") +
                      Texts::message({"timesPrinted", "In lại {count} lần"},
                                     {{"count", QString::number(*line.timesPrinted + 1)}}) +
                      QLatin1Char(')');
        }
        const QString labelName = Attr::translatedNameWithUnit(line, true);

        if (status == 5) {
            if (!printDataIsCancel(type)) {
                if (printOption.enablePrintCanceled == 0 && options.forPrinting) continue;
                f.lineAmount = 0;
                sums.cancelled += line.grandTotal;
            }
            f.cancelled = true;
        }
        const double point =
            exchange.is_object() && exchange.contains(line.orderProductLocalId.toStdString())
                ? ParseUtils::getDouble(exchange.at(line.orderProductLocalId.toStdString()))
                      .value_or(0)
                : 0.0;
        f.staffText = printDataStaffText(line, env);
        if (Attr::isFreeGift(line)) f.giftName = Attr::promotionName(line);

        auto target = std::find_if(items.begin(), items.end(), [&](const ItemData& existing) {
            return printDataAccepts(existing, line, f, printOption.printSameItems);
        });
        if (target == items.end()) {
            const bool treatmentCard = line.customerTreatmentCardId.value_or(0) != 0;
            ItemData item(f.name);
            item.itemLocalId = line.orderProductLocalId;
            item.index = index++;
            item.itemLabelName = labelName;
            item.itemUnitName = line.unitName;
            item.itemQuantity = line.number;
            item.totalQuantity = line.number;
            item.itemPrice = treatmentCard ? 0 : f.unitPrice;
            item.totalPrice = treatmentCard ? 0 : f.lineAmount;
            item.discountPrice = f.lineDiscount;
            item.discountPercent = line.discountPercent;
            item.discountReason = discountLabel;
            item.surchargePrice = f.lineSurcharge;
            item.surchargePercent = line.surchargePercent;
            item.surchargeReason = surchargeLabel;
            item.taxName = Texts::text({"tax", "Thuế"});
            item.taxPercent = line.productTaxPercent;
            item.taxPrice = f.lineTax;
            item.note = f.note;
            item.printPlaces = places;
            for (const ToppingData& topping : f.toppings)
                item.toppingData.push_back(topping.clone());
            item.timeStart = line.fromTime;
            item.timeEnd = line.toTime;
            item.hasCanceled = f.cancelled;
            item.productId = line.productId;
            item.timesPrinted = line.timesPrinted;
            item.orderProductCategoryId = line.orderProductCategoryId;
            item.orderProductCategoryName = line.orderProductCategoryName;
            item.grandTotal = line.grandTotal;
            item.productPrice = Attr::promotionType(line) == 10 ? line.productPrice : 0;
            item.timeServiceInfo = TimeServiceCalculate::timeServiceInfo(line, now);
            item.serviceSubjectInfo = f.subject;
            item.point = point;
            item.returnFlag = line.returnFlag;
            item.unitId = line.unitId;
            item.regdate = line.regdateLocal;
            item.cancelReason = line.cancelReason;
            item.staffSvName = f.staffText;
            item.giftPromotionName = f.giftName;
            item.productType = line.productType.value_or(1);
            items.push_back(std::move(item));
        } else {
            ItemData& joined = *target;
            const double q = joined.itemQuantity + line.number;
            joined.mergedItemLocalIds = QStringList(joined.mergedItemLocalIds)
                                        << line.orderProductLocalId;
            joined.grandTotal += line.grandTotal;
            joined.itemQuantity = q;
            joined.totalQuantity = q;
            joined.totalPrice += f.lineAmount;
            joined.surchargePrice += f.lineSurcharge;
            joined.discountPrice += f.lineDiscount;
            joined.taxPrice += f.lineTax;
            joined.isDuplicate = true;
            PrintItemLines::getListToppingDuplicate(joined.toppingData,
                                                    type == TypePrint::cancelItem, q);
        }
        if (status != 5 || type == TypePrint::cancelBill) {
            sums.discount += f.lineDiscount;
            sums.surcharge += f.lineSurcharge;
            sums.quantity += line.number;
        }
    }

    if ((type == TypePrint::provisional || type == TypePrint::payment) &&
        printOption.printByGroupOrderItem == 1) {
        items = printDataCategoryGroups(items, type);
    } else if (PrintItemLines::shouldGroupServiceSubject(type)) {
        items = PrintItemLines::groupItemsByServiceSubject(items);
    }

    return printDataFinish(order, type, options, env, accountName, *shop, branch, dateFormat,
                           printTime, std::move(items), sums);
}

PrintData createPrintData(const Order& order, TypePrint typePrint,
                          const CreatePrintDataOptions& options) {
    static const PrintDataEnvironment environment = PrintDataEnvironment::standard();
    return createPrintData(order, typePrint, options, environment);
}
