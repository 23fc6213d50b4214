#include "socket_manager/widgets/socket_client_page.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "device_link_blocks.h"
#include "socket_manager/link_texts.h"
#include "socket_manager/pda_socket.h"
#include "socket_manager/socket_client_cubit.h"
#include "socket_manager/widgets/socket_manager_routes.h"

using namespace device_link_blocks;

class SocketClientPage::Parts {
public:
    QLabel* status = nullptr;
    QLabel* cashier = nullptr;
    QWidget* fields = nullptr;
    QHBoxLayout* buttons = nullptr;
    QWidget* scan = nullptr;
    std::optional<Device> selectedCashier;
};

SocketClientPage::SocketClientPage(std::shared_ptr<SocketClientCubit> cubit, bool showSelectCashier, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), showSelectCashier_(showSelectCashier), parts_(std::make_unique<Parts>()) {
    const auto& env = cubit_->environment();
    parts_->selectedCashier = env.masterDevice ? env.masterDevice() : std::nullopt;
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    auto* statusRow = new QHBoxLayout();
    statusRow->addWidget(header(linkText("connectionInformation", "Thông tin kết nối")));
    parts_->status = statusIndicator();
    statusRow->addWidget(parts_->status);
    statusRow->addStretch();
    layout->addLayout(statusRow);
    parts_->cashier = new QLabel();
    layout->addWidget(parts_->cashier);

    parts_->fields = new QWidget();
    auto* fieldsLayout = new QVBoxLayout(parts_->fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    CTextFormFieldFields ip;
    ip.title = linkText("ipAddress", "Địa chỉ IP");
    ip.validator = [](const QString& text) { return SocketClientCubit::validateIpAddress(text); };
    ipField_ = new CTextFormField(ip);
    CTextFormFieldFields port;
    port.title = linkText("port", "Cổng");
    port.keyboardType = KeyboardType::number;
    port.validator = [](const QString& text) { return SocketClientCubit::validatePort(text); };
    portField_ = new CTextFormField(port);
    fieldsLayout->addWidget(ipField_);
    fieldsLayout->addWidget(portField_);
    layout->addWidget(parts_->fields);
    parts_->fields->setVisible(!cubit_->usePusher());

    parts_->buttons = new QHBoxLayout();
    layout->addLayout(parts_->buttons);
    // The shop-network scan of the cashiers is not offered on this platform: the list stays empty.
    parts_->scan = new QWidget();
    auto* scanLayout = new QVBoxLayout(parts_->scan);
    scanLayout->addWidget(header(linkText("recentDevices", "Thiết bị gần đây")));
    scanLayout->addWidget(new QLabel(linkText("noCashierDeviceFound", "Không tìm thấy thiết bị thu ngân nào.")));
    layout->addWidget(parts_->scan);
    layout->addStretch();

    // The address starts with the link's last one, else the stored cashier's, else empty.
    PdaSocket& socket = cubit_->socket();
    ipField_->setText(socket.serverIp().value_or(
        parts_->selectedCashier ? parts_->selectedCashier->ipAddress.value_or(QString()) : QString()));
    std::int64_t startPort = PdaSocket::kDefaultPort;
    if (socket.serverPort()) {
        startPort = *socket.serverPort();
    } else if (parts_->selectedCashier && parts_->selectedCashier->port) {
        startPort = *parts_->selectedCashier->port;
    }
    portField_->setText(QString::number(startPort));

    CAppBarFields bar;
    bar.title = linkText("connectCashierMachine", "Kết nối máy thu ngân");
    bar.onBack = [self = QPointer<SocketClientPage>(this)]() -> QCoro::Task<bool> {
        // Leaving hands the connection state to the page that opened this one.
        if (self) {
            if (Navigator* navigator = Navigator::maybeOf(self)) navigator->maybePop(QVariant(self->cubit_->isConnected()));
        }
        co_return false;
    };
    CScaffoldFields frame;
    frame.appBar = new CAppBar(bar);
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CScaffold(frame));
    connect(cubit_.get(), &SocketClientCubit::connectedChanged, this, [this] { refresh(); });
    refresh();
}

SocketClientPage::~SocketClientPage() = default;

void SocketClientPage::pressConnect() {
    if (cubit_->usePusher()) {
        runGuarded(cubit_->connectPusher(), "SocketClientPage.connect");
        return;
    }
    const bool ipValid = ipField_->validate();
    const bool portValid = portField_->validate();
    if (!ipValid || !portValid) return;
    runGuarded(cubit_->connectSocket(ipField_->text().trimmed(), portField_->text().trimmed().toInt()),
               "SocketClientPage.connect");
}

void SocketClientPage::refresh() {
    const bool connected = cubit_->isConnected();
    setStatus(parts_->status, connected,
              connected ? linkText("connected", "Đã kết nối") : linkText("notConnected", "Chưa kết nối"));
    parts_->cashier->setText(linkText("cashierSelected", "Thu ngân đang chọn") + QStringLiteral(": ") +
                             (parts_->selectedCashier ? parts_->selectedCashier->name : QString()));
    ipField_->setEnabledField(!connected);
    portField_->setEnabledField(!connected);
    parts_->scan->setVisible(!cubit_->usePusher() && !connected);
    clearLayout(parts_->buttons);
    CButtonArgs main;
    if (connected) {
        main.label = linkText("disconnect", "Ngắt kết nối");
        main.backgroundColor = QColor(220, 53, 69);
        parts_->buttons->addWidget(CButton::custom(
            [this] { runGuarded(cubit_->disconnect(), "SocketClientPage.disconnect"); }, main));
    } else {
        main.label = linkText("connect", "Kết nối");
        parts_->buttons->addWidget(CButton::custom([this] { pressConnect(); }, main));
    }
    if (!cubit_->usePusher()) {
        CButtonArgs check;
        check.label = linkText("checkConnection", "Kiểm tra kết nối");
        parts_->buttons->addWidget(CButton::custom(
            [this] { SocketManagerRoutes::openDiagnostics(this, ipField_->text().trimmed()); }, check));
    }
}
