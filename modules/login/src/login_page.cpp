#include "login/login_page.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "initializer/root_navigation.h"
#include "login/login_bloc.h"
#include "login/login_container.h"
#include "login/login_navigation.h"
#include "login/login_view.h"
#include "login/shop_switch_dialog.h"
#include "resources/s.h"
#include "splash/c_sync_dialog.h"

namespace {

// The page as the state machine sees it. Navigation waits for the page's next frame, as the
// start-up's does, so a page is never replaced while it still handles the press.
class LoginPageView : public LoginView {
public:
    explicit LoginPageView(LoginPage* page) : page_(page) {}

    bool isMounted() const override { return page_ && Navigator::maybeOf(page_) != nullptr; }
    void showLoading() override { ViewUtils::showLoading(page_); }
    void closeLoading() override { ViewUtils::closeLoading(); }
    void showToastError(const QString& message) override { ViewUtils::showToastError(message); }
    void reportError(std::exception_ptr error) override { LogUtils::error(error); }

    QCoro::Task<bool> confirmShopSwitch(std::int64_t unsentOrders) override {
        return ShopSwitchDialog::confirm(page_, unsentOrders);
    }

    void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) override {
        if (!page_) return;
        runGuarded(CSyncDialog::open(page_, std::move(onSuccess), std::move(syncs), false),
                   "sign-in sync dialog");
    }

    void openSelectCashierThenHome() override {
        runGuarded(
            [](QPointer<LoginPage> page) -> QCoro::Task<void> {
                if (!page) co_return;
                co_await RootNavigation::afterFrame(page);
                QPointer<Navigator> navigator = page ? Navigator::maybeOf(page) : nullptr;
                if (!navigator) co_return;
                Route* selection = LoginNavigation::openAboveRoot(
                    navigator, QString::fromLatin1(LoginNavigation::kSelectCashier),
                    QVariant::fromValue(SelectCashierPageArgs{}));
                if (!selection) co_return;
                const QVariant chosen = co_await selection->result();
                if (!chosen.isValid() || chosen.isNull()) co_return;
                Navigator* root = RootNavigation::rootNavigator();
                if (!root) root = navigator;
                LoginNavigation::openAboveRoot(root,
                                               QString::fromLatin1(LoginNavigation::kHomePage));
            }(page_),
            "sign-in cashier selection");
    }

    void openHome() override {
        runGuarded(
            [](QPointer<LoginPage> page) -> QCoro::Task<void> {
                if (!page) co_return;
                co_await RootNavigation::afterFrame(page);
                if (!page) co_return;
                LoginNavigation::openAboveRoot(Navigator::maybeOf(page),
                                               QString::fromLatin1(LoginNavigation::kHomePage));
            }(page_),
            "sign-in home");
    }

private:
    QPointer<LoginPage> page_;
};

}  // namespace

LoginPage::LoginPage(std::optional<LoginPageArgs> args, QWidget* parent)
    : LoginPage(args,
                std::make_unique<LoginBloc>(LoginBloc::standardEnvironment(),
                                            args ? args->isIntroPage : false),
                parent) {}

LoginPage::LoginPage(std::optional<LoginPageArgs> args, std::unique_ptr<LoginBloc> bloc,
                     QWidget* parent)
    : QWidget(parent), args_(std::move(args)), bloc_(bloc.release()) {
    setAutoFillBackground(false);
    view_ = std::make_shared<LoginPageView>(this);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    bloc_->add(LoginPageInitiated{isLoginAdmin()});
    bloc_->listen(this, [this](const LoginState&) { refresh(); });
    build();
}

LoginPage::~LoginPage() {
    // The state machine's running sign-in may outlive the page: it sees the view gone.
    view_.reset();
    bloc_->closeAndDeleteLater();
}

void LoginPage::build() {
    if (bloc_->state().isIntroPage) {
        intro_ = new IntroLogin(*bloc_, this);
        layout_->addWidget(intro_);
    } else {
        container_ = new LoginContainer(*bloc_, view_, isLoginAdmin(), deviceCode(), this);
        layout_->addWidget(container_);
    }
}

void LoginPage::refresh() {
    const bool showIntro = bloc_->state().isIntroPage;
    if (showIntro == (intro_ != nullptr)) return;
    delete intro_;
    intro_ = nullptr;
    delete container_;
    container_ = nullptr;
    build();
}

void LoginPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}
