#pragma once

// Orders and a recording UI for the side pages' tests. The order mixes every kind of line the
// pages treat apart: a plain line, a combo with a child part, a cancelled and a moved line.

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEvent>
#include <QString>
#include <QStringList>

#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"
#include "ordering/side_pages/side_page_ui.h"
#include "resources/app_locale.h"
#include "resources/s.h"

namespace side_page_fixture {

inline OrderItem line(const QString& id, double number, double grandTotal, std::int64_t type = 1) {
    OrderItem item(id, QStringLiteral("O1"), 77, 100, 100, QStringLiteral("Món ") + id);
    item.number = number;
    item.price = number > 0 ? grandTotal / number : 0;
    item.grandTotal = grandTotal;
    item.productType = type;
    item.status = 4;
    item.orderProductVersionCode = 3;
    item.discountPrice = 1000;
    item.surchargePrice = 500;
    item.productTaxPrice = 200;
    return item;
}

// Positions: 0 coffee ×3 (90,000), 1 combo ×2, 2 its part ×4, 3 cancelled, 4 moved.
inline Order mixedOrder() {
    Order order(QStringLiteral("O1"), 77);
    order.tableId = 7;
    order.tableName = QStringLiteral("Bàn 7");
    order.versionCode = 5;
    std::vector<OrderItem> lines;
    lines.push_back(line(QStringLiteral("coffee"), 3, 90000));
    lines.push_back(line(QStringLiteral("combo"), 2, 100000, 5));
    OrderItem part = line(QStringLiteral("part"), 4, 0);
    part.orderProductParentId = QStringLiteral("combo");
    lines.push_back(part);
    OrderItem cancelled = line(QStringLiteral("cancelled"), 1, 20000);
    cancelled.status = 5;
    lines.push_back(cancelled);
    OrderItem moved = line(QStringLiteral("moved"), 1, 20000);
    moved.status = 8;
    lines.push_back(moved);
    order.orderItems.set(std::move(lines));
    return order;
}

// What the pages showed and asked, in order.
struct RecordingUi {
    QStringList errors;
    QStringList successes;
    QStringList questions;
    int loadingShown = 0;
    int loadingClosed = 0;
    int closed = 0;
    bool answer = true;

    SidePageUi make() {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        SidePageUi ui;
        ui.tablet = true;
        ui.showToastError = [this](const QString& t) { errors << t; };
        ui.showToastSuccess = [this](const QString& t) { successes << t; };
        ui.showLoading = [this] { ++loadingShown; };
        ui.closeLoading = [this] { ++loadingClosed; };
        ui.close = [this](QWidget*) { ++closed; };
        ui.confirm = [this](QWidget*, QString title, QString message, QString) -> QCoro::Task<bool> {
            questions << title + QStringLiteral(" | ") + message;
            co_return answer;
        };
        return ui;
    }
};

}  // namespace side_page_fixture
