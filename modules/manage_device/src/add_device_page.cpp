#include "manage_device/add_device_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "resources/s.h"

namespace {

QWidget* addDeviceSection(QVBoxLayout* column, const char* name, const QString& title, QFormLayout** rows) {
    auto* card = new QWidget;
    card->setObjectName(QString::fromLatin1(name));
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 12px; }").arg(QString::fromLatin1(name)));
    auto* inner = new QVBoxLayout(card);
    auto* header = new QLabel(title);
    header->setStyleSheet(QStringLiteral("font-weight: 700;"));
    inner->addWidget(header);
    *rows = new QFormLayout;
    inner->addLayout(*rows);
    column->addWidget(card);
    return card;
}

template <class T>
QComboBox* addDeviceCombo(const char* name, const QList<T>& values) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    for (T value : values) box->addItem(DeviceEnums::title(value), static_cast<int>(value));
    return box;
}

template <class T>
void addDeviceSelect(QComboBox* box, T value) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(box->findData(static_cast<int>(value)));
}

}  // namespace

AddDevicePage::AddDevicePage(AddDeviceArgs args, QWidget* parent)
    : AddDevicePage(std::move(args), AddDeviceEnvironment::standard(), parent) {}

AddDevicePage::AddDevicePage(AddDeviceArgs args, AddDeviceEnvironment environment, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    namespace E = AddDeviceEvents;
    const S s = S::current();
    bloc_ = new AddDeviceBloc(std::move(environment), args_);
    title_ = !args_.shopDevice ? s.registerDevice() : args_.isCurrentDevice ? s.deviceInfor() : s.editDevice();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = title_;
    outer->addWidget(new CAppBar(bar, this));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    QFormLayout* rows = nullptr;
    addDeviceSection(column, "deviceInfor", s.deviceInfor(), &rows);
    name_ = new QLineEdit;
    name_->setPlaceholderText(s.inputDeviceName());
    rows->addRow(s.deviceName() + QStringLiteral(" *"), name_);
    auto* nameMessage = new QLabel(s.noEmpty());
    nameMessage->setStyleSheet(QStringLiteral("color: #F76262;"));
    nameMessage->hide();
    rows->addRow(QString(), nameMessage);
    connect(name_, &QLineEdit::textEdited, this, [this, nameMessage](const QString& text) {
        bloc_->setName(text);
        nameMessage->setVisible(text.isEmpty());
    });
    codeRow_ = new QWidget;
    auto* codeLayout = new QHBoxLayout(codeRow_);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    auto* code = new QLabel;
    code->setObjectName(QStringLiteral("deviceCode"));
    auto* copy = new QPushButton(s.copy());
    codeLayout->addWidget(code, 1);
    codeLayout->addWidget(copy);
    connect(copy, &QPushButton::clicked, this, [this] {
        if (!bloc_->state().shopDevice) return;
        QApplication::clipboard()->setText(bloc_->state().shopDevice->deviceCode);
        ViewUtils::showToastSuccess(S::current().copyed());
    });
    rows->addRow(s.deviceCode(), codeRow_);
    infoRows_ = rows;
    auto* shop = new QComboBox;
    shop->addItem(args_.shopBranch.shopName);
    rows->addRow(s.shopName(), shop);
    QComboBox* type = addDeviceCombo("deviceType", DeviceEnums::pickableDeviceTypes());
    rows->addRow(s.deviceType(), type);
    QComboBox* notification = addDeviceCombo(
        "notificationType", QList<DeviceNotificationType>{DeviceNotificationType::none, DeviceNotificationType::fromSubDevice,
                                                          DeviceNotificationType::fromKds});
    rows->addRow(s.notification(), notification);
    auto* sound = new QCheckBox(s.playSoundWhenPaymentCard());
    sound->setObjectName(QStringLiteral("playSound"));
    rows->addRow(sound);
    connect(type, qOverload<int>(&QComboBox::activated), this,
            [this, type] { bloc_->add(E::OnChangeDeviceType{static_cast<DeviceType>(type->currentData().toInt())}); });
    connect(notification, qOverload<int>(&QComboBox::activated), this, [this, notification] {
        bloc_->add(E::OnChangeNotificationType{static_cast<DeviceNotificationType>(notification->currentData().toInt())});
    });
    connect(sound, &QCheckBox::clicked, this, [this] { bloc_->add(E::OnChangePlaySoundWhenPaymentCard{}); });

    addDeviceSection(column, "deviceCustom", s.custom(), &rows);
    const QList<PrintType> printTypes{PrintType::no, PrintType::yes};
    QComboBox* method = addDeviceCombo("methodConnect", QList<MethodConnect>{MethodConnect::internal, MethodConnect::internet});
    QComboBox* bill = addDeviceCombo("printBill", printTypes);
    QComboBox* counter = addDeviceCombo("printKitchenCounter", printTypes);
    QComboBox* table = addDeviceCombo("printKitchenTable", printTypes);
    rows->addRow(s.methodSendOrder(), method);
    rows->addRow(s.printBillWhenPayment(), bill);
    rows->addRow(s.printKitchenWhenPaymentAtCounter(), counter);
    rows->addRow(s.printKitchenWhenPaymentAtTable(), table);
    connect(method, qOverload<int>(&QComboBox::activated), this,
            [this, method] { bloc_->add(E::OnChangeMethodConnect{static_cast<MethodConnect>(method->currentData().toInt())}); });
    connect(bill, qOverload<int>(&QComboBox::activated), this,
            [this, bill] { bloc_->add(E::OnChangePrintBill{static_cast<PrintType>(bill->currentData().toInt())}); });
    connect(counter, qOverload<int>(&QComboBox::activated), this, [this, counter] {
        bloc_->add(E::OnChangePrintKitchenCounter{static_cast<PrintType>(counter->currentData().toInt())});
    });
    connect(table, qOverload<int>(&QComboBox::activated), this, [this, table] {
        bloc_->add(E::OnChangePrintKitchenTable{static_cast<PrintType>(table->currentData().toInt())});
    });

    addDeviceSection(column, "setupAuto", s.setupAutomation(), &rows);
    auto* onSave = new QCheckBox(s.autoLogoutAfterSaveOrPayment());
    onSave->setObjectName(QStringLiteral("whenSave"));
    auto* onTime = new QCheckBox(s.timeAutoLogoutToPincode());
    onTime->setObjectName(QStringLiteral("whenTime"));
    rows->addRow(onSave);
    rows->addRow(onTime);
    QComboBox* period = addDeviceCombo("timeToLogout", DeviceEnums::timeLogouts());
    periodRow_ = period;
    rows->addRow(s.autoLogoutAfter(), period);
    autoRows_ = rows;
    connect(onSave, &QCheckBox::clicked, this, [this](bool on) { bloc_->add(E::OnChangeOnSave{on}); });
    connect(onTime, &QCheckBox::clicked, this, [this](bool on) { bloc_->add(E::OnChangeOnTime{on}); });
    connect(period, qOverload<int>(&QComboBox::activated), this,
            [this, period] { bloc_->add(E::OnChangeTimeToLogout{static_cast<TimeLogout>(period->currentData().toInt())}); });

    addDeviceSection(column, "setupAsset", QStringLiteral("Thiết lập quỹ tiền mặc định"), &rows);
    assetRows_ = new QVBoxLayout;
    rows->addRow(assetRows_);

    addDeviceSection(column, "setupNotification", s.setupNotificationsOrder(), &rows);
    struct Flag {
        const char* name;
        QString group;
        std::function<void(bool)> send;
    };
    const Flag flags[] = {
        {"newOrderAtStore", s.atShop(), [this](bool on) { bloc_->add(E::NewOrderAtStore{on}); }},
        {"cancelOrderOrCancelItemAtStore", {}, [this](bool on) { bloc_->add(E::CancelOrderOrCancelItemAtStore{on}); }},
        {"newOrderFromQRTable", s.qrTable(), [this](bool on) { bloc_->add(E::NewOrderFromQRTable{on}); }},
        {"newOrderFromWebOrder", s.orderOnlineFromWebOrGrab(), [this](bool on) { bloc_->add(E::NewOrderFromWebOrder{on}); }},
    };
    for (const Flag& flag : flags) {
        if (!flag.group.isEmpty()) {
            auto* group = new QLabel(flag.group);
            group->setStyleSheet(QStringLiteral("color: #757575;"));
            rows->addRow(group);
        }
        const bool cancel = qstrcmp(flag.name, "cancelOrderOrCancelItemAtStore") == 0;
        auto* box = new QCheckBox(cancel ? s.actionCancelOrderOrItem() : s.hasOrUpdateNewOrder());
        box->setObjectName(QString::fromLatin1(flag.name));
        connect(box, &QCheckBox::clicked, this, flag.send);
        rows->addRow(box);
        if (qstrcmp(flag.name, "newOrderFromQRTable") == 0) {
            auto* areaTitle = new QLabel(s.selectAreaToManage());
            rows->addRow(areaTitle);
            areaRows_ = new QVBoxLayout;
            rows->addRow(areaRows_);
        }
    }
    column->addStretch();

    save_ = new QPushButton(args_.shopDevice ? s.update() : s.registerDevice());
    save_->setObjectName(QStringLiteral("saveDevice"));
    outer->addWidget(save_);
    connect(save_, &QPushButton::clicked, this, [this] {
        bloc_->setName(name_->text());
        const auto onSaved = args_.onSaved;
        bloc_->add(E::OnSave{[onSaved](const ShopDevice& device) {
            if (onSaved) onSaved(device);
        }});
    });

    bloc_->listen(this, [this](const AddDeviceState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(E::OnInit{});
}

AddDevicePage::~AddDevicePage() { bloc_->closeAndDeleteLater(); }

QWidget* AddDevicePage::section(const QString& name) const { return findChild<QWidget*>(name); }

QComboBox* AddDevicePage::combo(const QString& name) const { return findChild<QComboBox*>(name); }

void AddDevicePage::render(const AddDeviceState& state) {
    const S s = S::current();
    if (name_->text() != bloc_->name()) name_->setText(bloc_->name());
    infoRows_->setRowVisible(codeRow_, state.shopDevice.has_value());
    if (state.shopDevice) findChild<QLabel*>(QStringLiteral("deviceCode"))->setText(state.shopDevice->deviceCode);
    addDeviceSelect(combo(QStringLiteral("deviceType")), state.deviceType);
    combo(QStringLiteral("deviceType"))->setEnabled(!state.isEditing());
    addDeviceSelect(combo(QStringLiteral("notificationType")), state.notificationType);
    addDeviceSelect(combo(QStringLiteral("methodConnect")), state.methodConnect);
    addDeviceSelect(combo(QStringLiteral("printBill")), state.printBill);
    addDeviceSelect(combo(QStringLiteral("printKitchenCounter")), state.printKitchenCounter);
    addDeviceSelect(combo(QStringLiteral("printKitchenTable")), state.printKitchenTable);
    findChild<QCheckBox*>(QStringLiteral("playSound"))->setChecked(state.playSoundWhenPaymentCard);
    findChild<QCheckBox*>(QStringLiteral("whenSave"))->setChecked(state.whenSave);
    findChild<QCheckBox*>(QStringLiteral("whenTime"))->setChecked(state.whenTime);
    findChild<QCheckBox*>(QStringLiteral("newOrderAtStore"))->setChecked(state.newOrderAtStore);
    findChild<QCheckBox*>(QStringLiteral("cancelOrderOrCancelItemAtStore"))->setChecked(state.cancelOrderOrCancelItemAtStore);
    findChild<QCheckBox*>(QStringLiteral("newOrderFromQRTable"))->setChecked(state.newOrderFromQRTable);
    findChild<QCheckBox*>(QStringLiteral("newOrderFromWebOrder"))->setChecked(state.newOrderFromWebOrder);
    section(QStringLiteral("deviceCustom"))->setVisible(state.deviceType != DeviceType::posCashier);
    section(QStringLiteral("setupAsset"))->setVisible(state.deviceType == DeviceType::posCashier);

    auto* period = combo(QStringLiteral("timeToLogout"));
    autoRows_->setRowVisible(periodRow_, state.whenTime);
    // A stored period that is none of the choices reads as its seconds on every entry until
    // another period is chosen.
    const bool odd = state.timeFromServer >= 1 && state.timeToLogout == TimeLogout::none;
    for (int i = 0; i < period->count(); ++i) {
        const auto value = static_cast<TimeLogout>(period->itemData(i).toInt());
        period->setItemText(i, odd ? QString::number(state.timeFromServer) + QLatin1Char(' ') + s.second()
                                   : DeviceEnums::title(value));
    }
    addDeviceSelect(period, state.timeToLogout);
    rebuildAssets(state);

    if (state.canPop && !closing_) {
        closing_ = true;
        const QVariant result = QVariant::fromValue(state.shopDevice.value_or(ShopDevice{}));
        if (Route* route = Route::of(this); route && route->navigator()) route->navigator()->removeRoute(route, result);
    }
}

void AddDevicePage::rebuildAssets(const AddDeviceState& state) {
    namespace E = AddDeviceEvents;
    if (assetSwitches_.size() != state.assets.size()) {
        for (QCheckBox* box : assetSwitches_) box->deleteLater();
        assetSwitches_.clear();
        for (const Asset& asset : state.assets) {
            auto* box = new QCheckBox(asset.name);
            const std::int64_t id = asset.assetId;
            connect(box, &QCheckBox::clicked, this, [this, id] { bloc_->add(E::OnChangeDisabledWallet{id}); });
            assetRows_->addWidget(box);
            assetSwitches_.append(box);
        }
    }
    for (qsizetype i = 0; i < state.assets.size(); ++i) {
        assetSwitches_[i]->setChecked(!state.disabledWallets.contains(state.assets[i].assetId));
    }
    if (areaChecks_.size() != state.listArea.size()) {
        for (QCheckBox* box : areaChecks_) box->deleteLater();
        areaChecks_.clear();
        for (const Area& area : state.listArea) {
            auto* box = new QCheckBox(area.name.value_or(QString()));
            connect(box, &QCheckBox::clicked, this, [this] {
                QList<Area> chosen;
                const QList<Area>& all = bloc_->state().listArea;
                for (qsizetype i = 0; i < all.size() && i < areaChecks_.size(); ++i) {
                    if (areaChecks_[i]->isChecked()) chosen.append(all[i]);
                }
                bloc_->add(E::OnChangeArea{chosen});
            });
            areaRows_->addWidget(box);
            areaChecks_.append(box);
        }
    }
    for (qsizetype i = 0; i < state.listArea.size(); ++i) {
        areaChecks_[i]->setChecked(state.listAreaSelected.contains(state.listArea[i]));
    }
}
