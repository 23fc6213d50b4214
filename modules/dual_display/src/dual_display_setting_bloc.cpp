#include "dual_display/dual_display_setting_bloc.h"

#include <QCoro/QCoroTask>

#include "common/bloc/debouncer.h"
#include "common/bloc/bloc_concurrency.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "domain/setting_use_case.h"
#include "dual_display/dual_display_setting_reader.h"
#include "resources/s.h"

DualDisplaySettingDto DualDisplaySettingState::builtIn() {
    DualDisplaySettingDto s;
    s.greeting.clear();
    return s;
}

DualDisplaySettingEnvironment DualDisplaySettingEnvironment::standard() {
    DualDisplaySettingEnvironment env;
    env.read = [] {
        auto& locator = ServiceLocator::instance();
        return DualDisplaySettingReader::read(*locator.get<AppPreferences>(), *locator.get<SettingUseCase>());
    };
    env.storeLocal = [](Json local) -> QCoro::Task<bool> {
        co_return co_await ServiceLocator::instance().get<AppPreferences>()->setHashMap(
            QString::fromLatin1(PrefKeys::kDualDisplaySetting), local);
    };
    env.updateShopOptions = [](Json options) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<SettingUseCase>()->updateShopOptions(std::move(options));
    };
    env.showSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.showError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

DualDisplaySettingBloc::DualDisplaySettingBloc(DualDisplaySettingEnvironment environment, QObject* parent)
    : Bloc<DualDisplaySettingState>(DualDisplaySettingState{true, DualDisplaySettingState::builtIn(), true, true},
                                    parent),
      env_(std::move(environment)),
      debouncer_(std::make_unique<Debouncer>(kGreetingPause)) {
    using Em = Emitter<DualDisplaySettingState>;
    const auto edit = [this](Em& emitter, auto change, bool view = false, bool preview = false) {
        DualDisplaySettingState next = state();
        change(next.dualDisplaySetting);
        next.rebuildDisplayView = view;
        next.rebuildPreview = preview;
        emitter(next);
    };
    on<dual_display_setting::OnInitDualDisplaySettingPage>([this](const dual_display_setting::OnInitDualDisplaySettingPage&, Em& emitter) {
        DualDisplaySettingDto read = env_.read ? env_.read() : DualDisplaySettingState::builtIn();
        greeting_ = read.greeting;
        if (onGreetingLoaded) onGreetingLoaded(greeting_);
        emitter(DualDisplaySettingState{false, read, true, false});
    });
    on<dual_display_setting::OnChangeEnableSelectProduct>([edit](const auto&, Em& e) { edit(e, [](auto& s) { s.enableSelectProduct = !s.enableSelectProduct; }); });
    on<dual_display_setting::OnChangeEnableShowPrice>([edit](const auto&, Em& e) { edit(e, [](auto& s) { s.enableShowPrice = !s.enableShowPrice; }); });
    on<dual_display_setting::OnChangeShowImageFullScreen>([edit](const auto&, Em& e) { edit(e, [](auto& s) { s.showImageFullScreen = !s.showImageFullScreen; }); });
    on<dual_display_setting::OnChangeShowNameShop>([edit](const auto&, Em& e) { edit(e, [](auto& s) { s.showNameShop = !s.showNameShop; }); });
    on<dual_display_setting::OnChangeTypeSelectProduct>([edit](const dual_display_setting::OnChangeTypeSelectProduct& ev, Em& e) { edit(e, [&](auto& s) { s.selectionMode = ev.mode; }); });
    on<dual_display_setting::OnChangeItemPerRow>([edit](const dual_display_setting::OnChangeItemPerRow& ev, Em& e) { edit(e, [&](auto& s) { s.itemPerRow = ev.count; }); });
    on<dual_display_setting::OnChangeDisplayView>([edit](const dual_display_setting::OnChangeDisplayView& ev, Em& e) { edit(e, [&](auto& s) { s.displayView = ev.view; }, true); });
    on<dual_display_setting::OnChangeLinkImage>([edit](const dual_display_setting::OnChangeLinkImage& ev, Em& e) { edit(e, [&](auto& s) { s.linkImage = ev.path; }, true); });
    on<dual_display_setting::OnChangeLinkVideo>([edit](const dual_display_setting::OnChangeLinkVideo& ev, Em& e) { edit(e, [&](auto& s) { s.linkVideo = ev.path; }, true); });
    on<dual_display_setting::OnChangeLinkOrderImage>([edit](const dual_display_setting::OnChangeLinkOrderImage& ev, Em& e) { edit(e, [&](auto& s) { s.linkOrderImage = ev.path; }); });
    on<dual_display_setting::OnChangeColor>([edit](const dual_display_setting::OnChangeColor& ev, Em& e) { edit(e, [&](auto& s) { s.color = ev.color | 0xFF000000u; }, false, true); });
    on<dual_display_setting::OnRebuildPreview>([edit](const dual_display_setting::OnRebuildPreview&, Em& e) { edit(e, [](auto&) {}, false, true); });
    on<dual_display_setting::OnSave>(
        [this](const dual_display_setting::OnSave& ev, Em&) -> QCoro::Task<void> {
            ViewUtils::showLoading();
            DualDisplaySettingDto saved = state().dualDisplaySetting;
            saved.greeting = greeting_;
            try {
                if (env_.storeLocal && !co_await env_.storeLocal(saved.toJsonForLocal())) {
                    throw std::runtime_error("the display settings could not be stored");
                }
                if (env_.updateShopOptions) co_await env_.updateShopOptions(saved.toJsonForShopOptions());
                ViewUtils::closeLoading();
                if (env_.showSuccess) env_.showSuccess(S::current().saveSettingsSuccess());
                if (ev.done) ev.done(saved.displayView != DualDisplayView::mirror);
            } catch (...) {
                ViewUtils::closeLoading();
                if (env_.showError) env_.showError(std::current_exception());
            }
        },
        BlocConcurrency::droppable());
}

DualDisplaySettingBloc::~DualDisplaySettingBloc() = default;

void DualDisplaySettingBloc::setGreeting(const QString& text) {
    if (text == greeting_) return;
    greeting_ = text;
    QPointer<DualDisplaySettingBloc> self = this;
    debouncer_->run([self] {
        if (self) self->add(dual_display_setting::OnRebuildPreview{});
    });
}
