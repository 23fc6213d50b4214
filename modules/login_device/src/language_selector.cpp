#include "login_device/language_selector.h"

#include "common/di/service_locator.h"
#include "initializer/app_bloc.h"

namespace {

CDropdownButtonFields<LanguageCode> languageSelectorFields() {
    const auto app = ServiceLocator::instance().getOrNull<AppBloc>();
    return {.value = app ? app->state().language : LanguageCode::vi,
            .items = std::vector<LanguageCode>(language_code::kValues.begin(),
                                               language_code::kValues.end()),
            .itemLabel = [](const LanguageCode& l) { return language_code::title(l); },
            .onChanged =
                [](const LanguageCode& l) {
                    if (auto app = ServiceLocator::instance().getOrNull<AppBloc>())
                        app->add(AppLanguageChanged{l, true});
                },
            .showUnderline = false};
}

}  // namespace

LanguageSelector::LanguageSelector(QWidget* parent)
    : CDropdownButton<LanguageCode>(languageSelectorFields(), parent) {
    if (const auto app = ServiceLocator::instance().getOrNull<AppBloc>()) {
        app->listen(this, [this](const AppState& state) {
            if (fields().value != state.language) setValue(state.language);
        });
    }
}
