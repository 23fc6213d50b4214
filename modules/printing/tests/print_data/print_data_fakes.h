#pragma once

// The surroundings of createPrintData for tests: a fixed clock, the shop's options, a branch,
// staff and a money context with an hour unit; and small order builders. Nothing here opens a
// store.

#include <QDateTime>
#include <map>
#include <memory>

#include "data/entities/order/order.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/staff/staff.h"
#include "domain/order_engine/order_money_context.h"
#include "printing/print_template/tools/create_print_data.h"
#include "printing/print_template/tools/shop_options_cache.h"

struct PrintFakes {
    ShopOptions options;
    PrintOptionDto printOption;
    std::optional<ShopBranch> branch;
    QList<Staff> staff;
    QString account = QStringLiteral("Thu ngân A");
    std::optional<QString> miniApp;
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(13, 0));
    std::map<std::int64_t, Unit> units;
    int nextId = 0;

    PrintFakes() {
        ShopBranch b;
        b.shopId = 77;
        b.shopName = QStringLiteral("Quán Zentil");
        b.address = QStringLiteral("1 Lê Lợi");
        b.shopPhone = QStringLiteral("0900000000");
        branch = b;
        Unit hour;
        hour.unitId = 5;
        hour.unitTime = 1;
        hour.unitValue = 1;
        hour.unitType = 3;
        hour.unitname = QStringLiteral("Giờ");
        units[5] = hour;
    }

    PrintDataEnvironment env() {
        PrintDataEnvironment e;
        e.shopOptions = [this] {
            auto snapshot = std::make_shared<ShopOptionsSnapshot>();
            snapshot->options = options;
            snapshot->printOption = printOption;
            return std::shared_ptr<const ShopOptionsSnapshot>(snapshot);
        };
        e.shopBranch = [this](std::int64_t shopId) -> std::optional<ShopBranch> {
            if (branch && branch->shopId == shopId) return branch;
            return std::nullopt;
        };
        e.staffBySupplierIds = [this](const QList<std::int64_t>& ids) {
            QList<Staff> found;
            for (const Staff& s : staff) {
                if (s.customerSupplierId && ids.contains(*s.customerSupplierId)) found.push_back(s);
            }
            return found;
        };
        e.accountName = [this] { return account; };
        e.miniAppOrderUrl = [this] { return miniApp; };
        e.now = [this] { return now; };
        e.newLocalId = [this] { return QStringLiteral("NEW%1").arg(++nextId); };
        e.moneyContext = [this] {
            OrderMoneyContext context;
            context.shopOptions = options;
            context.numConfig.currencyDecimal = QStringLiteral("not-zero");
            context.numConfig.currencyNumberOfDecimalPlaces = 2;
            context.now = now;
            context.unitById = [this](std::int64_t id) -> std::optional<Unit> {
                auto it = units.find(id);
                return it == units.end() ? std::nullopt : std::optional<Unit>(it->second);
            };
            return context;
        };
        e.eInvoiceLookupLink = [](const QString& id) {
            return QStringLiteral("https://lookup.test/") + id;
        };
        return e;
    }
};

// An order of shop 77 placed at 10:00 on 2024-05-01 at table "B1" of area "Tầng 1".
inline Order printOrder() {
    Order order(QStringLiteral("ORD1"), 77);
    order.code = QStringLiteral("HD001");
    order.orderDate = QStringLiteral("2024-05-01 10:00:00");
    order.lastUpdateLocal = QStringLiteral("2024-05-01 12:00:00");
    order.tableId = 3;
    order.tableName = QStringLiteral("B1");
    order.areaName = QStringLiteral("Tầng 1");
    order.cashierName = QStringLiteral("Thu ngân A");
    order.personNum = 2;
    return order;
}

// A parent line ordered at 10:00 plus `minute` minutes; quantity 1, status 1, printed at slot 1.
inline OrderItem printLine(const QString& id, const QString& name, std::int64_t productId,
                           double price, double number = 1, int minute = 0) {
    OrderItem line(id, QStringLiteral("ORD1"), 77, productId, productId, name);
    line.price = price;
    line.number = number;
    line.grandTotal = price * number;
    line.status = 1;
    line.unitId = 1;
    line.unitName = QStringLiteral("Ly");
    line.printPlaces = QStringLiteral("1");
    line.orderProductAccountName = QStringLiteral("Phục vụ B");
    line.regdateLocal = QStringLiteral("2024-05-01T10:%1:00").arg(minute, 2, 10, QLatin1Char('0'));
    return line;
}

inline OrderItem printChild(const QString& id, const QString& parent, const QString& name,
                            std::int64_t productId, double price, int minute = 0) {
    OrderItem line = printLine(id, name, productId, price, 1, minute);
    line.orderProductParentId = parent;
    return line;
}

inline ProductOptionItem printOption(const QString& name, double price, double quantity = 1) {
    ProductOptionItem option;
    option.name = name;
    option.price = price;
    option.quantity = quantity;
    option.productId = 900;
    return option;
}
