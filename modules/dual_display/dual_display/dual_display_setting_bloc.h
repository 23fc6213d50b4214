#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "common/bloc/bloc.h"
#include "data/entities/display/dual_display_setting_dto.h"

class Debouncer;

struct DualDisplaySettingState {
    bool isInit = true;
    DualDisplaySettingDto dualDisplaySetting;
    bool rebuildDisplayView = true;
    bool rebuildPreview = true;

    // The page's values before the stored ones are read.
    static DualDisplaySettingDto builtIn();
    bool operator==(const DualDisplaySettingState&) const = default;
};

// The page's events; their names are common in other pages, so they live in their own scope.
namespace dual_display_setting {
struct OnInitDualDisplaySettingPage {};
struct OnChangeEnableSelectProduct {};
struct OnChangeEnableShowPrice {};
struct OnChangeShowImageFullScreen {};
struct OnChangeShowNameShop {};
struct OnChangeTypeSelectProduct { DishSelectionMode mode; };
struct OnChangeItemPerRow { std::int64_t count; };
struct OnChangeDisplayView { DualDisplayView view; };
struct OnChangeLinkImage { QString path; };
struct OnChangeLinkVideo { QString path; };
struct OnChangeLinkOrderImage { QString path; };
struct OnChangeColor { quint32 color; };
struct OnRebuildPreview {};
// The callback hears whether the display is to be opened again (the view is not mirror).
struct OnSave { std::function<void(bool reopen)> done; };
}  // namespace dual_display_setting

// Where the settings page reads and writes; tests replace it.
struct DualDisplaySettingEnvironment {
    std::function<DualDisplaySettingDto()> read;
    // The preference "dualDisplaySetting"; false when it could not be written.
    std::function<QCoro::Task<bool>(Json local)> storeLocal;
    // The shop's four options on the server; throws on failure.
    std::function<QCoro::Task<void>(Json shopOptions)> updateShopOptions;
    std::function<void(const QString&)> showSuccess;
    std::function<void(std::exception_ptr)> showError;

    static DualDisplaySettingEnvironment standard();
};

// The display settings page's state machine. The greeting lives in the page's text field until
// Save; the preview follows it 500 ms after the last key stroke.
class DualDisplaySettingBloc : public Bloc<DualDisplaySettingState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kGreetingPause{500};

    explicit DualDisplaySettingBloc(DualDisplaySettingEnvironment environment, QObject* parent = nullptr);
    ~DualDisplaySettingBloc() override;

    // The greeting field's text; every change restarts the preview's pause.
    QString currentGetting() const { return greeting_; }
    void setGreeting(const QString& text);
    // Set once the stored greeting was read, for the page to fill its field.
    std::function<void(const QString&)> onGreetingLoaded;

private:
    DualDisplaySettingEnvironment env_;
    QString greeting_;
    std::unique_ptr<Debouncer> debouncer_;
};
