#include "common/composite/logout_button.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Steps that answer at once and write what ran.
struct LogoutFlowScript {
    bool shiftOpen = false;
    std::optional<bool> closeShiftChoice;
    bool agree = false;
    bool failLogout = false;
    QStringList ran;

    LogoutFlow flow() {
        LogoutFlow f;
        f.isShiftOpen = [this] { return shiftOpen; };
        f.showCloseShiftDialog = [this]() -> QCoro::Task<std::optional<bool>> {
            ran << "closeShiftDialog";
            co_return closeShiftChoice;
        };
        f.showLogoutDialog = [this]() -> QCoro::Task<bool> {
            ran << "logoutDialog";
            co_return agree;
        };
        f.logout = [this]() -> QCoro::Task<void> {
            ran << "logout";
            if (failLogout) throw std::runtime_error("offline");
            co_return;
        };
        f.showLoading = [this] { ran << "loading"; };
        f.closeLoading = [this] { ran << "loaded"; };
        f.reportError = [this](std::exception_ptr) { ran << "error"; };
        return f;
    }
};
}  // namespace

TEST(LogoutFlow, FollowsTheShiftAndTheUsersChoice) {
    struct Case {
        const char* name;
        bool shiftOpen;
        std::optional<bool> closeShiftChoice;
        bool agree;
        bool failLogout;
        bool stillShown;
        QStringList ran;
    };
    const Case cases[] = {
        {"open shift, close it", true, true, false, false, true, {"closeShiftDialog", "closeShift"}},
        {"open shift, sign out at once", true, false, false, false, true,
         {"closeShiftDialog", "loading", "logout", "loaded"}},
        {"open shift, dialog closed", true, std::nullopt, false, false, true, {"closeShiftDialog"}},
        {"no shift, agreed", false, std::nullopt, true, false, true,
         {"logoutDialog", "loading", "logout", "loaded"}},
        {"no shift, cancelled", false, std::nullopt, false, false, true, {"logoutDialog"}},
        {"the row went during the dialog", false, std::nullopt, true, false, false, {"logoutDialog"}},
        {"sign-out fails", false, std::nullopt, true, true, true,
         {"logoutDialog", "loading", "logout", "loaded", "error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoutFlowScript script{c.shiftOpen, c.closeShiftChoice, c.agree, c.failLogout};
        const LogoutFlow flow = script.flow();
        QCoro::waitFor(flow.run([&] { script.ran << "closeShift"; },
                                [&] { return c.stillShown; }));
        EXPECT_EQ(script.ran, c.ran);
    }
}
