#include "shifts/shift_setting_page.h"

#include "common/composite/navigation_tile.h"
#include "common/composite/section_header.h"
#include "common/composite/switch_tile.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/navigation/navigator.h"
#include "common/utils/parse_utils.h"
#include "data/entities/shop/shop_options_ext.h"
#include "resources/s.h"
#include "shifts/history_shift_bloc.h"
#include "shifts/shift_page_args.h"
#include "shifts/shift_setting_bloc.h"
#include "shifts/shifts_routes.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

QWidget* settingCaption(const QString& title) {
    SectionHeader::Fields fields;
    fields.title = title;
    return new SectionHeader(fields);
}

QWidget* settingSwitch(const QString& title, bool value, std::function<void(bool)> onChanged,
                       const QString& name = {}) {
    SwitchTile::Fields fields;
    fields.tile.title = title;
    fields.value = value;
    fields.onChanged = std::move(onChanged);
    auto* tile = new SwitchTile(fields);
    if (!name.isEmpty()) tile->setObjectName(name);
    return tile;
}

QWidget* settingNavigation(const QString& title, std::function<void()> onTap, const QString& name) {
    NavigationTile::Fields fields;
    fields.tile.title = title;
    fields.onTap = std::move(onTap);
    auto* tile = new NavigationTile(fields);
    tile->setObjectName(name);
    return tile;
}

bool settingHasFund(const QList<FundsDto>& funds, std::int64_t id) {
    for (const FundsDto& fund : funds) {
        if (fund.id == id) return true;
    }
    return false;
}

QPushButton* settingSaveButton(QWidget* owner, std::function<void()> onTap) {
    auto* save = new QPushButton(S::current().save());
    save->setObjectName(QStringLiteral("saveButton"));
    save->setStyleSheet(QStringLiteral("background: #2866DA; color: white; padding: 10px; border-radius: 6px;"));
    QObject::connect(save, &QPushButton::clicked, owner, std::move(onTap));
    return save;
}

}  // namespace

SelectAsset::SelectAsset(ShiftSettingBloc* bloc, QList<FundsDto> restore, QWidget* parent)
    : QWidget(parent), bloc_(bloc), restore_(std::move(restore)) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.setupAssetInCashBox();
    column->addWidget(new CAppBar(bar, this));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    column->addWidget(scroll_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(settingSaveButton(this, [this] { tapSave(); }));
    column->addLayout(bottom);
    bloc_->listen(this, [this](const ShiftSettingState&) { render(); });
    render();
}

void SelectAsset::tapSave() {
    QPointer<SelectAsset> self(this);
    bloc_->add(ShiftSettingEvents::OnSaveFundsSetup{[self] {
        if (!self) return;
        // Saved: the picker closes without restoring anything.
        if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop(QVariant(true));
    }});
}

void SelectAsset::render() {
    const ShiftSettingState& state = bloc_->state();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (const Asset& asset : state.listAssetMoney) {
        auto* box = new QCheckBox(asset.name);
        box->setObjectName(QStringLiteral("fund_%1").arg(asset.assetId));
        box->setChecked(settingHasFund(state.fundsSetup, asset.assetId));
        QPointer<ShiftSettingBloc> bloc(bloc_);
        connect(box, &QCheckBox::clicked, this, [bloc, asset](bool checked) {
            if (bloc) bloc->add(ShiftSettingEvents::OnChangeFundsSetup{asset, checked, std::nullopt});
        });
        column->addWidget(box);
    }
    column->addStretch();
    scroll_->setWidget(content);
}

ShiftSettingPage::ShiftSettingPage(QWidget* parent)
    : ShiftSettingPage(ShiftSettingEnvironment::standard(), HistoryShiftEnvironment::standard().homeBranch(),
                       parent) {}

ShiftSettingPage::ShiftSettingPage(ShiftSettingEnvironment environment, ShopBranch branch, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    bloc_ = new ShiftSettingBloc(std::move(environment), std::move(branch));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = s.shiftSetting();
    column->addWidget(new CAppBar(bar, this));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    column->addWidget(scroll_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    QPointer<ShiftSettingPage> self(this);
    save_ = settingSaveButton(this, [self] {
        if (!self) return;
        self->setFocus();  // hides the keyboard
        self->bloc_->add(ShiftSettingEvents::OnSave{[self] {
            if (!self) return;
            if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
        }});
    });
    bottom->addWidget(save_);
    column->addLayout(bottom);
    bloc_->listen(this, [this](const ShiftSettingState&) { render(); });
    render();
    bloc_->add(ShiftSettingEvents::OnInit{});
}

ShiftSettingPage::~ShiftSettingPage() { bloc_->closeAndDeleteLater(); }

QCoro::Task<void> ShiftSettingPage::openFundsPicker() {
    QPointer<ShiftSettingPage> self(this);
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) co_return;
    const QList<FundsDto> restore = bloc_->state().fundsSetup;
    const QVariant answer = co_await navigator->push(new SelectAsset(bloc_, restore));
    if (!self) co_return;
    if (!answer.isValid()) self->bloc_->add(ShiftSettingEvents::OnChangeFundsSetup{std::nullopt, false, restore});
}

QCoro::Task<void> ShiftSettingPage::openReasons() {
    QPointer<ShiftSettingPage> self(this);
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) co_return;
    ReasonSettingArgs args;
    args.reasons = ShopOptionsExt::listReason(bloc_->state().shopOption);
    args.branch = bloc_->state().branch;
    args.pageType = ReasonSettingPageType::normal;
    const QVariant answer =
        co_await navigator->pushNamed(QString::fromLatin1(ShiftSettingRoutes::kReasonSetting), QVariant::fromValue(args));
    if (!self || !answer.canConvert<ReasonSettingResult>()) co_return;
    Json list = Json::array();
    for (const Json& reason : answer.value<ReasonSettingResult>().reasons) list.push_back(reason);
    ShopOptions options = self->bloc_->state().shopOption;
    options.reasonDiff = QString::fromStdString(list.dump());
    self->bloc_->add(ShiftSettingEvents::OnChangeShopOption{options});
}

QCoro::Task<void> ShiftSettingPage::openInventory() {
    QPointer<ShiftSettingPage> self(this);
    Navigator* navigator = Navigator::maybeOf(this);
    if (!navigator) co_return;
    SelectShiftInventoryArgs args;
    args.inventorySetup = ShopOptionsExt::inventorySetupDto(bloc_->state().shopOption);
    args.branch = bloc_->state().branch;
    const QVariant answer = co_await navigator->pushNamed(
        QString::fromLatin1(ShiftSettingRoutes::kSelectShiftInventory), QVariant::fromValue(args));
    if (!self || !answer.canConvert<SelectShiftInventoryResult>()) co_return;
    ShopOptions options = self->bloc_->state().shopOption;
    options.inventorySetup = ShiftInventoryDto::encode(answer.value<SelectShiftInventoryResult>().lines);
    self->bloc_->add(ShiftSettingEvents::OnChangeShopOption{options});
}

void ShiftSettingPage::render() {
    const S s = S::current();
    const ShiftSettingState& state = bloc_->state();
    save_->setEnabled(!state.isLoading);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<ShiftSettingPage> self(this);
    QPointer<ShiftSettingBloc> bloc(bloc_);
    if (state.isLoading) {
        for (int section = 0; section < 4; ++section) {
            column->addWidget(settingCaption(QStringLiteral(" ")));
            for (int row = 0; row < 4; ++row) column->addWidget(settingSwitch(QStringLiteral(" "), false, nullptr));
        }
        column->addStretch();
        scroll_->setWidget(content);
        return;
    }
    // The funds in the safe.
    column->addWidget(settingCaption(s.setupAssetInCashBox()));
    column->addWidget(settingNavigation(s.selectAssetInCashBoxInfor(), [self] {
        if (self) self->openFundsPicker();
    }, QStringLiteral("selectAsset")));
    // The funds counted at open and close.
    column->addWidget(settingCaption(s.onOffCheckBalanceAtHeadTail()));
    for (const Asset& asset : state.listAssetNonMoney) {
        column->addWidget(settingSwitch(asset.name, settingHasFund(state.shiftVerifyAssets, asset.assetId),
                                        [bloc, asset](bool on) {
                                            if (bloc) bloc->add(ShiftSettingEvents::OnChangeAsset{asset, on});
                                        },
                                        QStringLiteral("verify_%1").arg(asset.assetId)));
    }
    // The best sellers.
    column->addWidget(settingCaption(s.checkBestSell()));
    const ShopOptions options = state.shopOption;
    column->addWidget(settingSwitch(s.checkQuantityBestSellWithRealMachine(), options.shiftCompareProductFlag == 1,
                                    [bloc, options](bool on) {
                                        ShopOptions next = options;
                                        next.shiftCompareProductFlag = on ? 1 : 0;
                                        if (bloc) bloc->add(ShiftSettingEvents::OnChangeShopOption{next});
                                    },
                                    QStringLiteral("compareProducts")));
    column->addWidget(settingNavigation(s.suggestionDifferentReason(), [self] {
        if (self) self->openReasons();
    }, QStringLiteral("reasons")));
    // The stock check.
    column->addWidget(settingCaption(s.checkMaterialUsed()));
    column->addWidget(settingSwitch(s.onOffMaterialInShift(), options.shiftShowInventoryFlag == 1,
                                    [bloc, options](bool on) {
                                        ShopOptions next = options;
                                        next.shiftShowInventoryFlag = on ? 1 : 0;
                                        if (bloc) bloc->add(ShiftSettingEvents::OnChangeShopOption{next});
                                    },
                                    QStringLiteral("materialSwitch")));
    if (options.shiftShowInventoryFlag == 1) {
        column->addWidget(settingNavigation(s.selectMaterialNeeded(), [self] {
            if (self) self->openInventory();
        }, QStringLiteral("selectMaterial")));
        SettingTile::Fields plain;
        plain.title = s.selectMethodCheckMaterialUsed();
        column->addWidget(new SettingTile(plain));
        for (MethodCheckMaterial method : MethodCheckMaterials::all()) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(16, 4, 16, 4);
            auto* radio = new QRadioButton(MethodCheckMaterials::title(method));
            radio->setObjectName(QStringLiteral("method_%1").arg(MethodCheckMaterials::key(method)));
            radio->setChecked(method == state.methodCheckMaterialUsed);
            connect(radio, &QRadioButton::clicked, this, [bloc, method] {
                if (bloc) bloc->add(ShiftSettingEvents::OnChangeMethodCheckMaterial{method});
            });
            line->addWidget(radio, 1);
            auto* info = new QToolButton;
            info->setObjectName(QStringLiteral("methodInfo_%1").arg(MethodCheckMaterials::key(method)));
            info->setText(QStringLiteral("ⓘ"));
            info->setFixedSize(18, 18);
            info->setToolTip(MethodCheckMaterials::infor(method));
            line->addWidget(info);
            column->addWidget(row);
        }
    }
    // What the report shows.
    column->addWidget(settingCaption(s.displayAndPrintShiftBill()));
    const std::pair<QString, const char*> bills[] = {{s.displayQuantityByGroup(), "by_product_group"},
                                                     {s.displayQuantityByUnit(), "by_unit"},
                                                     {s.displayQuantityByProduct(), "by_product"}};
    for (const auto& [title, key] : bills) {
        const auto it = state.shiftShowOptions.is_object() ? state.shiftShowOptions.find(key)
                                                           : state.shiftShowOptions.end();
        const bool on = state.shiftShowOptions.is_object() && it != state.shiftShowOptions.end() &&
                        ParseUtils::getInt(*it) == 1;
        const std::string k = key;
        column->addWidget(settingSwitch(title, on, [bloc, k](bool value) {
            if (bloc) bloc->add(ShiftSettingEvents::OnChangeShiftShowOptions{Json{{k, value ? 1 : 0}}});
        }, QString::fromLatin1(key)));
    }
    column->addStretch();
    const int keep = scroll_->widget() ? scroll_->verticalScrollBar()->value() : 0;
    scroll_->setWidget(content);
    scroll_->verticalScrollBar()->setValue(keep);
}
