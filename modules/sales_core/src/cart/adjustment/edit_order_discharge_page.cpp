#include "sales_core/cart/adjustment/edit_order_discharge_page.h"

#include <QCheckBox>
#include <algorithm>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/toggles/percent_switch.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/shop/shop_options_ext.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"
#include "sales_core/cart/controls/multiple_column.h"
#include "sales_core/utils/sales_utils.h"

namespace {

// The shop's tax mode "calculating_tax_according_to" 2: amounts are shown with tax.
bool dischargePageTaxByProduct(const ShopOptions& options) {
    return options.typeTaxCalculation == 2;
}

}  // namespace

EditOrderDischargeArgs EditOrderDischargeArgs::discount(QList<std::int64_t> assetIds,
                                                        OrderAdjustmentConfig config,
                                                        std::function<double(bool)> getTotal,
                                                        Apply onApply,
                                                        QList<DischargeDto> currentItems) {
    EditOrderDischargeArgs args;
    args.isSurcharge = false;
    args.assetIds = std::move(assetIds);
    args.config = std::move(config);
    args.getTotal = std::move(getTotal);
    args.onApply = std::move(onApply);
    args.currentItems = std::move(currentItems);
    return args;
}

EditOrderDischargeArgs EditOrderDischargeArgs::surcharge(QList<std::int64_t> assetIds,
                                                         OrderAdjustmentConfig config,
                                                         std::function<double()> getTotal,
                                                         Apply onApply,
                                                         QList<DischargeDto> currentItems) {
    EditOrderDischargeArgs args =
        discount(std::move(assetIds), std::move(config), {}, std::move(onApply),
                 std::move(currentItems));
    args.isSurcharge = true;
    args.getTotal = [getTotal = std::move(getTotal)](bool) { return getTotal ? getTotal() : 0.0; };
    return args;
}

EditOrderDischargeEnvironment EditOrderDischargeEnvironment::standard() {
    EditOrderDischargeEnvironment env;
    env.shopOptions = []() -> std::optional<ShopOptions> {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings ? settings->getShopOptionsLocalNullable() : std::nullopt;
    };
    env.isTablet = [](const QWidget* context) { return AppDimen::of(context).isTablet(); };
    env.showToastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.pickSuggestion = [](QWidget* context, SuggestionEnum kind) {
        return SalesUtils::getSuggestionByUser(context, kind);
    };
    return env;
}

int EditOrderDischargePage::presetColumnCount(int presetCount, bool tablet) {
    if (!tablet) return 1;
    return presetCount % 3 == 0 ? 3 : 2;
}

QString EditOrderDischargePage::presetLabel(const DischargeDto& preset, bool taxByProduct) {
    const QString value = preset.isPercent.value_or(false)
                              ? trimZero(preset.percent) + QStringLiteral("%")
                              : NumberFormatUtils::format(taxByProduct ? preset.price
                                                                       : preset.priceBeforeTax);
    QString label = preset.reason.value_or(QString()) + QStringLiteral(" (") + value +
                    QStringLiteral(")");
    if (preset.optionApply == DischargeApplyType::specificAsset && preset.assetId)
        label += QStringLiteral(" - ") + preset.assetName.value_or(QString());
    return label;
}

EditOrderDischargePage::EditOrderDischargePage(EditOrderDischargeArgs args,
                                               EditOrderDischargeEnvironment env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), env_(std::move(env)) {
    isPercent_ = args_.config.isPercent;
    afterFlg_ = args_.config.afterFlg;
    const std::optional<ShopOptions> options = env_.shopOptions ? env_.shopOptions() : std::nullopt;
    if (options) {
        allItems_ = args_.isSurcharge ? ShopOptionsExt::getSurcharges(*options)
                                      : ShopOptionsExt::getDiscounts(*options);
        taxByProduct_ = dischargePageTaxByProduct(*options);
    }
    for (const DischargeDto& entry : args_.currentItems) {
        if (entry.localId && !entry.localId->isEmpty()) selectedItems_.append(entry);
    }
    if (args_.closePage) {
        *args_.closePage = [page = QPointer<EditOrderDischargePage>(this)] {
            if (page) page->closeSelf();
        };
    }

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(args_.isSurcharge ? S::current().surcharge() : S::current().discount(),
                             this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:500;"));
    layout->addWidget(title);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildQuickTab(), S::current().quickAdd());
    tabs_->addTab(buildListTab(), S::current().list());
    layout->addWidget(tabs_, 1);
}

QWidget* EditOrderDischargePage::buildQuickTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    const QString kind = args_.isSurcharge ? S::current().surcharge() : S::current().discount();
    layout->addWidget(new QLabel(kind, tab));
    auto* amountRow = new QHBoxLayout();
    amount_ = new QLineEdit(NumberFormatUtils::formatInput(args_.config.value), tab);
    amount_->setObjectName(QStringLiteral("amount"));
    if (isPercent_) amount_->setText(trimZero(args_.config.value));
    amountRow->addWidget(amount_, 1);
    PercentSwitchFields fields;
    fields.isPercent = isPercent_;
    fields.onChanged = [this](bool toPercent) { togglePercent(toPercent); };
    switch_ = new PercentSwitch(fields, tab);
    amountRow->addWidget(switch_);
    layout->addLayout(amountRow);

    layout->addWidget(new QLabel(args_.isSurcharge ? S::current().surchargeReason()
                                                   : S::current().discountReason(),
                                 tab));
    auto* reasonRow = new QHBoxLayout();
    reason_ = new QLineEdit(args_.config.reason.value_or(QString()), tab);
    reason_->setObjectName(QStringLiteral("reason"));
    reasonRow->addWidget(reason_, 1);
    auto* suggest = new QToolButton(tab);
    suggest->setText(QStringLiteral("…"));
    connect(suggest, &QToolButton::clicked, this, [this] {
        if (!env_.pickSuggestion) return;
        const SuggestionEnum kind =
            args_.isSurcharge ? SuggestionEnum::surcharge : SuggestionEnum::discount;
        auto pick = [](QPointer<EditOrderDischargePage> page,
                       QCoro::Task<std::optional<QString>> task) -> QCoro::Task<void> {
            const std::optional<QString> text = co_await std::move(task);
            if (page && text) page->reason_->setText(*text);
        };
        runGuarded(pick(QPointer<EditOrderDischargePage>(this), env_.pickSuggestion(this, kind)),
                   "EditOrderDischargePage suggestion");
    });
    reasonRow->addWidget(suggest);
    layout->addLayout(reasonRow);

    if (!args_.isSurcharge) {
        afterBox_ = new QCheckBox(S::current().discountApplyOnTotalAfterOtherPromotion(), tab);
        afterBox_->setChecked(afterFlg_);
        connect(afterBox_, &QCheckBox::toggled, this, [this](bool on) { afterFlg_ = on; });
        layout->addWidget(afterBox_);
    }
    layout->addStretch(1);
    auto* apply = new QPushButton(S::current().apply(), tab);
    apply->setObjectName(QStringLiteral("applyQuick"));
    connect(apply, &QPushButton::clicked, this, [this] { applyQuick(); });
    layout->addWidget(apply);
    return tab;
}

QWidget* EditOrderDischargePage::buildListTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    if (allItems_.isEmpty()) {
        auto* empty = new QLabel(S::current().noData(), tab);
        empty->setAlignment(Qt::AlignCenter);
        layout->addWidget(empty, 1);
        return tab;
    }
    listColumns_ = presetColumnCount(static_cast<int>(allItems_.size()),
                                     env_.isTablet && env_.isTablet(this));
    auto* scroll = new QScrollArea(tab);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QList<QWidget*> boxes;
    for (int i = 0; i < allItems_.size(); ++i) {
        auto* box = new QCheckBox(presetLabel(allItems_[i], taxByProduct_));
        // The tick follows `_selectedItems`, never the box's own click: a refused tick must not
        // show as ticked.
        connect(box, &QCheckBox::clicked, this, [this, i] { togglePreset(i); });
        presetBoxes_.append(box);
        boxes.append(box);
    }
    auto* grid = new MultipleColumn(listColumns_, boxes, scroll);
    scroll->setWidget(grid);
    layout->addWidget(scroll, 1);
    auto* apply = new QPushButton(S::current().apply(), tab);
    apply->setObjectName(QStringLiteral("applyList"));
    connect(apply, &QPushButton::clicked, this, [this] { applyList(); });
    layout->addWidget(apply);
    refreshTicks();
    return tab;
}

double EditOrderDischargePage::typedNumber() const {
    return NumberFormatUtils::parseDouble(amount_->text()).value_or(0);
}

void EditOrderDischargePage::togglePercent(bool toPercent) {
    const double total = args_.getTotal ? args_.getTotal(afterFlg_) : 0;
    const double typed = typedNumber();
    if (toPercent) {
        double percent = 0;
        if (isPercent_) {
            percent = typed;
        } else if (total != 0) {
            percent = precise(typed / total * 100);
        }
        amount_->setText(trimZero(percent));
    } else {
        amount_->setText(
            NumberFormatUtils::formatInput(isPercent_ ? precise(total * typed / 100) : typed));
    }
    isPercent_ = toPercent;
    if (switch_) switch_->setIsPercent(toPercent);
}

bool EditOrderDischargePage::isTicked(const DischargeDto& preset) const {
    return std::any_of(selectedItems_.begin(), selectedItems_.end(),
                       [&](const DischargeDto& e) { return e.localId == preset.localId; });
}

void EditOrderDischargePage::togglePreset(int index) {
    if (index < 0 || index >= allItems_.size()) return;
    const DischargeDto& preset = allItems_[index];
    if (preset.optionApply == DischargeApplyType::specificAsset && preset.assetId &&
        !args_.assetIds.contains(*preset.assetId)) {
        if (env_.showToastError)
            env_.showToastError(
                S::current().programOnlyAppliesToAsset(preset.assetName.value_or(QString())));
        refreshTicks();
        return;
    }
    if (isTicked(preset)) {
        selectedItems_.removeIf([&](const DischargeDto& e) { return e.localId == preset.localId; });
    } else {
        selectedItems_.append(preset);
    }
    refreshTicks();
}

void EditOrderDischargePage::refreshTicks() {
    for (int i = 0; i < presetBoxes_.size(); ++i) presetBoxes_[i]->setChecked(isTicked(allItems_[i]));
}

void EditOrderDischargePage::applyQuick() {
    OrderAdjustmentConfig config;
    config.value = typedNumber();
    config.isPercent = isPercent_;
    if (!reason_->text().isEmpty()) config.reason = reason_->text();
    config.afterFlg = args_.isSurcharge ? args_.config.afterFlg : afterFlg_;
    if (args_.onApply) args_.onApply(config, std::nullopt);
}

void EditOrderDischargePage::applyList() {
    if (args_.onApply) args_.onApply(std::nullopt, selectedItems_);
}

void EditOrderDischargePage::closeSelf() {
    Navigator* navigator = Navigator::maybeOf(this);
    Route* route = Route::of(this);
    if (navigator && route) {
        navigator->removeRoute(route);
    } else {
        QWidget::close();
    }
}
