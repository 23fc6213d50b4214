#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// The sign-out decisions of the settings screen's logout row, apart from its look: with a shift
// open the user chooses between closing it and signing out at once; otherwise they confirm the
// sign-out. Each step is replaceable so tests drive the flow without dialogs.
struct LogoutFlow {
    std::function<bool()> isShiftOpen;
    // true: close the shift, false: sign out now, none: the dialog was closed.
    std::function<QCoro::Task<std::optional<bool>>()> showCloseShiftDialog;
    std::function<QCoro::Task<bool>()> showLogoutDialog;
    std::function<QCoro::Task<void>()> logout;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(std::exception_ptr)> reportError;

    // The application's own steps (ShiftManager, CommonFunc, ViewUtils, LogUtils) for `context`.
    static LogoutFlow standard(QWidget* context);

    // Runs the flow; `stillShown` is asked after each dialog (the row may have gone meanwhile).
    QCoro::Task<void> run(std::function<void()> onCloseShift, std::function<bool()> stillShown) const;
};

// The red "Đăng xuất" card at the foot of the settings screen.
class LogoutButton : public QWidget {
    Q_OBJECT
public:
    explicit LogoutButton(std::function<void()> onCloseShift, QWidget* parent = nullptr);

    void tap();
    // Tests replace the application's steps.
    void setFlow(LogoutFlow flow) { flow_ = std::move(flow); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onCloseShift_;
    std::optional<LogoutFlow> flow_;
};
