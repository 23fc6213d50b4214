#include "ordering/side_pages/odr_select_table_page.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/entities/order/order_status.h"
#include "data/order/load_orders_param.h"
#include "domain/area_use_case.h"
#include "domain/order_use_case.h"
#include "domain/table_use_case.h"
#include "ordering/side_pages/table_tile_grid.h"
#include "resources/s.h"
#include "side_pages/side_page_rows.h"

namespace {

constexpr std::int64_t kSelectTableCancelled = 5;
constexpr std::int64_t kSelectTableMerged = 8;

// The order list of a table with several open orders, closed with the chosen row's index.
QWidget* selectTableOrderList(const QString& title, const QStringList& rows) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(SidePageRows::title(title, page));
    auto* list = new QListWidget(page);
    list->setObjectName(QStringLiteral("orderList"));
    list->addItems(rows);
    list->setTextElideMode(Qt::ElideRight);
    column->addWidget(list);
    QObject::connect(list, &QListWidget::itemClicked, page, [page, list](QListWidgetItem* item) {
        Navigator* navigator = Navigator::maybeOf(page);
        Route* route = Route::of(page);
        if (navigator && route) navigator->removeRoute(route, list->row(item));
    });
    return page;
}

}  // namespace

OdrSelectTableEnvironment OdrSelectTableEnvironment::standard() {
    OdrSelectTableEnvironment env;
    env.ui = SidePageUi::standard();
    auto& locator = ServiceLocator::instance();
    auto areas = locator.getOrNull<AreaUseCase>();
    auto tables = locator.getOrNull<TableUseCase>();
    auto orders = locator.getOrNull<OrderUseCase>();
    env.loadAreas = [areas] { return areas ? areas->loadAreas() : QList<Area>{}; };
    env.loadTables = [tables](std::optional<std::int64_t> areaId) {
        return tables ? tables->loadTables(areaId) : QList<Table>{};
    };
    env.loadOrders = [orders](const LoadOrdersParam& param) {
        return orders ? orders->loadOrders(param) : std::vector<Order>{};
    };
    env.completedStatusId = [orders]() -> std::optional<std::int64_t> {
        const auto status = orders ? orders->loadCompletedOrderStatus() : std::nullopt;
        return status ? status->statusId : std::nullopt;
    };
    env.askChoice = [](QWidget* page, QString title, QString message, QString withPrint,
                       QString plain) -> QCoro::Task<std::optional<bool>> {
        ViewUtils::ConfirmDialogArgs args;
        args.title = std::move(title);
        args.message = std::move(message);
        args.yesText = std::move(withPrint);
        args.noText = std::move(plain);
        args.canDismiss = true;
        co_return co_await ViewUtils::showConfirmDialog(page, args);
    };
    env.pickOrder = [](QWidget* page, QString title, QStringList rows) -> QCoro::Task<std::optional<int>> {
        ViewUtils::OpenPageArgs args;
        args.canDismiss = true;
        const double width = ViewUtils::getScreenWidth(page);
        args.dialogWidth = width * (SidePageUi::standard().tablet ? 0.5 : 0.8);
        const QVariant answer =
            co_await ViewUtils::openPageAsDialog(page, selectTableOrderList(title, rows), args);
        if (!answer.canConvert<int>() || !answer.isValid()) co_return std::nullopt;
        co_return answer.toInt();
    };
    return env;
}

OdrSelectTablePage::OdrSelectTablePage(OdrSelectTableArgs args,
                                       std::optional<OdrSelectTableEnvironment> env, QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      env_(env ? std::move(*env) : OdrSelectTableEnvironment::standard()) {
    setObjectName(QStringLiteral("odrSelectTablePage"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(SidePageRows::title(S::current().roomTableList(), this));
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    column->addWidget(tabs_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    QPointer<OdrSelectTablePage> self(this);
    grid_ = new TableTileGrid([self](const Table& table) {
        if (self) runGuarded(self->onTapTable(table), "OdrSelectTablePage.tap");
    });
    scroll->setWidget(grid_);
    column->addWidget(scroll, 1);

    allAreas_ = env_.loadAreas ? env_.loadAreas() : QList<Area>{};
    for (const Area& area : allAreas_) {
        const QString name = area.name.value_or(QString());
        tabs_->addTab(name.isEmpty() ? S::current().undefined() : name);
    }
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) selectArea(index);
    });
    loadTablesByCurrentArea();
}

void OdrSelectTablePage::selectArea(int index) {
    if (index == currentAreaIndex_) return;
    currentAreaIndex_ = index;
    if (tabs_->currentIndex() != index) tabs_->setCurrentIndex(index);
    loadTablesByCurrentArea();
}

void OdrSelectTablePage::loadTablesByCurrentArea() {
    tables_.clear();
    ordersByTable_.clear();
    if (currentAreaIndex_ < 0 || currentAreaIndex_ >= allAreas_.size()) {
        showTables();
        return;
    }
    const Area& area = allAreas_[currentAreaIndex_];
    tables_ = env_.loadTables ? env_.loadTables(area.areaId) : QList<Table>{};
    if (args_.excludedTableId) {
        tables_.removeIf([&](const Table& t) { return t.tableId == args_.excludedTableId; });
    }
    if (!args_.selectOnly && env_.loadOrders) {
        LoadOrdersParam param;
        param.areaId = area.areaId;
        std::vector<std::int64_t> excluded;
        if (env_.completedStatusId) {
            if (const auto completed = env_.completedStatusId()) excluded.push_back(*completed);
        }
        excluded.push_back(kSelectTableCancelled);
        excluded.push_back(kSelectTableMerged);
        param.excludeStatusIds = excluded;
        for (Order& order : env_.loadOrders(param)) {
            if (args_.excludedOrderId && order.localId == *args_.excludedOrderId) continue;
            if (!order.tableId) continue;
            ordersByTable_[*order.tableId].push_back(std::move(order));
        }
    }
    showTables();
}

std::vector<Order> OdrSelectTablePage::ordersOf(std::int64_t tableId) const {
    const auto found = ordersByTable_.find(tableId);
    return found == ordersByTable_.end() ? std::vector<Order>{} : found->second;
}

QList<Table> OdrSelectTablePage::shownTables() const {
    if (!args_.isMerge) return tables_;
    QList<Table> out;
    for (const Table& table : tables_) {
        if (table.tableId && !ordersOf(*table.tableId).empty()) out << table;
    }
    return out;
}

void OdrSelectTablePage::showTables() {
    const QList<Table> shown = shownTables();
    std::vector<bool> occupied;
    for (const Table& table : shown) occupied.push_back(table.tableId && !ordersOf(*table.tableId).empty());
    grid_->setTables(shown, std::move(occupied));
}

QString OdrSelectTablePage::orderRowText(const Order& order) {
    QStringList parts;
    for (const auto& part : {order.orderAccountName, order.code, order.regdateLocal}) {
        if (part && !part->isEmpty()) parts << *part;
    }
    return parts.join(QStringLiteral(" - "));
}

QCoro::Task<void> OdrSelectTablePage::onTapTable(Table table) {
    if (args_.selectOnly) {
        if (args_.onSelectTable) args_.onSelectTable(table, false);
        co_return;
    }
    const std::vector<Order> orders = table.tableId ? ordersOf(*table.tableId) : std::vector<Order>{};
    if (!args_.onSelectOrder || orders.empty()) {
        co_await confirm(table, std::nullopt);
        co_return;
    }
    if (orders.size() == 1) {
        co_await confirm(std::nullopt, orders.front());
        co_return;
    }
    if (!env_.pickOrder) co_return;
    QStringList rows;
    for (const Order& order : orders) rows << orderRowText(order);
    QPointer<OdrSelectTablePage> self(this);
    const std::optional<int> chosen =
        co_await env_.pickOrder(this, orders.front().tableName.value_or(QString()), rows);
    if (!self || !chosen || *chosen < 0 || static_cast<std::size_t>(*chosen) >= orders.size()) co_return;
    co_await confirm(std::nullopt, orders[static_cast<std::size_t>(*chosen)]);
}

QCoro::Task<void> OdrSelectTablePage::confirm(std::optional<Table> table, std::optional<Order> order) {
    if (!env_.askChoice) co_return;
    const S& s = S::current();
    QPointer<OdrSelectTablePage> self(this);
    // Copies: the callback may close the page, and the page's arguments with it.
    const OdrSelectTableArgs args = args_;
    if (order) {
        const std::optional<bool> print = co_await env_.askChoice(
            this, s.mergeTable(),
            s.mergeOrderToOrder(order->code.value_or(QString()), order->tableName.value_or(QString())),
            s.mergeAndPrint(), s.merge());
        if (!self || !print) co_return;
        if (args.onSelectOrder) args.onSelectOrder(*order, *print);
        co_return;
    }
    const std::optional<bool> print = co_await env_.askChoice(
        this, s.moveTable(), s.moveOrderToTable(table->name.value_or(QString())), s.moveAndPrint(),
        s.move());
    if (!self || !print) co_return;
    if (args.onSelectTable) args.onSelectTable(*table, *print);
}
