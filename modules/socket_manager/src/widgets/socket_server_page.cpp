#include "socket_manager/widgets/socket_server_page.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/bars/c_tab_bar.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "device_link_blocks.h"
#include "socket_manager/cashier_pusher.h"
#include "socket_manager/cashier_socket.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/socket_server_cubit.h"
#include "socket_manager/widgets/socket_manager_routes.h"

using namespace device_link_blocks;

class SocketServerPage::Parts {
public:
    QStackedWidget* stack = nullptr;
    QLabel* socketStatus = nullptr;
    QLabel* pusherStatus = nullptr;
    QHBoxLayout* socketButtonSlot = nullptr;
    QHBoxLayout* pusherButtonSlot = nullptr;
    QVBoxLayout* socketDevices = nullptr;
    QVBoxLayout* pusherDevices = nullptr;
    CButton* socketToggle = nullptr;
};

namespace {

// The start/stop button: "Khởi động" in the primary colour while stopped, "Dừng" in red while running.
CButton* serverToggleButton(bool running, std::function<void()> onTap) {
    CButtonArgs args;
    args.label = running ? linkText("stop", "Dừng") : linkText("start", "Khởi động");
    args.backgroundColor = running ? QColor(220, 53, 69) : AppColors::current().primary;
    return CButton::custom(std::move(onTap), args);
}

// The top of both tabs: this device's identity, then "Trạng thái" with the status pill.
QLabel* addIdentityAndStatus(QVBoxLayout* layout, const SocketServerCubit::Environment& env) {
    layout->addWidget(deviceInfo(env.loginDevice ? env.loginDevice() : std::nullopt));
    auto* statusRow = new QHBoxLayout();
    statusRow->addWidget(header(linkText("status", "Trạng thái")));
    QLabel* indicator = statusIndicator();
    statusRow->addWidget(indicator);
    statusRow->addStretch();
    layout->addLayout(statusRow);
    return indicator;
}

}  // namespace

SocketServerPage::SocketServerPage(std::shared_ptr<SocketServerCubit> cubit, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), parts_(std::make_unique<Parts>()) {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* controller = new CTabController(2, 0, this);
    CTabBarFields tabs;
    tabs.controller = controller;
    tabs.labels = {linkText("wifiConnection", "Kết nối Wifi"), linkText("internetConnection", "Kết nối Internet")};
    layout->addWidget(new CTabBar(tabs));
    parts_->stack = new QStackedWidget();
    parts_->stack->addWidget(buildSocketTab());
    parts_->stack->addWidget(buildWebSocketTab());
    layout->addWidget(parts_->stack, 1);
    connect(controller, &CTabController::indexChanged, parts_->stack, &QStackedWidget::setCurrentIndex);

    CAppBarFields bar;
    bar.title = linkText("connection", "Kết nối");
    CScaffoldFields frame;
    frame.appBar = new CAppBar(bar);
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CScaffold(frame));

    connect(&cubit_->socket(), &CashierSocket::runningChanged, this, [this] { refreshSocketTab(); });
    connect(&cubit_->socket(), &CashierSocket::clientsChanged, this, [this] { refreshSocketTab(); });
    connect(&cubit_->pusher(), &CashierPusher::connectedChanged, this, [this] { refreshWebSocketTab(); });
    connect(&cubit_->pusher(), &CashierPusher::connectedPdasChanged, this, [this] { refreshWebSocketTab(); });
    refreshSocketTab();
    refreshWebSocketTab();
}

SocketServerPage::~SocketServerPage() = default;

void SocketServerPage::showTab(int index) {
    parts_->stack->setCurrentIndex(index);
}

QWidget* SocketServerPage::buildSocketTab() {
    auto* tab = new QWidget();
    auto* layout = new QVBoxLayout(tab);
    parts_->socketStatus = addIdentityAndStatus(layout, cubit_->environment());

    CTextFormFieldFields ip;
    ip.title = linkText("ipAddress", "Địa chỉ IP");
    ip.readOnly = true;
    ipField_ = new CTextFormField(ip);
    auto* ipRow = new QHBoxLayout();
    ipRow->addWidget(ipField_, 1);
    auto* sync = new QPushButton(linkText("syncIp", "Đồng bộ IP"));
    sync->setFlat(true);
    connect(sync, &QPushButton::clicked, this, [this] { runGuarded(cubit_->updateIpAddress(), "SocketServerPage.syncIp"); });
    ipRow->addWidget(sync);
    layout->addLayout(ipRow);

    CTextFormFieldFields port;
    port.title = linkText("port", "Cổng");
    port.keyboardType = KeyboardType::number;
    port.validator = [](const QString& text) { return SocketServerCubit::validatePort(text); };
    portField_ = new CTextFormField(port);
    layout->addWidget(portField_);

    auto* buttons = new QHBoxLayout();
    parts_->socketButtonSlot = new QHBoxLayout();
    buttons->addLayout(parts_->socketButtonSlot, 2);
    CButtonArgs check;
    check.label = linkText("checkWifiConnection", "Kiểm tra kết nối wifi");
    buttons->addWidget(CButton::custom([this] { SocketManagerRoutes::openDiagnostics(this, std::nullopt); }, check), 3);
    layout->addLayout(buttons);
    layout->addWidget(header(linkText("connectedDevices", "Thiết bị đang kết nối")));
    parts_->socketDevices = new QVBoxLayout();
    layout->addLayout(parts_->socketDevices);
    layout->addStretch();

    // Filled once, after the tab is first shown; a later address change shows on the next page.
    portField_->setText(QString::number(cubit_->getCurrentPort()));
    QPointer<SocketServerPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        const std::optional<QString> address = self->cubit_->getLocalIpAddress();
        self->ipField_->setText(address.value_or(linkText("cannotGetIpAddress", "Không thể lấy địa chỉ IP")));
    });
    return tab;
}

QWidget* SocketServerPage::buildWebSocketTab() {
    auto* tab = new QWidget();
    auto* layout = new QVBoxLayout(tab);
    parts_->pusherStatus = addIdentityAndStatus(layout, cubit_->environment());
    parts_->pusherButtonSlot = new QHBoxLayout();
    layout->addLayout(parts_->pusherButtonSlot);
    layout->addWidget(header(linkText("connectedDevices", "Thiết bị đang kết nối")));
    parts_->pusherDevices = new QVBoxLayout();
    layout->addLayout(parts_->pusherDevices);
    layout->addStretch();
    return tab;
}

void SocketServerPage::pressSocketToggle() {
    if (!portField_->validate()) return;
    runGuarded(cubit_->toggleSocketServer(portField_->text().trimmed().toInt()), "SocketServerPage.toggle");
}

void SocketServerPage::refreshSocketTab() {
    const bool running = cubit_->socket().isServerRunning();
    setStatus(parts_->socketStatus, running, running ? linkText("running", "Đang chạy") : linkText("stopped", "Đã dừng"));
    portField_->setEnabledField(!running);
    clearLayout(parts_->socketButtonSlot);
    parts_->socketToggle = serverToggleButton(running, [this] { pressSocketToggle(); });
    parts_->socketButtonSlot->addWidget(parts_->socketToggle);
    fillDevices(parts_->socketDevices, cubit_->socket().connectedClients());
}

void SocketServerPage::refreshWebSocketTab() {
    const bool connected = cubit_->pusher().isConnected();
    setStatus(parts_->pusherStatus, connected,
              connected ? linkText("running", "Đang chạy") : linkText("stopped", "Đã dừng"));
    clearLayout(parts_->pusherButtonSlot);
    parts_->pusherButtonSlot->addWidget(serverToggleButton(
        connected, [this] { runGuarded(cubit_->togglePusher(), "SocketServerPage.togglePusher"); }));
    fillDevices(parts_->pusherDevices, cubit_->pusher().connectedPdas());
}
