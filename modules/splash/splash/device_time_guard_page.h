#pragma once

#include <QWidget>

#include <functional>

class CButton;
class CText;

// The page shown while the machine's automatic time is off or unreadable: a clock badge, the
// explanation and one button that opens the date-and-time settings. It offers no other way
// forward; the user leaves it by turning automatic time on and coming back to the application.
class DeviceTimeGuardPage : public QWidget {
    Q_OBJECT
public:
    explicit DeviceTimeGuardPage(std::function<void()> onOpenSettings, QWidget* parent = nullptr);

    static constexpr int kMaxContentWidth = 420;
    static constexpr int kBadgeSize = 88;

    CButton* openSettingsButton() const { return button_; }
    CText* titleText() const { return title_; }
    CText* descriptionText() const { return description_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    std::function<void()> onOpenSettings_;
    CText* title_ = nullptr;
    CText* description_ = nullptr;
    CButton* button_ = nullptr;
};
