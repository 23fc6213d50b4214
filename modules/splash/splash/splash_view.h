#pragma once

#include <functional>

#include "initializer/app_state.h"
#include "initializer/start_up_route_args.h"

namespace QCoro {
template <typename T>
class Task;
}

// What the splash page's start-up does on screen. Every navigation removes or replaces the
// splash page; the start-up defers them until after the current frame.
class SplashView {
public:
    virtual ~SplashView() = default;

    // The page is still shown (not closed by a navigation or the window).
    virtual bool isMounted() const = 0;
    // The check state changed: show the blocking page or the splash screen.
    virtual void refresh() = 0;
    // Resumes after the page's next frame.
    virtual QCoro::Task<void> afterFrame() = 0;

    // "/login", removing every route below.
    virtual void openLogin(const LoginPageArgs& args) = 0;
    // "/home_page", removing every route below.
    virtual void openHome() = 0;
    // "/select_cashier" in place of the splash page, then "/home_page" (removing every route
    // below) once it closes with the chosen cashier device; nothing more when it closes without.
    virtual void openSelectCashierThenHome(const SelectCashierPageArgs& args) = 0;
    // The sync dialog over the list without a close button; `onSuccess` runs when every
    // operation has succeeded.
    virtual void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) = 0;
    // "Thông báo hệ thống": "Có lỗi xảy ra, vui lòng đăng nhập lại", one button "Đã hiểu"; a tap
    // outside does not close it. Completes when it closed.
    virtual QCoro::Task<void> showBrokenSessionDialog() = 0;
    // The notice that the device signed in elsewhere, then the sign-out.
    virtual QCoro::Task<void> showSessionEndedAndLogout() = 0;
    // The error toast "Không thể mở cài đặt. Vui lòng mở mục Ngày và giờ trong cài đặt thiết bị."
    virtual void showOpenSettingsFailed() = 0;
};
