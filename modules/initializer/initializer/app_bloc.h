#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "common/bloc/bloc.h"
#include "initializer/app_state.h"

class StartupPreferences;

// The application's state machine: one instance for the run, from the ServiceLocator (registered
// by AppDiConfig). Both root views rebuild their texts from it when the language changes.
class AppBloc : public Bloc<AppState> {
    Q_OBJECT
public:
    struct Environment {
        // The device preferences (StartupPreferences::current() at each event when null).
        std::function<std::shared_ptr<StartupPreferences>()> preferences;
        // The language code of the locale the system reports ("ja" for Japanese Windows).
        std::function<QString()> platformLanguage;
        // Where the chosen language goes for the request headers (AppInfo).
        std::function<void(LanguageCode)> setRequestLanguage;
    };
    static Environment standardEnvironment();

    explicit AppBloc(Environment environment = standardEnvironment(), QObject* parent = nullptr);

    // The stored code when it names a language, else the platform's when it does, else English.
    static LanguageCode chooseLanguage(const std::optional<QString>& storedCode,
                                       const QString& platformCode);

    static constexpr const char* kLanguageCodeKey = "languageCode";
    // Where older versions stored the choice (misspelt there).
    static constexpr const char* kLegacyLanguageKey = "lanague";

private:
    QCoro::Task<void> onInitiated(const AppInitiated& event, Emitter<AppState>& emitter);
    QCoro::Task<void> onLanguageChanged(const AppLanguageChanged& event,
                                        Emitter<AppState>& emitter);
    void onThemeChanged(const AppThemeChanged& event, Emitter<AppState>& emitter);
    std::shared_ptr<StartupPreferences> preferences() const;

    Environment environment_;
};
