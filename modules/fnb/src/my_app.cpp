#include "fnb/my_app.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/app_theme.h"
#include "common/services/code_push_helper.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/text_ref.h"
#include "initializer/app_bloc.h"
#include "multi_long_press_gesture_recognizer/multi_long_press_detector.h"
#include "resources/localization_scope.h"

namespace {

MyApp::ConsoleOpener& myAppConsoleOpener() {
    static MyApp::ConsoleOpener opener;
    return opener;
}

}  // namespace

MyApp::MyApp(CompositeRouter router, PairSyncs pairSyncs, std::shared_ptr<AppBloc> bloc,
             QWidget* parent)
    : QWidget(parent),
      router_(std::move(router)),
      bloc_(std::move(bloc)),
      host_(new WindowHost(this)),
      scope_(new LocalizationScope(this)) {
    setObjectName(QStringLiteral("MyApp"));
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

    // The texts of the state's language: Vietnamese until the choice is made.
    applyLanguage();
    bloc_->listen(this, [this](const AppState&) { applyLanguage(); });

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
    if (host_) host_->navigator()->removeObserver(&observer_);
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
