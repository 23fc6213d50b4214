#include "initializer/app_bloc.h"

#include <QLocale>

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "initializer/startup_preferences.h"

AppBloc::Environment AppBloc::standardEnvironment() {
    Environment environment;
    environment.preferences = [] { return StartupPreferences::current(); };
    environment.platformLanguage = [] {
        // "ja_JP" -> "ja"; the C locale names no language.
        return QLocale::system().name().section(QLatin1Char('_'), 0, 0);
    };
    environment.setRequestLanguage = [](LanguageCode language) {
        if (auto info = ServiceLocator::instance().getOrNull<AppInfo>()) {
            info->languageCode = language_code::code(language);
        }
    };
    return environment;
}

AppBloc::AppBloc(Environment environment, QObject* parent)
    : Bloc<AppState>(AppState{}, parent), environment_(std::move(environment)) {
    on<AppInitiated>(&AppBloc::onInitiated);
    on<AppLanguageChanged>(&AppBloc::onLanguageChanged);
    on<AppThemeChanged>(&AppBloc::onThemeChanged);
}

LanguageCode AppBloc::chooseLanguage(const std::optional<QString>& storedCode,
                                     const QString& platformCode) {
    if (storedCode) {
        if (auto stored = language_code::fromCode(*storedCode)) return *stored;
    }
    if (auto platform = language_code::fromCode(platformCode)) return *platform;
    return LanguageCode::en;
}

void AppBloc::onThemeChanged(const AppThemeChanged&, Emitter<AppState>&) {}

std::shared_ptr<StartupPreferences> AppBloc::preferences() const {
    return environment_.preferences ? environment_.preferences() : nullptr;
}

QCoro::Task<void> AppBloc::onInitiated(const AppInitiated& event, Emitter<AppState>& emitter) {
    const QPointer<QObject> context = event.context;
    const PairSyncs syncs = event.pairSyncs;
    std::optional<QString> stored;
    if (const auto preferences = this->preferences()) {
        const std::optional<QString> legacy = preferences->getString(kLegacyLanguageKey);
        if (legacy && !legacy->isEmpty()) {
            runGuarded(
                [](std::shared_ptr<StartupPreferences> p) -> QCoro::Task<void> {
                    co_await p->remove(kLegacyLanguageKey);
                }(preferences),
                "removing the legacy language key");
            co_await preferences->setString(kLanguageCodeKey, *legacy);
        }
        stored = preferences->getString(kLanguageCodeKey);
    }
    if (!context) co_return;
    const QString platform =
        environment_.platformLanguage ? environment_.platformLanguage() : QString();
    const LanguageCode chosen = chooseLanguage(stored, platform);
    if (environment_.setRequestLanguage) environment_.setRequestLanguage(chosen);
    emitter(AppState{chosen, syncs});
}

QCoro::Task<void> AppBloc::onLanguageChanged(const AppLanguageChanged& event,
                                             Emitter<AppState>& emitter) {
    const AppLanguageChanged change = event;
    if (change.store) {
        if (const auto preferences = this->preferences()) {
            co_await preferences->setString(kLanguageCodeKey, language_code::code(change.language));
        }
        if (environment_.setRequestLanguage) environment_.setRequestLanguage(change.language);
    }
    emitter(state().copyWith(change.language));
}
