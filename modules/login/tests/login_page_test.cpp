#include "login/login_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "common/controls/buttons/c_text_button.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "login/login_bloc.h"
#include "login/login_container.h"
#include "login/login_navigation.h"
#include "login/login_state.h"
#include "resources/s.h"

namespace {

// Runs the event loop until `done` holds (a wide margin, never a timing claim).
template <class F>
bool loginPageWaitFor(F done) {
    for (int i = 0; i < 5000 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

QStringList loginRouteNames(const Navigator& navigator) {
    QStringList names;
    for (const Route* route : navigator.routes()) names << route->settings().name;
    return names;
}

void loginType(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
    }
}

class LoginPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
        host_ = std::make_unique<WindowHost>();
        host_->resize(1280, 800);
        host_->show();
        host_->navigator()->setRouteFactory([](const RouteSettings& settings) -> QWidget* {
            auto* page = new QWidget();
            page->setObjectName(settings.name);
            return page;
        });
    }

    LoginPage* open(std::optional<LoginPageArgs> args) {
        auto* page =
            new LoginPage(args, std::make_unique<LoginBloc>(LoginBloc::Environment{},
                                                            args ? args->isIntroPage : false));
        host_->navigator()->openPage(page, {QStringLiteral("/login"), {}});
        loginPageWaitFor([page] { return page->container() || page->intro(); });
        return page;
    }

    std::unique_ptr<WindowHost> host_;
};

TEST_F(LoginPageTest, TheHomeRouteOpensAboveTheStartPageAndEverythingElseGoes) {
    struct Case {
        const char* name;
        QStringList before;
        QStringList after;
    };
    const Case cases[] = {
        {"above the start page", {"/", "/login", "/register"}, {"/", "/home_page"}},
        {"the sign-in page opened in place of all", {"/login"}, {"/home_page"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Navigator navigator;
        navigator.resize(800, 600);
        navigator.setRouteFactory([](const RouteSettings&) { return new QWidget(); });
        for (const QString& name : c.before) navigator.openNamed(name);
        LoginNavigation::openAboveRoot(&navigator, QString::fromLatin1(LoginNavigation::kHomePage));
        EXPECT_EQ(loginRouteNames(navigator), c.after);
    }
}

TEST_F(LoginPageTest, ThePinIsMaskedAndTakesAtMostSixDigits) {
    LoginPage* page = open(LoginPageArgs{});
    page->bloc().add(LoginTypeChanged{});
    ASSERT_TRUE(loginPageWaitFor([page] { return page->container()->pinField() != nullptr; }));
    QLineEdit* pin = page->container()->pinField()->lineEdit();
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
    loginType(pin, QStringLiteral("12a34567"));
    EXPECT_EQ(pin->text(), QStringLiteral("123456"));
}

TEST_F(LoginPageTest, TheFormFollowsTheArgumentsAndTheIntroEndsInTheForm) {
    LoginPage* plain = open(std::nullopt);
    ASSERT_TRUE(plain->container());
    EXPECT_TRUE(plain->container()->backControl());
    EXPECT_TRUE(plain->container()->switchLogin());
    EXPECT_FALSE(plain->container()->deviceCodeLink());

    LoginPage* fresh = open(LoginPageArgs{true, std::nullopt, true});
    ASSERT_TRUE(fresh->intro());
    fresh->intro()->next();
    fresh->intro()->next();
    EXPECT_FALSE(fresh->intro()->skipButton()->isVisibleTo(fresh->intro()));
    fresh->intro()->next();  // "Bắt đầu"
    ASSERT_TRUE(loginPageWaitFor([fresh] { return fresh->container() != nullptr; }));
    EXPECT_FALSE(fresh->container()->backControl());
    EXPECT_FALSE(fresh->container()->switchLogin());
    EXPECT_TRUE(fresh->container()->deviceCodeLink());

    // Screens for review, when asked for: both layouts, in Vietnamese.
    const QString shots = qEnvironmentVariable("ZENTIL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        for (const QSize size : {QSize(1280, 800), QSize(400, 780)}) {
            host_->resize(size);
            loginPageWaitFor([] { return false; });
            host_->grab().save(QStringLiteral("%1/login-%2x%3-vi.png")
                                   .arg(shots)
                                   .arg(size.width())
                                   .arg(size.height()));
        }
    }
}

}  // namespace
