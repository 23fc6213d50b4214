#include "splash/splash_page.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "initializer/root_navigation.h"
#include "resources/s.h"
#include "resources/text_notifier.h"
#include "splash/c_sync_dialog.h"
#include "splash/device_time_guard_page.h"
#include "splash/splash_services.h"
#include "splash/splash_startup.h"

namespace {

// The page filled with the theme's primary colour.
class SplashBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), AppColors::current().primary);
    }
};

// The product logo in its 200 × 100 box.
class SplashLogo : public QWidget {
public:
    explicit SplashLogo(QWidget* parent = nullptr)
        : QWidget(parent), renderer_(QStringLiteral(":/splash/assets/logo.svg")) {
        setFixedSize(200, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (renderer_.isValid()) renderer_.render(&p, QRectF(rect()));
    }

private:
    QSvgRenderer renderer_;
};

}  // namespace

SplashPage::SplashPage(std::unique_ptr<SplashServices> services, QWidget* parent)
    : QWidget(parent), services_(services ? std::move(services) : makeStandardSplashServices()) {
    setObjectName(QStringLiteral("SplashPage"));
    startup_ = new SplashStartup(*services_, *this, this);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    splashScreen_ = buildSplashScreen();
    stack_->addWidget(splashScreen_);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) startup_->onResumed();
            });
    connect(S::notifier(), &TextNotifier::languageChanged, this,
            [this] { intro_->setText(S::current().introApp()); });
    runGuarded(startup_->handleStartup(), "splash start-up");
}

SplashPage::~SplashPage() {
    // The start-up refers to the services and to this view: it goes first.
    delete startup_;
    startup_ = nullptr;
}

QWidget* SplashPage::buildSplashScreen() {
    auto* screen = new SplashBackground;
    auto* column = new QVBoxLayout(screen);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new SplashLogo, 0, Qt::AlignHCenter);
    intro_ = CText::body(S::current().introApp(),
                         {.color = QColor(Qt::white), .textAlign = TextAlign::center});
    column->addWidget(intro_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(new CThreeBounce(20, Qt::white), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return screen;
}

Navigator* SplashPage::navigator() const {
    if (Navigator* own = Navigator::maybeOf(this)) return own;
    return RootNavigation::rootNavigator();
}

bool SplashPage::showsBlockingPage() const {
    return blockingPage_ && stack_->currentWidget() == blockingPage_;
}

bool SplashPage::isMounted() const {
    const Route* route = Route::of(this);
    return !route || route->isActive();
}

void SplashPage::refresh() {
    if (startup_ && startup_->isBlocking()) {
        if (!blockingPage_) {
            blockingPage_ = new DeviceTimeGuardPage([this] {
                runGuarded(startup_->openDateTimeSettings(), "opening the date and time settings");
            });
            stack_->addWidget(blockingPage_);
        }
        stack_->setCurrentWidget(blockingPage_);
    } else {
        stack_->setCurrentWidget(splashScreen_);
    }
}

QCoro::Task<void> SplashPage::afterFrame() {
    return RootNavigation::afterFrame(this);
}

void SplashPage::openLogin(const LoginPageArgs& args) {
    RootNavigation::pushNamedAndRemoveAll(navigator(), QStringLiteral("/login"),
                                          QVariant::fromValue(args));
}

void SplashPage::openHome() {
    RootNavigation::pushNamedAndRemoveAll(navigator(), QStringLiteral("/home_page"));
}

void SplashPage::openSelectCashierThenHome(const SelectCashierPageArgs& args) {
    QPointer<Navigator> navigator = this->navigator();
    Route* selection = RootNavigation::replaceNamed(
        navigator, Route::of(this), QStringLiteral("/select_cashier"), QVariant::fromValue(args));
    if (!selection) return;
    // This page is gone once the selection replaced it: what follows holds only the navigator.
    runGuarded(
        [](QPointer<Navigator> nav, QCoro::Task<QVariant> result) -> QCoro::Task<void> {
            const QVariant chosen = co_await std::move(result);
            if (!nav || !chosen.isValid() || chosen.isNull()) co_return;
            RootNavigation::pushNamedAndRemoveAll(nav, QStringLiteral("/home_page"));
        }(navigator, selection->result()),
        "cashier selection");
}

void SplashPage::openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) {
    runGuarded(CSyncDialog::open(this, std::move(onSuccess), std::move(syncs), false),
               "start-up sync dialog");
}

QCoro::Task<void> SplashPage::showBrokenSessionDialog() {
    const S texts = S::current();
    ViewUtils::ConfirmDialogArgs args;
    args.title = texts.systemNotification();
    args.message = texts.errorOccurredPleaseLoginAgain();
    args.yesText = texts.understood();
    args.showNoButton = false;
    args.canDismiss = false;
    co_await ViewUtils::showConfirmDialog(this, args);
}

QCoro::Task<void> SplashPage::showSessionEndedAndLogout() {
    return CommonFunc::showSessionEndedDialogAndLogout(this);
}

void SplashPage::showOpenSettingsFailed() {
    ViewUtils::showToastError(S::current().deviceTimeGuardOpenSettingsFailed());
}
