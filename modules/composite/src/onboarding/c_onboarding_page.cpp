#include "composite/onboarding/c_onboarding_page.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>


#include "common/clock.h"
#include "common/composite/setting_tile.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "resources/s.h"
#include "../tap_area.h"


QString OnboardingSteps::statusKey(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::productCategory:
        return QStringLiteral("product_category");
    case OnboardingStep::paymentMethod:
        return QStringLiteral("payment_method");
    case OnboardingStep::linkingEinvoice:
        return QStringLiteral("linking_einvoice");
    }
    return {};
}

QString OnboardingSteps::name(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::productCategory:
        return S::current().productPortfolio();
    case OnboardingStep::paymentMethod:
        return S::current().paymentMethod();
    case OnboardingStep::linkingEinvoice:
        return S::current().eInvoice();
    }
    return {};
}

COnboardingPage::COnboardingPage(COnboardingPageArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), status_(args_.status) {
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(CText::title(S::current().quickSetupSteps(), {.fontWeight = 600}), 1);
    header->addWidget(CButton::close({.onTap = [this] { closePage(); }}));
    layout->addLayout(header);
    list_ = new QVBoxLayout;
    list_->setSpacing(0);
    layout->addLayout(list_);
    layout->addStretch(1);
    footer_ = new QVBoxLayout;
    layout->addLayout(footer_);
    rebuild();
}

COnboardingPage::~COnboardingPage() = default;

void COnboardingPage::open(QWidget* context, COnboardingPageArgs args) {
    runGuarded(
        [](QPointer<QWidget> ctx, QWidget* page) -> QCoro::Task<void> {
            co_await ViewUtils::openPageNoRoute(ctx, page);
        }(context, new COnboardingPage(std::move(args))),
        "COnboardingPage.open");
}

bool COnboardingPage::isDone(OnboardingStep step) const {
    return status_.value(OnboardingSteps::statusKey(step), false);
}

bool COnboardingPage::canComplete() const {
    for (OnboardingStep step : args_.steps) {
        if (!isDone(step)) return false;
    }
    return true;
}

void COnboardingPage::rebuild() {
    for (QVBoxLayout* box : {list_, footer_}) {
        while (QLayoutItem* item = box->takeAt(0)) {
            if (QWidget* w = item->widget()) w->deleteLater();
            delete item;
        }
    }
    for (OnboardingStep step : args_.steps) {
        const bool done = isDone(step);
        auto* trailing = CText::title(done ? QStringLiteral("✓") : QStringLiteral("›"),
                                      {.color = done ? QColor(0x2E, 0x7D, 0x32) : QColor(Qt::gray)});
        auto* tile = new SettingTile({.trailing = trailing, .title = OnboardingSteps::name(step)});
        list_->addWidget(new CompositeTapArea(tile, [this, step] { tapStep(step); }));
    }
    const bool enabled = canComplete();
    complete_ = CButton::complete(enabled ? AppColors::current().primary : QColor(0xE0, 0xE0, 0xE0),
                                  enabled, enabled ? QColor(Qt::white) : QColor(Qt::gray),
                                  [this] { tapComplete(); });
    footer_->addWidget(complete_);
}

void COnboardingPage::tapStep(OnboardingStep step) {
    if (args_.onTap) args_.onTap(step);
    // Owned by the page, so a page deleted meanwhile takes its timer along.
    ClockTimer* timer = Clock::instance().createTimer(this).release();
    timer->setSingleShot(true);
    QObject::connect(timer, &ClockTimer::timeout, this, [this, step, timer] {
        timer->deleteLater();
        // Closed meanwhile (its deletion may still be pending): left alone.
        const Route* route = Route::of(this);
        if (!route || !route->isActive()) return;
        status_[OnboardingSteps::statusKey(step)] = true;
        rebuild();
    });
    timer->start(std::chrono::milliseconds(kCheckDelayMs));
}

void COnboardingPage::tapComplete() {
    if (!canComplete()) return;
    closePage();
    ViewUtils::showOnboardingComplete();
}

void COnboardingPage::closePage() {
    if (Route* route = Route::of(this)) route->navigator()->removeRoute(route);
}
