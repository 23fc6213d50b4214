#include "smart_otp/smart_otp_config_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/menus/c_dropdown.h"
#include "common/controls/text/c_text.h"
#include "common/controls/toggles/c_switch.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "resources/s.h"
#include "smart_otp/smart_otp_action_view.h"
#include "smart_otp/smart_otp_guard.h"
#include "smart_otp_page_parts.h"

namespace {

QWidget* smartOtpSwitchRow(QWidget* title, bool value, bool enabled, std::function<void(bool)> changed) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(title, 1);
    layout->addWidget(new CSwitch({.value = value, .onChanged = std::move(changed), .enabled = enabled}));
    return row;
}

}  // namespace

SmartOtpConfigPage::SmartOtpConfigPage(QWidget* parent) : QWidget(parent) {
    for (SmartOtpAction action : enumValues<SmartOtpAction>()) {
        switches_[action] = SmartOtpActionView::defaultEnabled(action);
    }
    const S s = S::current();
    auto* content = new SmartOtpPageContent(0);
    column_ = content->column();
    QWidget* footer = nullptr;
    refused_ = !SmartOtpGuard::environment().hasPermission(Permission::basicInformation);
    if (refused_) {
        loading_ = false;
        column_->addWidget(SmartOtpPages::refusal());
    } else {
        update_ = CButton::update([this] { submit(); });
        footer = new SmartOtpFooter(update_, 0);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = content,
                                     .appBar = new CAppBar({.title = s.smartOtpConfigTitle()}),
                                     .bottomNavigationBar = footer}));
    if (refused_) {
        ViewUtils::showToastError(s.doNotHavePermission());
        return;
    }
    rebuild();
    runGuarded(loadConfig(), "smart otp settings");
}

SmartOtpConfigPage::~SmartOtpConfigPage() { *alive_ = false; }

bool SmartOtpConfigPage::actionSwitch(SmartOtpAction action) const {
    const auto it = switches_.find(action);
    return it != switches_.end() && it->second;
}

void SmartOtpConfigPage::setEnabledValue(bool enabled) {
    if (saving_ || refused_) return;
    enabled_ = enabled;
    rebuild();
}

void SmartOtpConfigPage::setPeriod(int period) {
    if (saving_ || refused_ || (period != 30 && period != 60)) return;
    period_ = period;
    rebuild();
}

void SmartOtpConfigPage::setActionSwitch(SmartOtpAction action, bool on) {
    if (saving_ || refused_) return;
    switches_[action] = on;
    rebuild();
}

SmartOtpSettingDto SmartOtpConfigPage::edited() const {
    SmartOtpSettingDto dto;
    dto.enabled = enabled_;
    dto.otpDurationSeconds = period_;
    dto.allowedActions.clear();
    for (SmartOtpAction action : enumValues<SmartOtpAction>()) {
        dto.allowedActions.push_back({action, actionSwitch(action)});
    }
    return dto;
}

QCoro::Task<void> SmartOtpConfigPage::loadConfig() {
    const std::shared_ptr<bool> alive = alive_;
    loading_ = true;
    co_await Clock::instance().sleep(std::chrono::milliseconds(450));
    if (!*alive) co_return;
    const SmartOtpSettingDto stored = SmartOtpGuard::setting();
    enabled_ = stored.enabled;
    period_ = stored.otpDurationSeconds == 30 || stored.otpDurationSeconds == 60
                  ? int(stored.otpDurationSeconds)
                  : 60;
    for (SmartOtpAction action : enumValues<SmartOtpAction>()) {
        bool on = SmartOtpActionView::defaultEnabled(action);
        for (const auto& [listed, flag] : stored.allowedActions) {
            if (listed == action) on = flag;
        }
        switches_[action] = on;
    }
    loading_ = false;
    rebuild();
}

void SmartOtpConfigPage::rebuild() {
    if (cards_) {
        cards_->hide();
        cards_->deleteLater();
    }
    const S s = S::current();
    cards_ = new QWidget;
    auto* cards = new QVBoxLayout(cards_);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    if (loading_) {
        cards->addWidget(CLoading::skeleton(CText::body(s.smartOtpConfigDescription()), true));
    } else {
        const bool editable = !saving_;
        auto* general = new SmartOtpCard;
        general->column()->addWidget(smartOtpSwitchRow(
            CText::body(s.generalInformation(), {.fontWeight = 700}), enabled_, editable,
            [this](bool on) { setEnabledValue(on); }));
        general->column()->addWidget(CText::body(s.smartOtpConfigDescription(),
                                                 {.maxLines = CText::kNoLimit}));
        cards->addWidget(general);
        if (enabled_) {
            auto* validity = new SmartOtpCard;
            validity->column()->addWidget(CText::body(s.smartOtpValidityConfig(), {.fontWeight = 700}));
            auto* row = new QHBoxLayout;
            row->addWidget(CText::body(s.smartOtpValidityDuration()), 1);
            auto* dropdown = new CDropdownButton<int>(
                {.value = period_,
                 .items = {30, 60},
                 .itemLabel = [second = s.second()](const int& p) {
                     return QString::number(p) + QLatin1Char(' ') + second;
                 },
                 .onChanged = [this](const int& p) { setPeriod(p); }});
            dropdown->setEnabled(editable);
            row->addWidget(dropdown);
            validity->column()->addLayout(row);
            cards->addWidget(validity);

            auto* actions = new SmartOtpCard;
            actions->column()->addWidget(CText::body(s.smartOtpAllowedActions(), {.fontWeight = 700}));
            const auto all = enumValues<SmartOtpAction>();
            for (std::size_t i = 0; i < all.size(); ++i) {
                const SmartOtpAction action = all[i];
                actions->column()->addWidget(smartOtpSwitchRow(
                    CText::body(SmartOtpActionView::title(action), {.maxLines = 2}),
                    actionSwitch(action), editable,
                    [this, action](bool on) { setActionSwitch(action, on); }));
                if (i + 1 < all.size()) actions->column()->addWidget(new CDivider());
            }
            cards->addWidget(actions);
        }
    }
    column_->insertWidget(0, cards_);
    if (update_) {
        update_->setOnTap(saving_ || loading_ ? CButton::Callback{}
                                              : CButton::Callback([this] { submit(); }));
    }
}

void SmartOtpConfigPage::submit() {
    if (saving_ || refused_ || loading_) return;
    runGuarded(onSubmit(), "smart otp settings update");
}

QCoro::Task<void> SmartOtpConfigPage::onSubmit() {
    const std::shared_ptr<bool> alive = alive_;
    const SmartOtpGuardEnvironment env = SmartOtpGuard::environment();
    saving_ = true;
    rebuild();
    ViewUtils::showLoading(this);
    const QString text = edited().parseToStringJson();
    try {
        Json changes = Json::object();
        if (const auto shop = env.shopId()) changes["shop_id"] = *shop;
        changes["smart_otp_setting"] = text.toStdString();
        co_await env.updateShopOptions(std::move(changes));
        env.announceSaleSettings();
        env.saveShopOptions([text](const ShopOptions& stored) {
            return stored.copyWith([&](ShopOptions::Changes& c) { c.smartOtpSetting = text; });
        });
    } catch (...) {
        ViewUtils::closeLoading();
        if (*alive) {
            saving_ = false;
            rebuild();
        }
        throw;
    }
    ViewUtils::closeLoading();
    if (!*alive) co_return;
    saving_ = false;
    rebuild();
    SmartOtpPages::closePage(this);
}
