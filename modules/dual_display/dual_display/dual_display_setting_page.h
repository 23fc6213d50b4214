#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "dual_display/dual_display_setting_bloc.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace dual_display_page {
class ScreenSaver;
}

// Where the shop sets up the customer display. While it is open the display is closed and the
// page shows a preview instead; leaving it (Save, or back with a view other than mirror) opens
// the display again with the stored settings.
class DualDisplaySettingPage : public QWidget {
    Q_OBJECT
public:
    explicit DualDisplaySettingPage(std::optional<DualDisplaySettingEnvironment> environment = std::nullopt,
                                    QWidget* parent = nullptr);
    ~DualDisplaySettingPage() override;

    DualDisplaySettingBloc* bloc() const { return bloc_; }
    // The app bar's back: unsaved edits are dropped.
    void goBack();
    QLineEdit* greetingField() const { return greeting_; }
    QString previewText() const;

    // Installs the main engine's handler of the display's events again (start-up sets it).
    static void setEventHandlerInstaller(std::function<void()> installer);
    // Opens the display again (the controller's standard open; tests replace it).
    static void setDisplayOpener(std::function<void()> opener);

private:
    void render(const DualDisplaySettingState& state);
    void reopenDisplay();
    void closePage();

    DualDisplaySettingBloc* bloc_;
    QCheckBox* selectProduct_;
    QCheckBox* showPrice_;
    QComboBox* mode_;
    QComboBox* perRow_;
    QCheckBox* fullScreen_;
    QRadioButton* views_[3];
    QLabel* fileRow_;
    QLabel* orderImageRow_;
    QCheckBox* showName_;
    QLineEdit* greeting_;
    QWidget* previewHost_;
    QLabel* previewHint_;
    dual_display_page::ScreenSaver* preview_ = nullptr;
};
