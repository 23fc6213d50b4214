#include "table_orders/table_orders_choice_dialog.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "resources/s.h"
#include "table_orders/table_orders_utils.h"

namespace {

QCoro::Task<std::optional<Order>> tableOrdersChoice(QWidget* context, std::vector<Order> orders,
                                                    QString title, double tabletWidth,
                                                    std::function<QString(const Order&)> row) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator || orders.empty()) co_return std::nullopt;
    const AppDimen& dimen = AppDimen::current();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("tableOrdersChoice"));
    content->setStyleSheet(QStringLiteral("QWidget#tableOrdersChoice{background:white;border-radius:8px}"));
    content->setFixedWidth(int((dimen.isTablet() ? tabletWidth : 0.9) * std::max(dimen.width, 320.0)));
    auto* column = new QVBoxLayout(content);
    auto* heading = new QLabel(title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    QPointer<Navigator> guard(navigator);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        auto* button = new QPushButton(row(orders[i]));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align:left;padding:10px"));
        QObject::connect(button, &QPushButton::clicked, content, [guard, i] {
            if (guard) guard->pop(QVariant(qulonglong(i)));
        });
        column->addWidget(button);
    }
    const QVariant result = co_await navigator->showDialog(content);
    if (!result.isValid()) co_return std::nullopt;
    const qulonglong index = result.toULongLong();
    if (index >= orders.size()) co_return std::nullopt;
    co_return orders[index];
}

// The menu's rows name the order by its registration time, as the receipts do.
QString tableOrdersMenuRow(const Order& order) {
    QStringList parts;
    for (const std::optional<QString>& part : {order.orderAccountName, order.code, order.regdateLocal}) {
        if (part && !part->isEmpty()) parts << *part;
    }
    return parts.join(QStringLiteral(" - "));
}

}  // namespace

QCoro::Task<std::optional<Order>> TableOrdersChoiceDialog::choose(QWidget* context,
                                                                 std::vector<Order> orders) {
    const QString title = orders.empty() ? QString() : orders.front().tableName.value_or(QString());
    co_return co_await tableOrdersChoice(context, std::move(orders), title, 0.7,
                                         &TableOrdersUtils::orderChoiceRow);
}

QCoro::Task<std::optional<Order>> TableOrdersChoiceDialog::chooseForMenu(
    QWidget* context, std::vector<Order> orders) {
    co_return co_await tableOrdersChoice(context, std::move(orders), S::current().selectOrder(),
                                         0.6, &tableOrdersMenuRow);
}
