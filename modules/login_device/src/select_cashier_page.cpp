#include "login_device/select_cashier_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "data/entities/device/order_code_setting_dto.h"
#include "domain/login_use_case.h"
#include "domain/shop_device_use_case.h"
#include "login_device_layouts.h"
#include "resources/s.h"

namespace select_cashier_detail {

QCoro::Task<void> syncShopDevices() {
    co_await ServiceLocator::instance().get<ShopDeviceUseCase>()->syncShopDevices();
}

QCoro::Task<void> connect(Device device) {
    auto connection = ServiceLocator::instance().getOrNull<CashierConnection>();
    // Without the device link in this build there is nothing to connect: the choice is kept and
    // the link connects when it starts.
    if (!connection) co_return;
    co_await connection->initializeConnection(std::move(device));
}

QCoro::Task<bool> confirmReconfigure(QWidget* context) {
    ViewUtils::ConfirmDialogArgs args;
    args.title = S::current().connectionError();
    args.message = S::current().cashierDeviceConnectionFailed();
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(context, args);
    co_return answer.value_or(false);
}

QCoro::Task<bool> openSocketClientPage(QWidget* context) {
    Navigator* navigator = Navigator::maybeOf(context);
    if (!navigator) co_return false;
    const QVariant result = co_await navigator->pushNamed(QStringLiteral("/socket_client"));
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

QCoro::Task<bool> confirmLogout(QWidget* context) {
    co_return co_await CommonFunc::showLogoutDialog(context);
}

QCoro::Task<void> logout(QWidget* context) {
    CommonFunc::LogoutOptions options;
    options.context = context;
    co_await CommonFunc::logout(options);
}

}  // namespace select_cashier_detail

SelectCashierEnvironment SelectCashierEnvironment::standard() {
    SelectCashierEnvironment e;
    e.syncShopDevices = &select_cashier_detail::syncShopDevices;
    e.loadCashiers = [] {
        return ServiceLocator::instance().get<ShopDeviceUseCase>()->loadShopDevicesByDeviceType(0);
    };
    e.clearMasterDevice = [] { ServiceLocator::instance().get<LoginUseCase>()->clearMasterDevice(); };
    e.saveDevice = [](const Device& d) { ServiceLocator::instance().get<LoginUseCase>()->saveDevice(d); };
    e.connect = &select_cashier_detail::connect;
    e.sendsOrdersThroughChannel = [] {
        const auto login = ServiceLocator::instance().get<LoginUseCase>()->getLoginDevice();
        return login && OrderCodeSettingDto::fromDevice(*login).sendOrderBy == 1;
    };
    e.confirmReconfigure = &select_cashier_detail::confirmReconfigure;
    e.openSocketClientPage = &select_cashier_detail::openSocketClientPage;
    e.confirmLogout = &select_cashier_detail::confirmLogout;
    e.logout = &select_cashier_detail::logout;
    e.showLoading = [](QWidget* context) { ViewUtils::showLoading(context); };
    e.closeLoading = [] { ViewUtils::closeLoading(); };
    e.toastError = [](const QString& m) { ViewUtils::showToastError(m); };
    return e;
}

namespace {

class SelectCashierRow : public QWidget {
public:
    SelectCashierRow(const QString& name, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->addWidget(CText::body(QStringLiteral("▣"), {.color = AppColors::current().primary}));
        row->addWidget(CText::body(name, {.fontWeight = 500}), 1);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, QColor(0xF3, 0xF4, 0xF6));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

SelectCashierPage::SelectCashierPage(SelectCashierPageArgs args, SelectCashierEnvironment environment,
                                     QWidget* parent)
    : QWidget(parent), args_(args), env_(std::move(environment)) {
    const S s = S::current();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* illustration = CText::display(QStringLiteral("☁"), {.fontSize = 56,
                                                             .color = AppColors::current().primary,
                                                             .textAlign = TextAlign::center});
    illustration->setFixedSize(80, 80);
    column->addWidget(illustration, 0, Qt::AlignHCenter);
    auto* heading = new QHBoxLayout;
    heading->addStretch(1);
    heading->addWidget(CText::title(s.selectDevice() + QLatin1Char(' '), {.fontWeight = 700}));
    heading->addWidget(CText::title(s.cashier(), {.fontWeight = 700, .color = AppColors::current().primary}));
    heading->addStretch(1);
    column->addLayout(heading);
    column->addWidget(CText::body(s.cashierDeviceRequirement(),
                                  {.color = QColor(0x75, 0x75, 0x75), .textAlign = TextAlign::center,
                                   .maxLines = 5}));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget;
    list_ = new QVBoxLayout(rows);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(8);
    list_->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);

    CAppBarFields bar;
    bar.actions = {CAppBarAction::label(s.refresh(), [this] { runGuarded(syncCashiers(), "cashier list"); })};
    if (args_.isShowLogout) {
        // Also on the first page, where the bar would show no back control of its own.
        bar.leading = new CTextButton({.onTap = [this] { runGuarded(handleLogout(), "sign-out"); },
                                       .labelText = QStringLiteral("←"),
                                       .textColor = Qt::white,
                                       .fontSize = 22,
                                       .identifier = QStringLiteral("select_cashier_logout")});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body, .appBar = new CAppBar(std::move(bar))}));
}

SelectCashierPage::~SelectCashierPage() { *alive_ = false; }

void SelectCashierPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loadedOnce_) return;
    loadedOnce_ = true;
    QTimer::singleShot(0, this, [this] { runGuarded(syncCashiers(), "cashier list"); });
}

QCoro::Task<void> SelectCashierPage::syncCashiers() {
    const std::shared_ptr<bool> alive = alive_;
    const SelectCashierEnvironment env = env_;
    env.showLoading(this);
    try {
        co_await env.syncShopDevices();
    } catch (...) {
        // The stored list stands in for a failed download.
    }
    QList<ShopDevice> cashiers;
    try {
        cashiers = env.loadCashiers();
    } catch (...) {
        env.closeLoading();
        throw;
    }
    env.closeLoading();
    if (!*alive) co_return;
    cashiers_ = cashiers;
    render();
}

void SelectCashierPage::render() {
    loginDeviceClearLayout(list_);
    for (const ShopDevice& device : cashiers_) {
        list_->addWidget(new SelectCashierRow(device.name, [this, device] {
            handleCashierSelection(device);
        }));
    }
    list_->addStretch(1);
}

void SelectCashierPage::close(const Device& device) {
    Route* route = Route::of(this);
    if (route && route->navigator()) route->navigator()->removeRoute(route, QVariant::fromValue(device));
}

void SelectCashierPage::handleCashierSelection(const ShopDevice& shopDevice) {
    if (busy_) return;
    Device device = Device::fromShopDevice(shopDevice);
    device.isMasterDevice = true;
    env_.clearMasterDevice();
    env_.saveDevice(device);
    if (!args_.isConnectCashier) {
        close(device);
        return;
    }
    busy_ = true;
    runGuarded(connectTo(device), "cashier connection");
}

QCoro::Task<void> SelectCashierPage::connectTo(Device device) {
    const std::shared_ptr<bool> alive = alive_;
    const SelectCashierEnvironment env = env_;
    env.showLoading(this);
    std::optional<QString> failure;
    try {
        co_await env.connect(device);
    } catch (const CashierConnectionError& error) {
        switch (error.kind()) {
        case CashierConnectionError::Kind::networkUnavailable:
        case CashierConnectionError::Kind::connection:
            failure = error.message();
            break;
        case CashierConnectionError::Kind::timeout:
            failure = S::current().connectionTimeout();
            break;
        case CashierConnectionError::Kind::other:
            failure = S::current().connectionFailedRetryLater1();
            break;
        }
    } catch (...) {
        failure = S::current().connectionFailedRetryLater1();
    }
    env.closeLoading();
    if (!failure) {
        if (*alive) close(device);
        co_return;
    }
    if (*alive) busy_ = false;
    // No linked cashier after a failure, so the next start asks again.
    env.clearMasterDevice();
    env.toastError(*failure);
    if (!*alive || env.sendsOrdersThroughChannel()) co_return;
    if (!co_await env.confirmReconfigure(this) || !*alive) co_return;
    env.saveDevice(device);
    const bool connected = co_await env.openSocketClientPage(this);
    if (connected && *alive) {
        close(device);
    } else if (!connected) {
        env.clearMasterDevice();
    }
}

QCoro::Task<void> SelectCashierPage::handleLogout() {
    const SelectCashierEnvironment env = env_;
    if (co_await env.confirmLogout(this)) co_await env.logout(this);
}
