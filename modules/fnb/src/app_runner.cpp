#include "fnb/app_runner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>

#include "common/app_links/app_link_helper.h"
#include "common/app_links/app_link_service.h"
#include "common/app_links/single_instance.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/kit/kit_texts.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/session_ui.h"
#include "common/session/toast_notifier.h"
#include "common/session/user_manager.h"
#include "common/telemetry/telemetry_manager.h"
#include "composite/qr_scan_page.h"
#include "common/utils/text_ref.h"
#include "data/data_config.h"
#include "device_time_guard/device_time_guard.h"
#include "printing/transport/printer_channel.h"
#include "printing/transport/usb_printer.h"
#include "engine/engine.h"
#include "fnb/fnb_config.h"
#include "fnb/fnb_dual_display.h"
#include "fnb/my_app.h"
#include "fnb/my_second_app.h"
#include "fnb/startup_failure_page.h"
#include "initializer/app_bloc.h"
#include "initializer/app_di_config.h"
#include "initializer/app_initializer.h"
#include "initializer/pair_syncs.h"
#include "initializer/startup_preferences.h"
#include "resources/s.h"
#include "shell_printing_ui.h"
#include "shell_session_ui.h"
#include "splash/splash_sign_in_data.h"
#include "sales_core/utils/sales_utils.h"
#include "suggestion_note/suggestion_note_routes.h"

namespace {

constexpr char kRunnerShopIdKey[] = "shopId";

void runnerShowFailure(engine::Engine* engine, const QString& step, const QString& error) {
    if (engine) engine->setRootWidget(new StartupFailurePage(step, error));
}

// The container's services (the store among them) close while the application object still
// exists, before the process's static objects go.
void runnerShutdown() {
    DeviceTimeGuard::installMessenger(nullptr);
    PrinterChannel::installMessenger(nullptr);
    ServiceLocator::instance().reset();
    DataConfig::reset();
}

void runnerInstallShutdown() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    qAddPostRoutine(&runnerShutdown);
}

// The telemetry's shop id, from the preferences once they are open.
std::optional<QString> runnerShopId() {
    const auto preferences = StartupPreferences::current();
    if (!preferences) return std::nullopt;
    if (const auto id = preferences->getInt(QString::fromLatin1(kRunnerShopIdKey))) {
        return QString::number(*id);
    }
    return preferences->getString(QString::fromLatin1(kRunnerShopIdKey));
}

void runnerInstallTelemetryShopId() {
    const auto telemetry = std::dynamic_pointer_cast<TelemetryManager>(
        ServiceLocator::instance().getOrNull<ITelemetryManager>());
    if (telemetry) telemetry->setShopIdProvider(&runnerShopId);
}

QStringList runnerArguments(engine::Engine* engine) {
    QStringList out;
    if (!engine) return out;
    for (const std::string& a : engine->arguments()) out << QString::fromStdString(a);
    return out;
}

void runnerBringWindowForward() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

}  // namespace

bool AppRunner::claimInstance(engine::Engine* engine) {
    const QStringList arguments = runnerArguments(engine);
    auto* instance = new SingleInstance(AppLinkFilter::scheme(), QString(), qApp);
    if (instance->start() == SingleInstance::Role::secondary) {
        // Another window of this program runs for this user: it gets our links and comes
        // forward, and this start ends before it shows anything.
        QStringList links;
        for (const QString& a : arguments) {
            if (const auto link = AppLinkFilter::accept(a)) links << link->toString();
        }
        const bool delivered = QCoro::waitFor(instance->forward(links));
        if (!delivered) qWarning("ZentilFnB: the running program did not take the links");
        delete instance;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }
    // Primary, or alone when the socket could not be opened: links come from our own start and,
    // for the primary, from every later start.
    AppLinkHelper::instance().setService(new LocalAppLinkService(arguments, instance, instance));
    QObject::connect(instance, &SingleInstance::activationRequested, qApp,
                     &runnerBringWindowForward);
    return true;
}

AppRunner::AppRunner(std::shared_ptr<FnbConfig> config)
    : config_(config ? std::move(config) : std::make_shared<FnbConfig>()) {}

void AppRunner::installShellHooks() {
    KitTexts::setLookup([](const char* key, const QString& viDefault) {
        const QString text = S::textByName(QString::fromLatin1(key));
        return text.isNull() ? viDefault : text;
    });
    Texts::setResolver([](const char* key) { return S::textByName(QString::fromLatin1(key)); });
    Texts::setMessageResolver([](const char* key, const QStringList& args) {
        return S::messageByName(QString::fromLatin1(key), args);
    });
    LogUtils::setToastSink([](const QString& message) { ViewUtils::showToastError(message); });
    // The cart's note picker is the suggestion list, which builds after the cart controls.
    SalesUtils::setSuggestionPicker(&SuggestionNoteRoutes::pickSuggestion);
    // A USB printer the system has not yet allowed: the user is told before the plug-in asks. A
    // print with no window up (in the background) shows nothing.
    UsbPrinter::setPermissionPrompt([]() -> QCoro::Task<void> {
        QWidget* window = QApplication::activeWindow();
        if (!window) co_return;
        const S s = S::current();
        const QString message = s.usbPermissionMessage();
        ViewUtils::ErrorDialogArgs args;
        args.title = s.usbPermissionRequired();
        args.confirmText = s.confirm();
        co_await ViewUtils::showErrorDialog(window, message, args);
    });

    auto& locator = ServiceLocator::instance();
    auto ui = std::make_shared<ShellSessionUi>();
    locator.registerLazySingletonIfNot<SessionUi>([ui] { return ui; });
    locator.registerLazySingletonIfNot<ToastNotifier>([ui] { return ui; });
    // The search bars' scan button opens the camera page.
    installQrScanFlow();
    // Until this is registered the print queue works headless: toasts only logged, no template
    // choice, the manual cash drawer refused.
    locator.registerLazySingletonIfNot<PrintingUi>(
        []() -> std::shared_ptr<PrintingUi> { return std::make_shared<ShellPrintingUi>(); });
}

int AppRunner::run(engine::Engine* engine) {
    if (!claimInstance(engine)) return 0;
    runnerInstallShutdown();
    installShellHooks();
    DeviceTimeGuard::installMessenger(engine ? engine->appMessenger() : nullptr);
    PrinterChannel::installMessenger(engine ? engine->appMessenger() : nullptr);
    FnbDualDisplay::installMain(engine ? engine->appMessenger() : nullptr);
    runGuarded(startMain(engine), "start-up");
    return 0;
}

QCoro::Task<void> AppRunner::startMain(engine::Engine* engine) {
    bool rootShown = false;
    std::exception_ptr failure;
    try {
        co_await config_->onPreInit();
        AppInitializer initializer;
        const AppInitOutcome outcome = co_await initializer.init({true, true});
        runnerInstallTelemetryShopId();
        if (!outcome.canStart()) {
            runnerShowFailure(engine, outcome.failedStep, outcome.error);
            co_return;
        }
        co_await TelemetryHelper::initSignoz();
        CommonFunc::setBackToLogin(&FnbConfig::backToLogin);
        co_await config_->onPostInit();
        CompositeRouter router = config_->buildRouter();
        PairSyncs syncs = initPairSyncs();
        if (engine)
            engine->setRootWidget(new MyApp(std::move(router), syncs, AppDiConfig::appBloc()));
        rootShown = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // Whatever stopped the start-up before the first page is shown on the window as well.
    if (!rootShown) runnerShowFailure(engine, QString(), exceptionText(failure));
    std::rethrow_exception(failure);
}

int AppRunner::runSecondary(engine::Engine* engine) {
    runnerInstallShutdown();
    installShellHooks();
    DeviceTimeGuard::installMessenger(engine ? engine->appMessenger() : nullptr);
    PrinterChannel::installMessenger(engine ? engine->appMessenger() : nullptr);
    FnbDualDisplay::installSecondary(engine ? engine->appMessenger() : nullptr);
    runGuarded(
        [](engine::Engine* eng) -> QCoro::Task<void> {
            AppInitializer initializer;
            const AppInitOutcome outcome = co_await initializer.init({false, false});
            if (!outcome.canStart()) {
                runnerShowFailure(eng, outcome.failedStep, outcome.error);
                co_return;
            }
            // The main window's signed-in user, when a valid one is stored.
            if (auto signIn = ServiceLocator::instance().getOrNull<SplashSignInData>()) {
                const std::optional<StoredSignIn> user = signIn->getUser();
                if (user && user->accountId > 0 && user->account) {
                    UserManager::instance().setUser(user->account);
                }
            }
            if (eng) {
                eng->setRootWidget(new MySecondApp(AppDiConfig::appBloc(), eng->initialRoute()));
            }
        }(engine),
        "customer display start-up");
    return 0;
}
