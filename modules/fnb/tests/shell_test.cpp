#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>

#include "login/login_page.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/text_style.h"
#include "../src/shell_session_ui.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/di/service_locator.h"
#include "common/utils/text_ref.h"
#include "device_time_guard/device_time_guard.h"
#include "engine/messenger_pair.h"
#include "engine/method_codec.h"
#include "fnb/app_runner.h"
#include "fnb/fnb_config.h"
#include "fnb/my_app.h"
#include "fnb/my_second_app.h"
#include "fnb/route_not_found_page.h"
#include "initializer/app_bloc.h"
#include "initializer/start_up_route_args.h"
#include "initializer/startup_preferences.h"
#include "resources/s.h"
#include "splash/device_time_guard_page.h"
#include "splash/splash_page.h"

namespace {

bool shellSpinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 3000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(ShellHooksTest, KitAndVocabularyTextsComeFromTheTextAccessor) {
    AppRunner::installShellHooks();
    S::load(AppLocale{"en", std::nullopt});
    EXPECT_EQ(KitTexts::retry(), "Retry");
    EXPECT_EQ(Texts::text({"errorHasOccurred", "Đã có lỗi xảy ra"}), "An error has occurred");
    EXPECT_EQ(Texts::message({"deviceLoggedInElsewhere",
                              "Mã thiết bị {deviceCode} đã được đăng nhập trên thiết bị khác"},
                             {{"deviceCode", "D-7"}}),
              "Device code D-7 has been logged in on another device");
    // A key no table has keeps its Vietnamese text.
    EXPECT_EQ(KitTexts::text("noSuchKeyAnywhere", "Mặc định"), "Mặc định");
    S::load(AppLocale{"vi", std::nullopt});
    EXPECT_EQ(KitTexts::retry(), "Thử lại");
    ServiceLocator::instance().reset();
}

// The root view on the edition's router: the splash page first, which blocks when the clock
// channel has no plug-in (the check cannot tell, so the start-up waits).
TEST(MyAppTest, OpensTheSplashPageWhichBlocksWithoutAClockAnswer) {
    ServiceLocator::instance().reset();
    DeviceTimeGuard::installMessenger(nullptr);
    auto bloc = std::make_shared<AppBloc>(
        AppBloc::Environment{[] { return std::shared_ptr<StartupPreferences>(); },
                             [] { return QString("ja"); }, nullptr});
    ServiceLocator::instance().registerSingleton<AppBloc>(bloc);
    auto syncs = std::make_shared<const std::vector<SyncOperation>>(2);
    CTextScaler::setWindow(1.0);
    MyApp app(FnbConfig().buildRouter(), syncs, bloc);
    // Every text of the main window is drawn at its 1.07 scale.
    EXPECT_EQ(CTextScaler::window(), CTextScaler::kFactor);
    app.resize(1280, 720);
    app.show();
    Navigator* navigator = app.host()->navigator();
    ASSERT_TRUE(shellSpinUntil([&] { return navigator->depth() == 1; }));
    EXPECT_EQ(navigator->currentRoute()->settings().name, "/");
    // The language and the sync list were chosen before the splash page read them.
    EXPECT_EQ(bloc->state().language, LanguageCode::ja);
    EXPECT_EQ(bloc->state().pairSyncs, syncs);
    auto* splash = qobject_cast<SplashPage*>(navigator->currentRoute()->content());
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(shellSpinUntil([&] { return splash->showsBlockingPage(); }));
    EXPECT_EQ(splash->blockingPage()->titleText()->text(), S::current().deviceTimeGuardTitle());
    ServiceLocator::instance().reset();
}

AppBloc::Environment shellBlocEnvironment(QString platform) {
    return AppBloc::Environment{[] { return std::shared_ptr<StartupPreferences>(); },
                                [platform] { return platform; }, nullptr};
}

// With the clock kept in sync and nothing stored, the splash page leaves for the sign-in page
// after its frame, in its place.
TEST(MyAppTest, ReachesTheSignInRouteWhenTheClockIsInSync) {
    ServiceLocator::instance().reset();
    engine::MessengerPair pair;
    pair.native()->setMessageHandler(
        DeviceTimeGuard::kChannelName, [](const QByteArray&, engine::BinaryReply reply) {
            engine::EncodableMap answer{
                {engine::EncodableValue(std::string("autoTimeStatus")),
                 engine::EncodableValue(std::string("enabled"))},
                {engine::EncodableValue(std::string("platform")),
                 engine::EncodableValue(std::string("windows"))}};
            reply(engine::StandardMethodCodec::instance().encodeSuccessEnvelope(answer));
        });
    DeviceTimeGuard::installMessenger(pair.app());
    auto bloc = std::make_shared<AppBloc>(shellBlocEnvironment("vi"));
    ServiceLocator::instance().registerSingleton<AppBloc>(bloc);
    MyApp app(FnbConfig().buildRouter(), std::make_shared<const std::vector<SyncOperation>>(),
              bloc);
    app.resize(1280, 720);
    app.show();
    Navigator* navigator = app.host()->navigator();
    ASSERT_TRUE(shellSpinUntil([&] {
        return navigator->depth() == 1 && navigator->currentRoute()->settings().name == "/login";
    }));
    const Route* login = navigator->currentRoute();
    EXPECT_NE(qobject_cast<LoginPage*>(login->content()), nullptr);
    const auto args = login->settings().arguments.value<LoginPageArgs>();
    EXPECT_TRUE(args.isLoginAdmin);
    EXPECT_EQ(args.deviceCode, std::nullopt);
    EXPECT_TRUE(args.isIntroPage);
    DeviceTimeGuard::installMessenger(nullptr);
    ServiceLocator::instance().reset();
}

// The system notice banner lies over every page along the top, and a pointer-down anywhere in
// the window silences a ringing alert after the other tap listeners have run.
TEST(MyAppTest, LaysTheBannerOverThePagesAndSilencesAlertsOnAnyPress) {
    ServiceLocator::instance().reset();
    DeviceTimeGuard::installMessenger(nullptr);
    auto bloc = std::make_shared<AppBloc>(shellBlocEnvironment("vi"));
    ServiceLocator::instance().registerSingleton<AppBloc>(bloc);
    MyApp::setEmergencyBannerBuilder([] {
        auto* notice = new QLabel(QStringLiteral("Maintenance tonight"));
        notice->setFixedHeight(40);
        return notice;
    });
    std::vector<std::string> taps;
    MyApp::setSoundStopper([&taps] { taps.push_back("stop"); });
    {
        MyApp app(FnbConfig().buildRouter(), std::make_shared<const std::vector<SyncOperation>>(),
                  bloc);
        CommonFunc::addGlobalTapListener("closesPopups", [&taps] { taps.push_back("listener"); });
        app.resize(1280, 720);
        app.show();
        ASSERT_NE(app.emergencyBanner(), nullptr);
        EXPECT_EQ(app.emergencyBanner()->geometry(), QRect(0, 0, 1280, 40));
        EXPECT_TRUE(app.emergencyBanner()->isVisible());
        ASSERT_TRUE(shellSpinUntil([&] { return app.host()->navigator()->depth() == 1; }));
        app.resize(1000, 700);
        EXPECT_EQ(app.emergencyBanner()->width(), 1000);

        QWidget* target = app.childAt(QPoint(500, 400));
        ASSERT_NE(target, nullptr);
        const QPointF local = target->mapFrom(&app, QPointF(500, 400));
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        ASSERT_TRUE(shellSpinUntil([&] { return taps.size() >= 2; }));
        EXPECT_EQ(taps, (std::vector<std::string>{"listener", "stop"}));
    }
    CommonFunc::removeGlobalTapListener("closesPopups");
    MyApp::setEmergencyBannerBuilder({});
    MyApp::setSoundStopper({});
    ServiceLocator::instance().reset();
}

TEST(MySecondAppTest, ShowsTheCustomerDisplayAndFollowsLanguageChangesOnly) {
    ServiceLocator::instance().reset();
    auto bloc = std::make_shared<AppBloc>(shellBlocEnvironment("ja"));
    CTextScaler::setWindow(CTextScaler::kFactor);
    MySecondApp app(bloc);
    // The customer display switches the window's text scaling off.
    EXPECT_EQ(CTextScaler::window(), 1.0);
    Navigator* navigator = app.host()->navigator();
    ASSERT_EQ(navigator->depth(), 1);
    EXPECT_EQ(navigator->currentRoute()->settings().name, "/dual_display_page");
    EXPECT_EQ(S::current().retry(), "Thử lại");
    bloc->add(AppLanguageChanged{LanguageCode::en, false});
    ASSERT_TRUE(shellSpinUntil([&] { return bloc->state().language == LanguageCode::en; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(S::current().retry(), "Retry");
    S::load(AppLocale{"vi", std::nullopt});
}

TEST(MySecondAppTest, ReadsTheMainDisplayDensityFromTheInitialRoute) {
    const struct {
        const char* route;
        std::optional<double> density;
    } cases[] = {
        {"/dual_display_page?mainDisplayDensity=1.5", 1.5},
        {"/dual_display_page?a=1&mainDisplayDensity=2", 2.0},
        {"/dual_display_page?mainDisplayDensity=abc", std::nullopt},
        {"/dual_display_page?other=1.5", std::nullopt},
        {"/dual_display_page", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        EXPECT_EQ(MySecondApp::mainDisplayDensityFrom(QString::fromLatin1(c.route)), c.density);
    }
    // The customer display page lays itself out at that density; without one, at the screen's.
    const struct {
        const char* route;
        bool given;
    } applied[] = {
        {"/dual_display_page?mainDisplayDensity=1.25", true},
        {"/dual_display_page?mainDisplayDensity=abc", false},
        {"/dual_display_page", false},
    };
    for (const auto& c : applied) {
        SCOPED_TRACE(c.route);
        ServiceLocator::instance().reset();
        MySecondApp app(std::make_shared<AppBloc>(shellBlocEnvironment("vi")),
                        QString::fromLatin1(c.route));
        const QWidget* page = app.host()->navigator()->currentRoute()->content();
        ASSERT_NE(page, nullptr);
        const double ratio = AppDimen::of(page).devicePixelRatio;
        if (c.given) {
            EXPECT_EQ(app.mainDisplayDensity(), 1.25);
            EXPECT_EQ(ratio, 1.25);
        } else {
            EXPECT_EQ(ratio, app.devicePixelRatioF());
        }
    }
}

}  // namespace

namespace {

// The sign-out dialogs answer with the button that closed them; the × of the shift choice
// answers nothing.
TEST(ShellSessionUiTest, SignOutDialogsAnswerWithTheChosenButton) {
    S::load(AppLocale{"vi", std::nullopt});
    WindowHost host;
    host.resize(1280, 720);
    host.show();
    auto* page = new QWidget;
    host.navigator()->openPage(page);
    ShellSessionUi ui;
    const struct {
        const char* name;
        bool shiftOpen;
        int action;  // index into the dialog's buttons; -1 its × button
        std::optional<bool> expected;
    } cases[] = {
        {"sign-out cancelled", false, 0, false},
        {"sign-out agreed", false, 1, true},
        {"shift: sign out at once", true, 0, false},
        {"shift: close it first", true, 1, true},
        {"shift: closed with x", true, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::optional<bool>> answer;
        auto task = [](ShellSessionUi& u, QObject* context, bool shift,
                       std::optional<std::optional<bool>>& out) -> QCoro::Task<void> {
            if (shift) {
                out = co_await u.showCloseShiftDialog(context);
            } else {
                out = std::optional<bool>(co_await u.showLogoutDialog(context));
            }
        }(ui, page, c.shiftOpen, answer);
        QCoreApplication::processEvents();
        auto* dialog = qobject_cast<CDialog*>(host.navigator()->currentRoute()->content());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fields().title,
                  c.shiftOpen ? S::current().notification() : S::current().logout());
        EXPECT_EQ(dialog->closeButton() != nullptr && !dialog->closeButton()->isHidden(),
                  c.shiftOpen);
        // A tap outside closes neither.
        EXPECT_FALSE(host.navigator()->currentRoute()->barrierDismissible());
        if (c.action < 0) {
            dialog->closeDialog();
        } else {
            static_cast<CButton*>(dialog->fields().actions.at(size_t(c.action)))->tap();
        }
        ASSERT_TRUE(shellSpinUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.expected);
        EXPECT_EQ(host.navigator()->depth(), 1);
    }
}

}  // namespace
