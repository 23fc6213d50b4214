#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "common/controls/kit/kit_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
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
    MyApp app(FnbConfig().buildRouter(), syncs, bloc);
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
    EXPECT_NE(qobject_cast<RouteNotFoundPage*>(login->content()), nullptr);
    const auto args = login->settings().arguments.value<LoginPageArgs>();
    EXPECT_TRUE(args.isLoginAdmin);
    EXPECT_EQ(args.deviceCode, std::nullopt);
    EXPECT_TRUE(args.isIntroPage);
    DeviceTimeGuard::installMessenger(nullptr);
    ServiceLocator::instance().reset();
}

TEST(MySecondAppTest, ShowsTheCustomerDisplayAndFollowsLanguageChangesOnly) {
    ServiceLocator::instance().reset();
    auto bloc = std::make_shared<AppBloc>(shellBlocEnvironment("ja"));
    MySecondApp app(bloc);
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

}  // namespace
