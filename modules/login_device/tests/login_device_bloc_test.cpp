#include "login_device/login_device_bloc.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include "common/completer.h"
#include "common/services/secret_scrubber.h"
#include "login_device_page_fixture.h"

namespace {

// The sign-in's surroundings, recorded; the call itself waits until the test answers it.
struct LoginDeviceFakeWorld {
    QStringList calls;
    QStringList toasts;
    int loginPagesOpened = 0;
    int overlays = 0;
    std::optional<Completer<bool>> pending;

    LoginDeviceBloc::Environment environment() {
        LoginDeviceBloc::Environment e;
        e.deviceLogin = [this](QString code) -> QCoro::Task<bool> {
            calls << code;
            pending.emplace();
            co_return co_await pending->future();
        };
        e.showLoading = [this](QWidget*) { ++overlays; };
        e.closeLoading = [this] { --overlays; };
        e.toastError = [this](const QString& m) { toasts << m; };
        e.reportError = [this](std::exception_ptr) { toasts << QStringLiteral("reported"); };
        e.openLogin = [this](QWidget*) { ++loginPagesOpened; };
        return e;
    }
};

class LoginDeviceBlocTest : public LoginDevicePageTest {
protected:
    LoginDeviceFakeWorld world;
    LoginDeviceBloc bloc{world.environment()};
    QWidget context;
    void press() { bloc.add(LoginDeviceButtonPressed{{}, QPointer<QWidget>(&context)}); }
};

TEST_F(LoginDeviceBlocTest, ADoublePressStartsOneSignIn) {
    bloc.controller().setText(QStringLiteral(" quay 01 "));
    press();
    spin();
    press();  // the button again while the first one runs
    spin();
    ASSERT_EQ(world.calls, QStringList{QStringLiteral("quay01")});
    EXPECT_EQ(world.overlays, 1);
    world.pending->complete(true);
    spin();
    EXPECT_EQ(world.loginPagesOpened, 1);
    EXPECT_EQ(world.overlays, 0);
    // The typed code is masked wherever a log line or report would quote it.
    EXPECT_EQ(SecretScrubber::scrub(QStringLiteral("device quay01 refused")),
              QStringLiteral("device *** refused"));
}

TEST_F(LoginDeviceBlocTest, EachOutcomeEndsWithTheOverlayClosed) {
    const struct {
        const char* name;
        const char* code;
        std::optional<bool> answer;  // none: the call fails
        QStringList toasts;
        int signIns;
    } cases[] = {
        {"empty", "  ", std::nullopt, {S::current().msgValidDeviceCode()}, 0},
        {"other edition's device", "bep01", false, {S::current().loginDeviceCodeInvalid()}, 1},
        {"server refusal", "nope", std::nullopt, {QStringLiteral("reported")}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world = LoginDeviceFakeWorld{};
        bloc.controller().setText(QString::fromLatin1(c.code));
        press();
        spin();
        if (world.pending) {
            if (c.answer) {
                world.pending->complete(*c.answer);
            } else {
                world.pending->completeError(std::make_exception_ptr(std::runtime_error("refused")));
            }
        }
        spin();
        EXPECT_EQ(world.calls.size(), c.signIns);
        EXPECT_EQ(world.toasts, c.toasts);
        EXPECT_EQ(world.overlays, 0);
        EXPECT_EQ(world.loginPagesOpened, 0);
    }
}

}  // namespace
