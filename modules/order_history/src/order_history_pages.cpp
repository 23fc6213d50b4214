#include "data/entities/order/order_status.h"
#include "order_history/order_history_pages.h"

#include <QComboBox>
#include <QInputDialog>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include "common/clock.h"
#include "common/composite/no_permission_page.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/local_ids.h"
#include "common/session/permission_ext.h"
#include "domain/order_engine/order_session.h"
#include "domain/order_engine/reorder_order_factory.h"
#include "domain/order_use_case.h"
#include "initializer/root_navigation.h"
#include "order_detail/order_detail_page.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/screens/ordering_routes.h"
#include "resources/s.h"
#include "return_order/record_page_kit.h"

using namespace OrderHistoryEvents;
using namespace RecordPageKit;

namespace {

QString historyPaymentText(const Order& order) {
    const S s = S::current();
    if (order.status == 5) return s.cancelled();
    if (order.paymentStatus == 2 || order.paymentStatus == 3) return s.paided();
    if (order.paymentStatus == 1) return s.partialPaid();
    return s.unpaid();
}

// Starts a new order from a past one on the order screen.
void historyReorder(QWidget* context, const Order& past) {
    Navigator* navigator = context ? Navigator::maybeOf(context) : nullptr;
    if (!navigator) navigator = RootNavigation::rootNavigator();
    if (!navigator) return;
    OrderSession session;
    session.shopId = CommonFunc::getShopId();
    session.now = Clock::instance().now();
    session.newLocalId = [] { return CommonFunc::randomId(); };
    OrderingPageTabletArgs args = OrderingPageTabletArgs::counter();
    args.order = ReorderOrderFactory::create(past, session);
    args.productsText = ReorderOrderFactory::createProductsText(past);
    const bool hadTable = past.tableId.value_or(0) != 0 || !past.tableName.value_or(QString()).isEmpty();
    if (hadTable) {
        args.tableId = past.tableId.value_or(0) != 0 ? past.tableId : std::nullopt;
        args.tableName = past.tableName;
        args.personNum = past.personNum;
        args.atCounter = false;
    }
    args.isReorder = true;
    runGuarded([](Navigator* nav, OrderingPageTabletArgs a) -> QCoro::Task<void> {
        co_await nav->pushNamed(QString::fromLatin1(OrderingRoutes::kTablet), QVariant::fromValue(a));
    }(navigator, std::move(args)), "OrderHistory.reorder");
}

}  // namespace

OrderHistoryPage::OrderHistoryPage(OrderHistoryArgs args, QWidget* parent)
    : OrderHistoryPage(args, OrderHistoryEnvironment::standard(), parent) {}

OrderHistoryPage::OrderHistoryPage(OrderHistoryArgs args, OrderHistoryEnvironment environment,
                                   QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    setObjectName(QStringLiteral("orderHistoryPage"));
    bloc_ = new OrderHistoryBloc(std::move(environment),
                                 HistoryDateRange::of(HistoryDateRange::Kind::today, Clock::instance().now()));
    bloc_->add(OrderHistoryPageInitiated{args.initialTab});
    if (!PermissionExt::isGranted(Permission::cashManagement)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new NoPermissionPage(s.orderHistory()));
        return;
    }
    QPointer<OrderHistoryPage> self(this);
    serverActions_ = new QWidget;
    auto* actionRow = new QHBoxLayout(serverActions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    auto* search = button(QStringLiteral("🔍"), [self] {
        if (!self) return;
        bool ok = false;
        const QString word = QInputDialog::getText(self, S::current().inputBillCodeNamePhone(),
                                                   S::current().inputBillCodeNamePhone(),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok && self) self->bloc_->add(OnRefreshSearchOrders{word.trimmed()});
    }, false);
    auto* filter = button(S::current().configFilter(), [self] {
        if (!self) return;
        OrderHistoryFilterPageArgs filterArgs;
        filterArgs.filter = self->bloc_->state().filter;
        filterArgs.orderHistoryBloc = self->bloc_;
        filterArgs.onApply = [self](const OrderHistoryFilterDto& chosen) {
            if (self) self->bloc_->add(OnChangeFilter{chosen});
        };
        if (Navigator* navigator = Navigator::maybeOf(self)) {
            runGuarded([](Navigator* nav, OrderHistoryFilterPageArgs a) -> QCoro::Task<void> {
                co_await nav->pushNamed(QString::fromLatin1(OrderHistoryRoutes::kFilter), QVariant::fromValue(a));
            }(navigator, filterArgs), "OrderHistory.filter");
        }
    }, false);
    filter->setObjectName(QStringLiteral("historyFilter"));
    filterDot_ = new QLabel(QStringLiteral("●"));
    filterDot_->setStyleSheet(QStringLiteral("color: #F76262;"));
    actionRow->addWidget(search);
    actionRow->addWidget(filter);
    actionRow->addWidget(filterDot_);
    QVBoxLayout* body = nullptr;
    QVBoxLayout* column = scaffold(this, s.order(), &body, {serverActions_});
    tabs_ = new QTabBar;
    tabs_->addTab(s.recentOrder());
    tabs_->addTab(s.notSync());
    body->addWidget(tabs_);
    QObject::connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) { bloc_->add(OnChangeTab{index}); });
    stack_ = new QStackedWidget;
    body->addWidget(stack_, 1);

    auto* server = new QWidget;
    auto* serverColumn = new QVBoxLayout(server);
    auto* dateRow = new QHBoxLayout;
    const bool anyTime = PermissionExt::isGranted(Permission::reportTimeAnyTime);
    auto step = [self, anyTime](int direction) {
        if (!self) return;
        const auto kinds = HistoryDateRange::allowed(anyTime);
        const auto current = self->bloc_->state().dateFilterOption.kind;
        auto it = std::find(kinds.begin(), kinds.end(), current);
        const int index = int(it - kinds.begin()) + direction;
        if (it == kinds.end() || index < 0 || index >= int(kinds.size())) return;
        self->bloc_->add(OnChangeDateFilter{HistoryDateRange::of(kinds[std::size_t(index)], Clock::instance().now())});
    };
    dateRow->addWidget(button(QStringLiteral("‹"), [step] { step(1); }, false));
    dateLabel_ = new QLabel;
    dateLabel_->setAlignment(Qt::AlignCenter);
    dateRow->addWidget(dateLabel_, 1);
    dateRow->addWidget(button(QStringLiteral("›"), [step] { step(-1); }, false));
    serverColumn->addLayout(dateRow);
    statusTabs_ = new QTabBar;
    for (StatusFilter value : StatusFilterExt::values()) statusTabs_->addTab(StatusFilterExt::name(value));
    QObject::connect(statusTabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        bloc_->add(OnChangeStatusFilter{StatusFilterExt::values()[std::size_t(index)]});
    });
    serverColumn->addWidget(statusTabs_);
    auto* serverListHolder = new QWidget;
    serverList_ = new QVBoxLayout(serverListHolder);
    serverColumn->addWidget(serverListHolder, 1);
    auto* more = button(QStringLiteral("…"), [self] { if (self) self->bloc_->add(OnLoadMoreOrders{}); }, false);
    serverColumn->addWidget(more);
    stack_->addWidget(server);

    auto* local = new QWidget;
    auto* localColumn = new QVBoxLayout(local);
    auto* localHolder = new QWidget;
    localList_ = new QVBoxLayout(localHolder);
    localColumn->addWidget(localHolder, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(s.sendCheck(), [self] { if (self) self->bloc_->add(OnSendDataToSever{}); }, false));
    buttons->addWidget(button(s.syncOrder1(), [self] { if (self) self->bloc_->add(OnSyncOrderLocal{}); }));
    localColumn->addLayout(buttons);
    stack_->addWidget(local);
    Q_UNUSED(column);

    bloc_->listen(this, [this](const OrderHistoryState& state) {
        if (state.needLoadOrders) {
            if (state.currentTab == 1) {
                bloc_->add(OnLoadOrderLocal{});
            } else {
                bloc_->add(OnRefreshOrders{});
            }
        }
        render(state);
    });
    render(bloc_->state());
}

OrderHistoryPage::~OrderHistoryPage() {
    bloc_->closeAndDeleteLater();
}

QWidget* OrderHistoryPage::orderRow(const Order& order, bool isLocal) {
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("historyOrder"));
    row->setFlat(true);
    auto* layout = new QHBoxLayout(row);
    auto* left = new QLabel(order.code.value_or(order.codeLocal.value_or(QString())) + QStringLiteral("\n") +
                            order.getDisplayRegDate());
    auto* right = new QLabel(money(order.grandTotal) + QStringLiteral("\n") + historyPaymentText(order));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(left, 1);
    layout->addWidget(right);
    row->setMinimumHeight(56);
    QPointer<OrderHistoryPage> self(this);
    QObject::connect(row, &QPushButton::clicked, this, [self, order, isLocal] {
        if (self) self->openOrder(order, isLocal);
    });
    return row;
}

void OrderHistoryPage::render(const OrderHistoryState& state) {
    if (!stack_) return;
    tabs_->setCurrentIndex(state.currentTab);
    stack_->setCurrentIndex(state.currentTab);
    serverActions_->setVisible(state.currentTab == 0);
    filterDot_->setVisible(!state.filter.isDefault());
    dateLabel_->setText(state.dateFilterOption.label());
    const auto& values = StatusFilterExt::values();
    statusTabs_->setCurrentIndex(int(std::find(values.begin(), values.end(), state.statusFilter) - values.begin()));
    clear(serverList_);
    const ListViewState<Order>& list = state.serverOrdersState;
    if (list.msg) {
        serverList_->addWidget(new QLabel(*list.msg));
    } else if (list.isLoading && list.data.isEmpty()) {
        serverList_->addWidget(new QLabel(QStringLiteral("…")));
    }
    for (const Order& order : list.data) serverList_->addWidget(orderRow(order, false));
    serverList_->addStretch();
    clear(localList_);
    for (const Order& order : state.localOrders) localList_->addWidget(orderRow(order, true));
    localList_->addStretch();
}

void OrderHistoryPage::openOrder(const Order& tapped, bool isLocal) {
    QPointer<OrderHistoryPage> self(this);
    runGuarded([](QPointer<OrderHistoryPage> page, Order order, bool local) -> QCoro::Task<void> {
        auto orders = ServiceLocator::instance().getOrNull<OrderUseCase>();
        if (!orders || !page) co_return;
        Order shown = order.clone();
        if (!local) {
            ViewUtils::showLoading();
            try {
                shown = co_await orders->getOrderDetail(order.localId);
            } catch (...) {
                // The row's own copy is shown when the server's cannot be read.
                LogUtils::error(std::current_exception());
            }
            ViewUtils::closeLoading();
        }
        if (!page) co_return;
        const std::optional<OrderStatus> completed = orders->loadCompletedOrderStatus();
        const OrderHistoryDestination where = OrderHistoryBloc::destinationOf(
            shown, completed ? completed->statusId : std::nullopt,
            PermissionExt::isGranted(Permission::viewOrders));
        Navigator* navigator = Navigator::maybeOf(page);
        if (!navigator) co_return;
        if (where == OrderHistoryDestination::detailPage) {
            OrderDetailPageArgs args;
            args.order = shown;
            args.mode = OrderDetailMode::normal;
            args.onCanceled = [page] { if (page) page->bloc()->add(OnRefreshOrders{}); };
            args.onDebtPaid = [page] { if (page) page->bloc()->add(OnRefreshOrders{}); };
            args.onUpdated = [page] { if (page) page->bloc()->add(OnRefreshOrders{}); };
            args.onReorder = [](QWidget* context, const Order& past) { historyReorder(context, past); };
            co_await navigator->pushNamed(QString::fromLatin1(OrderDetailRoutes::kDetailOrder), QVariant::fromValue(args));
        } else if (where == OrderHistoryDestination::orderScreen) {
            const QString localId = shown.localId;
            OrderingOrderDetailArgs args;
            args.order = shown;
            args.onCompleted = [page, localId] { if (page) page->bloc()->add(OnUpdateOrderServerTab{localId}); };
            co_await navigator->pushNamed(QString::fromLatin1(OrderingRoutes::kOrderDetail), QVariant::fromValue(args));
        } else if (where == OrderHistoryDestination::none) {
            PermissionExt::checkAndNoti(Permission::viewOrders);
        } else {
            // The delivery page of subsystem 35 is not built yet: the detail shows the order.
            OrderDetailPageArgs args;
            args.order = shown;
            co_await navigator->pushNamed(QString::fromLatin1(OrderDetailRoutes::kDetailOrder), QVariant::fromValue(args));
        }
    }(self, tapped, isLocal), "OrderHistoryPage.openOrder");
}

OrderHistoryFilterPage::OrderHistoryFilterPage(OrderHistoryFilterPageArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    setObjectName(QStringLiteral("orderHistoryFilterPage"));
    QVBoxLayout* body = nullptr;
    QVBoxLayout* column = scaffold(this, s.configFilter(), &body);
    const OrderHistoryState empty;
    const OrderHistoryState& state = args_.orderHistoryBloc ? args_.orderHistoryBloc->state() : empty;
    auto combo = [&](const QString& title) {
        body->addWidget(heading(title));
        auto* box = new QComboBox;
        box->addItem(s.all(), QVariant());
        body->addWidget(box);
        return box;
    };
    area_ = combo(s.byArea());
    for (const Area& area : state.allAreas) area_->addItem(area.name.value_or(QString()), QVariant::fromValue(area.areaId.value_or(0)));
    table_ = combo(s.byTable());
    staff_ = combo(s.byStaff());
    for (const Staff& staff : state.allStaffs) staff_->addItem(staff.fullName.value_or(QString()), QVariant::fromValue(staff.staffId.value_or(0)));
    fund_ = combo(s.byAsset());
    for (const Asset& asset : state.allAssets) fund_->addItem(asset.name, QVariant::fromValue(asset.assetId));
    body->addStretch();
    auto select = [](QComboBox* box, const std::optional<std::int64_t>& id) {
        const int index = id ? box->findData(QVariant::fromValue(*id)) : 0;
        box->setCurrentIndex(index < 0 ? 0 : index);
    };
    select(area_, args_.filter.areaId);
    areaId_ = area_->currentData().isValid() ? std::optional(area_->currentData().toLongLong()) : std::nullopt;
    fillTables();
    select(table_, args_.filter.tableId);
    select(staff_, args_.filter.accountId);
    select(fund_, args_.filter.assetId);
    QObject::connect(area_, &QComboBox::activated, this, [this](int) {
        const QVariant data = area_->currentData();
        chooseArea(data.isValid() ? std::optional(data.toLongLong()) : std::nullopt);
    });
    auto* bar = new QHBoxLayout;
    bar->addWidget(button(s.reset(), [this] {
        area_->setCurrentIndex(0);
        areaId_.reset();
        fillTables();
        staff_->setCurrentIndex(0);
        fund_->setCurrentIndex(0);
    }, false));
    QPointer<OrderHistoryFilterPage> self(this);
    bar->addWidget(button(s.apply(), [self] {
        if (!self) return;
        const OrderHistoryFilterDto chosen = self->chosen();
        const auto onApply = self->args_.onApply;
        if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
        if (onApply) onApply(chosen);
    }));
    column->addLayout(bar);
}

void OrderHistoryFilterPage::chooseArea(std::optional<std::int64_t> areaId) {
    if (areaId == areaId_) return;
    areaId_ = areaId;
    fillTables();
}

void OrderHistoryFilterPage::fillTables() {
    const OrderHistoryState empty;
    const OrderHistoryState& state = args_.orderHistoryBloc ? args_.orderHistoryBloc->state() : empty;
    table_->clear();
    table_->addItem(S::current().all(), QVariant());
    for (const Table& table : state.allTables) {
        if (areaId_ && table.areaId != areaId_) continue;
        table_->addItem(table.name.value_or(QString()), QVariant::fromValue(table.tableId.value_or(0)));
    }
}

OrderHistoryFilterDto OrderHistoryFilterPage::chosen() const {
    auto id = [](const QComboBox* box) -> std::optional<std::int64_t> {
        const QVariant data = box->currentData();
        return data.isValid() ? std::optional(data.toLongLong()) : std::nullopt;
    };
    OrderHistoryFilterDto filter;
    filter.areaId = id(area_);
    filter.tableId = id(table_);
    filter.accountId = id(staff_);
    filter.assetId = id(fund_);
    return filter;
}

namespace OrderHistoryPages {

QWidget* syncDataDialog(std::shared_ptr<OrderSyncProgress> progress, int count,
                        std::function<void()> onDone) {
    const S s = S::current();
    auto* dialog = new QWidget;
    dialog->setObjectName(QStringLiteral("syncDataDialog"));
    auto* column = new QVBoxLayout(dialog);
    auto* title = new QLabel(s.syncOrder());
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 18px;"));
    column->addWidget(title);
    column->addWidget(new QLabel(s.syncingOrder()));
    auto* bar = new QProgressBar;
    bar->setRange(0, std::max(1, count));
    column->addWidget(bar);
    auto update = [bar, progress, count, onDone, dialog]() {
        const int done = int(progress->ids().size());
        bar->setValue(std::min(done, std::max(1, count)));
        bar->setFormat(done == 0 ? QString() : QStringLiteral("%1/%2").arg(done).arg(count));
        bar->setTextVisible(done != 0);
        if (done >= count && onDone) {
            QTimer::singleShot(0, dialog, onDone);
        }
    };
    QObject::connect(progress.get(), &OrderSyncProgress::changed, dialog, update);
    update();
    return dialog;
}

void showSyncDataDialog(std::shared_ptr<OrderSyncProgress> progress, int count) {
    Navigator* navigator = RootNavigation::rootNavigator();
    if (!navigator) return;
    auto closed = std::make_shared<bool>(false);
    QPointer<Navigator> nav(navigator);
    QWidget* content = syncDataDialog(progress, count, [nav, closed] {
        if (*closed || !nav) return;
        *closed = true;
        nav->pop();
    });
    runGuarded([](Navigator* n, QWidget* c, std::shared_ptr<bool> done) -> QCoro::Task<void> {
        co_await n->showDialog(c);
        *done = true;
    }(navigator, content, closed), "OrderHistory.syncDialog");
}

}  // namespace OrderHistoryPages

std::optional<RouteSpec> OrderHistoryRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kOrderHistory)) {
        // The home shell opens the local tab with its bare index.
        const QVariant& argument = settings.arguments;
        const bool isArgs = argument.canConvert<OrderHistoryArgs>() &&
                            argument.metaType() == QMetaType::fromType<OrderHistoryArgs>();
        const bool isIndex = argument.metaType() == QMetaType::fromType<int>();
        if (argument.isValid() && !isArgs && !isIndex) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             const QVariant& given = route.arguments;
                             OrderHistoryArgs args;
                             if (given.metaType() == QMetaType::fromType<OrderHistoryArgs>()) {
                                 args = given.value<OrderHistoryArgs>();
                             } else if (given.metaType() == QMetaType::fromType<int>()) {
                                 args.initialTab = given.toInt() == 1 ? 1 : 0;
                             }
                             return new OrderHistoryPage(args);
                         },
                         false};
    }
    if (settings.name == QLatin1String(kFilter)) {
        if (!settings.arguments.canConvert<OrderHistoryFilterPageArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new OrderHistoryFilterPage(route.arguments.value<OrderHistoryFilterPageArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
