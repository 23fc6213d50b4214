#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "printing/model/print_data.h"

struct Order;
struct OrderMoneyContext;
struct ShopBranch;
struct Staff;
struct ShopOptionsSnapshot;

// What createPrintData reads besides the order; tests replace what they check.
struct PrintDataEnvironment {
    std::function<std::shared_ptr<const ShopOptionsSnapshot>()> shopOptions;
    std::function<std::optional<ShopBranch>(std::int64_t shopId)> shopBranch;
    std::function<QList<Staff>(const QList<std::int64_t>& supplierIds)> staffBySupplierIds;
    // The signed-in user's account name (empty when nobody is signed in) and mini-app address.
    std::function<QString()> accountName;
    std::function<std::optional<QString>()> miniAppOrderUrl;
    std::function<QDateTime()> now;
    std::function<QString()> newLocalId;
    // The money context of the order engine (hourly split and recalculation on provisional bills).
    std::function<OrderMoneyContext()> moneyContext;
    std::function<QString(const QString& orderLocalId)> eInvoiceLookupLink;
    // Loads the shop logo into memory so that the renderers find it; may be empty.
    std::function<void()> preloadLogo;

    static PrintDataEnvironment standard();
};

struct CreatePrintDataOptions {
    // False for previews: cancelled lines then always show.
    bool forPrinting = true;
    // Move-table prints: printed as the order code.
    QString orderMergeCode;
    std::optional<Json> qrData;
    std::optional<QString> staffNameCancel;
    std::optional<QString> staffNameReturnItem;
    // The other place of a move or merge print.
    QString tableTo;
};

// The print data of one printout of an order. Works on a deep copy: the order is never changed.
PrintData createPrintData(const Order& order, TypePrint typePrint,
                          const CreatePrintDataOptions& options,
                          const PrintDataEnvironment& environment);
PrintData createPrintData(const Order& order, TypePrint typePrint,
                          const CreatePrintDataOptions& options = {});
