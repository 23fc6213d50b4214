#include "manage_device/list_device_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/session/permission_ext.h"
#include "home/home_bloc.h"
#include "manage_device/add_device_page.h"
#include "resources/s.h"

namespace {

ShopBranch listDeviceCurrentBranch() {
    const auto home = HomeBloc::current();
    return home ? home->state().branch : ShopBranch{};
}

}  // namespace

QString shopDeviceAddressLine(const ShopDevice& device) {
    const DeviceType type = DeviceEnums::deviceTypeOf(device.deviceType);
    if (type == DeviceType::posOrder || type == DeviceType::pda) return {};
    const QString ip = device.ipAddress.value_or(QString());
    const std::int64_t port = device.port.value_or(0);
    if (ip.isEmpty() || port == 0) return {};
    return ip + QLatin1Char(':') + QString::number(port);
}

ListDevicePage::ListDevicePage(ListDeviceArgs args, QWidget* parent)
    : ListDevicePage(std::move(args), ListDeviceEnvironment::standard(), listDeviceCurrentBranch(), parent) {}

ListDevicePage::ListDevicePage(ListDeviceArgs args, ListDeviceEnvironment environment, ShopBranch branch, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    const bool selectMode = static_cast<bool>(args_.onSelect);
    bloc_ = new ListDeviceBloc(std::move(environment), std::move(branch), selectMode);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.listDevice();
    column->addWidget(new CAppBar(bar, this));
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(16, 8, 16, 8);
    if (!selectMode) {
        search_ = new QLineEdit;
        search_->setPlaceholderText(s.inputNameToSearch());
        tools->addWidget(search_, 1);
        debounce_ = Clock::instance().createTimer(this);
        debounce_->setSingleShot(true);
        debounce_->setInterval(std::chrono::milliseconds(500));
        connect(search_, &QLineEdit::textEdited, this, [this] { debounce_->start(); });
        connect(debounce_.get(), &ClockTimer::timeout, this,
                [this] { bloc_->add(ListDeviceEvents::OnSearchDevice{search_->text()}); });
    }
    auto* add = new QPushButton(s.create());
    add->setObjectName(QStringLiteral("addDevice"));
    connect(add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    tools->addStretch();
    tools->addWidget(add);
    column->addLayout(tools);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    cards_ = new QVBoxLayout(holder);
    cards_->setSpacing(12);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    bloc_->listen(this, [this](const ListDeviceState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(ListDeviceEvents::OnInit{});
}

ListDevicePage::~ListDevicePage() { bloc_->closeAndDeleteLater(); }

void ListDevicePage::render(const ListDeviceState& state) {
    while (QLayoutItem* item = cards_->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    if (state.loading) {
        cards_->addWidget(new QLabel(QStringLiteral("…")));
    } else if (state.devices.isEmpty()) {
        auto* empty = new QLabel(S::current().noData());
        empty->setAlignment(Qt::AlignCenter);
        cards_->addWidget(empty);
    } else {
        for (const ShopDevice& device : state.devices) cards_->addWidget(card(device, state.selectMode));
    }
    cards_->addStretch();
}

QWidget* ListDevicePage::card(const ShopDevice& device, bool selectMode) {
    const S s = S::current();
    const DeviceType type = DeviceEnums::deviceTypeOf(device.deviceType);
    const QString colour = QStringLiteral("#%1").arg(DeviceEnums::rgb(type), 6, 16, QLatin1Char('0'));
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("deviceCard"));
    const bool selected = bloc_->state().shopDevice && bloc_->state().shopDevice->id == device.id;
    box->setStyleSheet(QStringLiteral("#deviceCard { border: 1px solid %1; border-radius: 12px; }")
                           .arg(selected ? QStringLiteral("#1E88E5") : QStringLiteral("#E0E0E0")));
    auto* row = new QHBoxLayout(box);
    QStringList lines{QStringLiteral("<b>%1</b>").arg(device.name.toHtmlEscaped()),
                      QStringLiteral("<span style='color:%1'>%2</span> · %3")
                          .arg(colour, DeviceEnums::title(type).toHtmlEscaped(), device.deviceCode.toHtmlEscaped())};
    const QString address = shopDeviceAddressLine(device);
    if (!address.isEmpty()) lines << QStringLiteral("<span style='color:#757575'>%1</span>").arg(address);
    if (selectMode) {
        const bool active = device.status == 1;
        lines << QStringLiteral("<span style='color:%1'>%2</span>")
                     .arg(active ? QStringLiteral("#F76262") : QStringLiteral("#22A06B"), active ? s.isActive() : s.inactive());
    }
    auto* text = new QLabel(lines.join(QStringLiteral("<br>")));
    text->setObjectName(QStringLiteral("deviceCardText"));
    row->addWidget(text, 1);
    if (selectMode) {
        auto* choose = new QPushButton(s.select());
        connect(choose, &QPushButton::clicked, this, [this, device] { pick(device); });
        row->addWidget(choose);
    } else {
        auto* editButton = new QPushButton(s.edit());
        auto* deleteButton = new QPushButton(s.delete_());
        deleteButton->setStyleSheet(QStringLiteral("color: #F76262;"));
        connect(editButton, &QPushButton::clicked, this, [this, device] { edit(device); });
        connect(deleteButton, &QPushButton::clicked, this, [this, device] { remove(device); });
        row->addWidget(editButton);
        row->addWidget(deleteButton);
    }
    return box;
}

QStringList ListDevicePage::cardTexts() const {
    QStringList out;
    for (QLabel* label : findChildren<QLabel*>(QStringLiteral("deviceCardText"))) {
        if (!label->parentWidget()->testAttribute(Qt::WA_WState_Hidden) || label->isVisibleTo(this)) out << label->text();
    }
    return out;
}

void ListDevicePage::edit(std::optional<ShopDevice> device) {
    if (!PermissionExt::checkAndNoti(Permission::addEditDevice)) return;
    QPointer<ListDevicePage> self(this);
    AddDeviceArgs args;
    args.shopDevice = std::move(device);
    args.shopBranch = bloc_->state().shopBranch;
    args.isCurrentDevice = false;
    args.onSaved = [self](const ShopDevice& saved) {
        if (self) self->bloc_->add(ListDeviceEvents::OnAddDevice{saved});
    };
    if (Navigator* navigator = Navigator::maybeOf(this)) {
        navigator->pushNamed(QString::fromLatin1(ManageDeviceRoutes::kAddDevice), QVariant::fromValue(args));
    }
}

QCoro::Task<void> ListDevicePage::remove(ShopDevice device) {
    const S s = S::current();
    QPointer<ListDevicePage> self(this);
    ViewUtils::ConfirmDialogArgs confirm;
    confirm.title = s.deleteDevice();
    confirm.message = s.areYouSure();
    confirm.yesText = s.delete_();
    confirm.yesColor = QColor(0xF7, 0x62, 0x62);
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(this, confirm);
    if (!self || answer != true) co_return;
    bloc_->add(ListDeviceEvents::OnDeleteDevice{device, {}});
}

QCoro::Task<void> ListDevicePage::pick(ShopDevice device) {
    const S s = S::current();
    QPointer<ListDevicePage> self(this);
    if (device.status == 1) {
        // Another installation is signed in as this device: taking it signs that one out.
        ViewUtils::ConfirmDialogArgs confirm;
        confirm.title = s.notification();
        confirm.message = s.deviceAlreadyLoggedIn();
        confirm.noText = s.cancel();
        confirm.yesText = s.resume();
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(this, confirm);
        if (!self || answer != true) co_return;
    }
    const auto onSelect = args_.onSelect;
    if (Route* route = Route::of(this); route && route->navigator()) route->navigator()->removeRoute(route);
    if (onSelect) onSelect(device);
}

std::optional<RouteSpec> ManageDeviceRoutes::generate(const RouteSettings& settings) {
    if (settings.name == QLatin1String(kListDevice)) {
        if (settings.arguments.isValid() && !settings.arguments.canConvert<ListDeviceArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new ListDevicePage(route.arguments.value<ListDeviceArgs>());
                         },
                         false};
    }
    if (settings.name == QLatin1String(kAddDevice)) {
        if (!settings.arguments.canConvert<AddDeviceArgs>()) return std::nullopt;
        return RouteSpec{settings,
                         [](const RouteSettings& route) -> QWidget* {
                             return new AddDevicePage(route.arguments.value<AddDeviceArgs>());
                         },
                         false};
    }
    return std::nullopt;
}
