#pragma once

// Print data as JSON, every field in declaration order (null for an absent one): the form of the
// golden files, so a diff names the field that changed.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "printing/model/print_data.h"

inline Json printJson(const QString& v) {
    return v.toStdString();
}
inline Json printJson(double v) {
    return v;
}
inline Json printJson(std::int64_t v) {
    return v;
}
inline Json printJson(bool v) {
    return v;
}
inline Json printJson(const Json& v) {
    return v;
}
inline Json printJson(TypePrint v) {
    return std::string(enumName(v));
}
inline Json printJson(PrinterEnum v) {
    return printer_enum::id(v);
}
inline Json printJson(const QStringList& v) {
    Json out = Json::array();
    for (const QString& s : v) out.push_back(s.toStdString());
    return out;
}
inline Json printJson(const ToppingData& t) {
    return Json{{"name", printJson(t.name)}, {"quantity", t.quantity},
                {"price", t.price},          {"totalPrice", t.totalPrice},
                {"isProduct", t.isProduct},  {"code", printJson(t.code)}};
}
inline Json printJson(const TipInfoData& t) {
    return Json{{"staffName", printJson(t.staffName)}, {"tipPrice", t.tipPrice}};
}
inline Json printJson(const DiscountSurchargeData& d) {
    return d.toJson();
}
inline Json printJson(const PaymentMethodData& d) {
    return d.toJson();
}
inline Json printJson(const DepositData& d) {
    return d.toJson();
}
inline Json printJson(const ServiceSubjectInfo& s) {
    Json values = Json::array();
    for (const ServiceSubjectValue& v : s.values)
        values.push_back(Json{{"label", printJson(v.key)}, {"value", printJson(v.value)}});
    return Json{{"title", s.title ? printJson(*s.title) : Json()},
                {"subjectType", s.subjectType ? printJson(*s.subjectType) : Json()},
                {"values", values}};
}
inline Json printJson(const TimeServiceInfo& t) {
    return t.toJson();
}
inline Json printJson(const std::pair<QString, double>& p) {
    return Json::array({printJson(p.first), p.second});
}
template <class T>
Json printJson(const std::optional<T>& v) {
    return v ? printJson(*v) : Json();
}
template <class T>
Json printJson(const QList<T>& list) {
    Json out = Json::array();
    for (const T& v : list) out.push_back(printJson(v));
    return out;
}
template <class T>
Json printJson(const std::vector<T>& list) {
    Json out = Json::array();
    for (const T& v : list) out.push_back(printJson(v));
    return out;
}
inline Json printJson(const ItemData& item) {
    Json j = Json::object();
    j["itemName"] = printJson(item.itemName);
    j["itemLocalId"] = printJson(item.itemLocalId);
    j["mergedItemLocalIds"] = printJson(item.mergedItemLocalIds);
    j["index"] = printJson(item.index);
    j["productId"] = printJson(item.productId);
    j["itemUnitName"] = printJson(item.itemUnitName);
    j["itemLabelName"] = printJson(item.itemLabelName);
    j["itemQuantity"] = printJson(item.itemQuantity);
    j["totalQuantity"] = printJson(item.totalQuantity);
    j["itemPrice"] = printJson(item.itemPrice);
    j["productPrice"] = printJson(item.productPrice);
    j["discountPrice"] = printJson(item.discountPrice);
    j["discountPercent"] = printJson(item.discountPercent);
    j["discountReason"] = printJson(item.discountReason);
    j["surchargePrice"] = printJson(item.surchargePrice);
    j["surchargePercent"] = printJson(item.surchargePercent);
    j["surchargeReason"] = printJson(item.surchargeReason);
    j["taxName"] = printJson(item.taxName);
    j["taxPrice"] = printJson(item.taxPrice);
    j["taxPercent"] = printJson(item.taxPercent);
    j["note"] = printJson(item.note);
    j["totalPrice"] = printJson(item.totalPrice);
    j["grandTotal"] = printJson(item.grandTotal);
    j["giftPromotionName"] = printJson(item.giftPromotionName);
    j["staffSvName"] = printJson(item.staffSvName);
    j["printPlaces"] = printJson(item.printPlaces);
    j["timeStart"] = printJson(item.timeStart);
    j["timeEnd"] = printJson(item.timeEnd);
    j["timesPrinted"] = printJson(item.timesPrinted);
    j["toppingData"] = printJson(item.toppingData);
    j["totalSticker"] = printJson(item.totalSticker);
    j["currentSticker"] = printJson(item.currentSticker);
    j["hasCanceled"] = printJson(item.hasCanceled);
    j["unitId"] = printJson(item.unitId);
    j["isDuplicate"] = printJson(item.isDuplicate);
    j["isCategoryItem"] = printJson(item.isCategoryItem);
    j["isServiceSubjectGroupItem"] = printJson(item.isServiceSubjectGroupItem);
    j["orderProductCategoryId"] = printJson(item.orderProductCategoryId);
    j["orderProductCategoryName"] = printJson(item.orderProductCategoryName);
    j["timeServiceInfo"] = printJson(item.timeServiceInfo);
    j["serviceSubjectInfo"] = printJson(item.serviceSubjectInfo);
    j["originalQuantity"] = printJson(item.originalQuantity);
    j["point"] = printJson(item.point);
    j["returnFlag"] = printJson(item.returnFlag);
    j["regdate"] = printJson(item.regdate);
    j["productBarcode"] = printJson(item.productBarcode);
    j["cancelReason"] = printJson(item.cancelReason);
    j["productType"] = printJson(item.productType);
    return j;
}
inline Json printJson(const PrintData& data) {
    Json j = Json::object();
    j["typePrint"] = printJson(data.typePrint);
    j["orderLocalId"] = printJson(data.orderLocalId);
    j["selectedTemplateId"] = printJson(data.selectedTemplateId);
    j["timesPrinted"] = printJson(data.timesPrinted);
    j["indexOfBill"] = printJson(data.indexOfBill);
    j["timeCreated"] = printJson(data.timeCreated);
    j["timePrinted"] = printJson(data.timePrinted);
    j["timeStartService"] = printJson(data.timeStartService);
    j["timeIn"] = printJson(data.timeIn);
    j["timeOut"] = printJson(data.timeOut);
    j["accountName"] = printJson(data.accountName);
    j["shopName"] = printJson(data.shopName);
    j["shopAddress"] = printJson(data.shopAddress);
    j["shopPhone"] = printJson(data.shopPhone);
    j["staffName"] = printJson(data.staffName);
    j["staffNamePrint"] = printJson(data.staffNamePrint);
    j["cashierName"] = printJson(data.cashierName);
    j["customerName"] = printJson(data.customerName);
    j["customerPhone"] = printJson(data.customerPhone);
    j["customerAddress"] = printJson(data.customerAddress);
    j["placeName"] = printJson(data.placeName);
    j["channelName"] = printJson(data.channelName);
    j["workShiftName"] = printJson(data.workShiftName);
    j["orderCode"] = printJson(data.orderCode);
    j["codeLocal"] = printJson(data.codeLocal);
    j["discountPrice"] = printJson(data.discountPrice);
    j["discountReason"] = printJson(data.discountReason);
    j["surchargePrice"] = printJson(data.surchargePrice);
    j["surchargeReason"] = printJson(data.surchargeReason);
    j["taxPrice"] = printJson(data.taxPrice);
    j["taxPercent"] = printJson(data.taxPercent);
    j["noteBill"] = printJson(data.noteBill);
    j["totalPrice"] = printJson(data.totalPrice);
    j["totalPay"] = printJson(data.totalPay);
    j["totalPaid"] = printJson(data.totalPaid);
    j["changeMoney"] = printJson(data.changeMoney);
    j["deposits"] = printJson(data.deposits);
    j["multiPayMethod"] = printJson(data.multiPayMethod);
    j["debt"] = printJson(data.debt);
    j["cancelReason"] = printJson(data.cancelReason);
    j["depositData"] = printJson(data.depositData);
    j["items"] = printJson(data.items);
    j["totalTaxPriceItem"] = printJson(data.totalTaxPriceItem);
    j["numberOfCustomer"] = printJson(data.numberOfCustomer);
    j["totalDiscountOfItems"] = printJson(data.totalDiscountOfItems);
    j["totalSurchargeOfItems"] = printJson(data.totalSurchargeOfItems);
    j["totalOfItems"] = printJson(data.totalOfItems);
    j["tableTo"] = printJson(data.tableTo);
    j["orderMergeCode"] = printJson(data.orderMergeCode);
    j["totalPriceOfCancel"] = printJson(data.totalPriceOfCancel);
    j["shipFee"] = printJson(data.shipFee);
    j["shortInfo"] = printJson(data.shortInfo);
    j["discounts"] = printJson(data.discounts);
    j["surcharges"] = printJson(data.surcharges);
    j["partnerDiscountPrice"] = printJson(data.partnerDiscountPrice);
    j["partnerDiscountPercent"] = printJson(data.partnerDiscountPercent);
    j["customerScanCardBalance"] = printJson(data.customerScanCardBalance);
    j["customerScanCardBalanceBeforePay"] = printJson(data.customerScanCardBalanceBeforePay);
    j["customerScanCardPay"] = printJson(data.customerScanCardPay);
    j["searchKey"] = printJson(data.searchKey);
    j["urlLookup"] = printJson(data.urlLookup);
    j["taxAgencyCode"] = printJson(data.taxAgencyCode);
    j["sellerTaxCode"] = printJson(data.sellerTaxCode);
    j["invoiceNo"] = printJson(data.invoiceNo);
    j["moneyBalance"] = printJson(data.moneyBalance);
    j["moneyDeposit"] = printJson(data.moneyDeposit);
    j["moneyDiscount"] = printJson(data.moneyDiscount);
    j["moneyBalanceAfter"] = printJson(data.moneyBalanceAfter);
    j["listAnalystTaxOfProduct"] = printJson(data.listAnalystTaxOfProduct);
    j["taxSetting"] = printJson(data.taxSetting);
    j["qrTicket"] = printJson(data.qrTicket);
    j["balanceTicket"] = printJson(data.balanceTicket);
    j["timeExpired"] = printJson(data.timeExpired);
    j["timeActive"] = printJson(data.timeActive);
    j["orderHaveTable"] = printJson(data.orderHaveTable);
    j["prepaidCardName"] = printJson(data.prepaidCardName);
    j["orderType"] = printJson(data.orderType);
    j["remainCustomerPoint"] = printJson(data.remainCustomerPoint);
    j["lastUpdate"] = printJson(data.lastUpdate);
    j["timesPrint"] = printJson(data.timesPrint);
    j["qrData"] = printJson(data.qrData);
    j["refundAmount"] = printJson(data.refundAmount);
    j["currentPoint"] = printJson(data.currentPoint);
    j["remainingPoint"] = printJson(data.remainingPoint);
    j["eInvoiceLookup"] = printJson(data.eInvoiceLookup);
    j["issueDeadlineMinutes"] = printJson(data.issueDeadlineMinutes);
    j["autoIssueTaxInvoiceTime"] = printJson(data.autoIssueTaxInvoiceTime);
    j["miniAppOrderUrl"] = printJson(data.miniAppOrderUrl);
    j["customerUserName"] = printJson(data.customerUserName);
    j["prepaidCards"] = printJson(data.prepaidCards);
    j["isOpenCashDrawer"] = printJson(data.isOpenCashDrawer);
    j["convertedAmount"] = printJson(data.convertedAmount);
    j["usedPoints"] = printJson(data.usedPoints);
    j["initialPoints"] = printJson(data.initialPoints);
    j["reservationDetail"] = printJson(data.reservationDetail);
    j["tipInfoData"] = printJson(data.tipInfoData);
    j["pickupDate"] = printJson(data.pickupDate);
    return j;
}
