#include "fnb/my_app.h"

#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "common/app_links/app_link_helper.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/text_style.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/services/code_push_helper.h"
#include "common/services/log_utils.h"
#include "common/services/sound_manager.h"
#include "common/session/common_func.h"
#include "common/utils/text_ref.h"
#include "fnb/deep_link_resolver.h"
#include "fnb/fnb_config.h"
#include "initializer/app_bloc.h"
#include "multi_long_press_gesture_recognizer/multi_long_press_detector.h"
#include "resources/localization_scope.h"

namespace {

MyApp::ConsoleOpener& myAppConsoleOpener() {
    static MyApp::ConsoleOpener opener;
    return opener;
}

MyApp::SoundStopper& myAppSoundStopper() {
    static MyApp::SoundStopper stopper;
    return stopper;
}

MyApp::BannerBuilder& myAppBannerBuilder() {
    static MyApp::BannerBuilder builder;
    return builder;
}

constexpr char kMyAppStopSoundTap[] = "MyApp.stopSound";

}  // namespace

MyApp::MyApp(CompositeRouter router, PairSyncs pairSyncs, std::shared_ptr<AppBloc> bloc,
             QWidget* parent)
    : QWidget(parent),
      router_(std::move(router)),
      bloc_(std::move(bloc)),
      host_(new WindowHost(this)),
      scope_(new LocalizationScope(this)) {
    setObjectName(QStringLiteral("MyApp"));
    // Every text of the main window is drawn 7 % larger; set before any page exists.
    CTextScaler::setWindow(CTextScaler::kFactor);
    radiantYellowTheme();
    darkTheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(host_);
    WindowHost::setPrimary(host_);

    Navigator* navigator = host_->navigator();
    navigator->setRouteFactory(
        [this](const RouteSettings& settings) -> QWidget* { return router_(settings); });
    navigator->addObserver(&observer_);

    // App links open on this window's navigator once the home page has started (it releases the
    // waiting link); the edition decides what each link opens and what it may not open.
    QPointer<WindowHost> linkHost(host_);
    runGuarded(AppLinkHelper::instance().initialize(DeepLinkResolver::handler(
                   FnbConfig::active().routeSettingsExtractor(),
                   [linkHost]() -> Navigator* { return linkHost ? linkHost->navigator() : nullptr; },
                   &FnbConfig::shouldBlockDeepLinkNavigation)),
               "app links");

    // The texts of the state's language: Vietnamese until the choice is made.
    applyLanguage();
    bloc_->listen(this, [this](const AppState&) { applyLanguage(); });

    if (myAppBannerBuilder()) {
        banner_ = myAppBannerBuilder()();
        if (banner_) {
            banner_->setParent(this);
            banner_->raise();
            placeBanner();
        }
    }
    // Any pointer-down in the window silences a ringing alert: the window host reports each one
    // to the global tap listeners; the stop is queued so that it runs after all of them.
    QPointer<MyApp> alive(this);
    CommonFunc::addGlobalTapListener(QString::fromLatin1(kMyAppStopSoundTap), [alive] {
        if (!alive) return;
        QTimer::singleShot(0, alive.data(), [] {
            try {
                MyApp::stopSound();
            } catch (...) {
                reportUncaught(std::current_exception(), "stopping the alert sound");
            }
        });
    });

    longPress_ = new MultiLongPressDetector(
        this, std::chrono::seconds(2),
        [this](const MultiLongPressDetails&) { openDeveloperConsole(); });

    // The first route opens once the language and the sync list are chosen, so the splash page
    // finds them in the state.
    QPointer<MyApp> self(this);
    auto openFirstRoute = std::make_shared<QMetaObject::Connection>();
    *openFirstRoute = connect(bloc_.get(), &BlocBase::processingChanged, this,
                              [self, openFirstRoute](bool processing) {
                                  if (processing || !self) return;
                                  QObject::disconnect(*openFirstRoute);
                                  self->host_->navigator()->openNamed(QStringLiteral("/"));
                              });
    bloc_->add(AppInitiated{this, std::move(pairSyncs)});
    runGuarded(CodePushHelper::instance().checkForUpdates(), "code patch check");
}

MyApp::~MyApp() {
    AppLinkHelper::instance().dispose();
    CommonFunc::removeGlobalTapListener(QString::fromLatin1(kMyAppStopSoundTap));
    if (host_) host_->navigator()->removeObserver(&observer_);
}

void MyApp::setSoundStopper(SoundStopper stopper) {
    myAppSoundStopper() = std::move(stopper);
}

void MyApp::stopSound() {
    if (myAppSoundStopper()) {
        myAppSoundStopper()();
        return;
    }
    SoundManager::instance().disposeAutoAcceptPlayer();
    SoundManager::instance().disposeOrderNotifyPlayer();
}

void MyApp::setEmergencyBannerBuilder(BannerBuilder builder) {
    myAppBannerBuilder() = std::move(builder);
}

void MyApp::placeBanner() {
    if (!banner_) return;
    const int height = banner_->hasHeightForWidth() ? banner_->heightForWidth(width())
                                                    : banner_->sizeHint().height();
    banner_->setGeometry(0, 0, width(), std::max(0, height));
    banner_->raise();
}

void MyApp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBanner();
}


void MyApp::applyLanguage() {
    const QString code = language_code::code(bloc_->state().language);
    Texts::setLanguage(code);
    scope_->setLocale(AppLocale{code, std::nullopt});
}

void MyApp::setConsoleOpener(ConsoleOpener opener) {
    myAppConsoleOpener() = std::move(opener);
}

void MyApp::openDeveloperConsole() {
    Navigator* navigator = host_ ? host_->navigator() : nullptr;
    if (!navigator) return;
    const Route* top = navigator->currentRoute();
    const QString name = top ? top->settings().name : QString();
    const bool noDevice = !CommonFunc::getLoginDevice().has_value();
    const bool fromDeviceSignIn =
        name == QLatin1String("/login_device") || (name == QLatin1String("/login") && noDevice);
    if (myAppConsoleOpener()) {
        myAppConsoleOpener()(fromDeviceSignIn);
    } else {
        Log::d(QStringLiteral("developer console requested (%1)").arg(fromDeviceSignIn),
               QStringLiteral("console"));
    }
}
