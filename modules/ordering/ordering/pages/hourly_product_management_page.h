#pragma once

#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "data/entities/order/order_item.h"
#include "ordering/pages/hourly_session_editor.h"
#include "ordering/side_pages/side_page_ui.h"

class ClockTimer;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class CButton;

namespace QCoro {
template <typename T>
class Task;
}

// The arguments of "/ordering/hourly_product_management".
struct HourlyProductManagementPageArgs {
    OrderItem orderItem;  // never changed; the page works on a clone
    std::function<void(const OrderItem&)> onConfirm;
    // Runs with the new line right after a pause or a resume; none on screens that save only on
    // confirmation.
    std::function<void(const OrderItem&)> onSave;
};
Q_DECLARE_METATYPE(HourlyProductManagementPageArgs)

// What the hourly page reaches outside itself; tests replace each part.
struct HourlyPageEnvironment {
    SidePageUi ui;
    // Prices a line at the Clock's present moment.
    HourlySessionEditor::Pricer price;
    // Whether the signed-in user may correct times by hand (shows its own notice when not).
    std::function<bool()> mayAdjustTime;
    // Opens the edit-time dialog on the session; the callback gets a confirmed session.
    std::function<void(QWidget* page, const TimeSession& session,
                       std::function<void(const TimeSession&)> onConfirm)>
        editTime;

    static HourlyPageEnvironment standard();
};

// Manages one line billed by time: its session running or paused, the hand-corrected times, the
// price by band and the line's note. Reprices once a minute on the Clock while the session
// runs; saves nothing itself.
class HourlyProductManagementPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kRefreshInterval{60};

    HourlyProductManagementPage(HourlyProductManagementPageArgs args, HourlyPageEnvironment env,
                                QWidget* parent = nullptr);
    ~HourlyProductManagementPage() override;

    const HourlySessionEditor& editor() const { return *editor_; }
    bool timerActive() const;

    QCoro::Task<void> pauseService();
    QCoro::Task<void> startService();
    void adjustTime();
    void confirm();

private:
    void startAutoUpdate();
    void stopAutoUpdate();
    void applyAdjustment(const TimeSession& session);
    void render();

    HourlyProductManagementPageArgs args_;
    HourlyPageEnvironment env_;
    std::unique_ptr<HourlySessionEditor> editor_;
    std::unique_ptr<ClockTimer> timer_;
    QLabel* statusValue_ = nullptr;
    CButton* pause_ = nullptr;
    CButton* resume_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QLineEdit* note_ = nullptr;
};
