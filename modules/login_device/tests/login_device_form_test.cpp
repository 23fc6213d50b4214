#include "login_device/login_device_page.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QKeyEvent>
#include <QLineEdit>

#include "login_device_page_fixture.h"

namespace {

class LoginDeviceFormTest : public LoginDevicePageTest {
protected:
    LoginDeviceBloc::Environment environment() {
        LoginDeviceBloc::Environment e;
        e.deviceLogin = [this](QString code) -> QCoro::Task<bool> {
            signIns << code;
            co_return false;
        };
        e.showLoading = [](QWidget*) {};
        e.closeLoading = [] {};
        e.toastError = [](const QString&) {};
        e.reportError = [](std::exception_ptr) {};
        e.openLogin = [](QWidget*) {};
        return e;
    }
    LoginDeviceFormSources sources() {
        LoginDeviceFormSources s;
        s.clipboardText = [this] { return clipboard; };
        s.scan = [this](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return scanned; };
        s.history = [this](QWidget*) -> QCoro::Task<std::optional<QString>> { co_return chosen; };
        s.confirmPaste = [this](QWidget*, QString code) -> QCoro::Task<bool> {
            pasteDialogs << code;
            co_return true;
        };
        s.toastError = [this](const QString& m) { toasts << m; };
        return s;
    }
    LoginDevicePage* open(std::optional<QString> prefill) {
        auto* page = new LoginDevicePage(std::move(prefill), environment(), sources());
        nav()->openPage(page, {QStringLiteral("/login_device"), {}});
        spin();
        return page;
    }
    void type(LoginDevicePage* page, const QString& text) {
        for (QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(page->form()->input(), &key);
        }
        spin();
    }

    QStringList signIns;
    QStringList toasts;
    QStringList pasteDialogs;
    QString clipboard;
    std::optional<QString> scanned;
    std::optional<QString> chosen;
};

TEST_F(LoginDeviceFormTest, APrefilledCodeWaitsAndATwelfthTypedCharacterSignsIn) {
    LoginDevicePage* page = open(QStringLiteral("ABCD EFGH IJKL"));
    ASSERT_TRUE(spinUntil([&] { return page->bloc()->controller().text() == "ABCDEFGHIJKL"; }));
    EXPECT_TRUE(signIns.isEmpty());
    page->form()->input()->setText(QStringLiteral("ABCDEFGHIJK"));
    type(page, QStringLiteral(" "));  // whitespace is refused as typed
    EXPECT_EQ(page->bloc()->controller().text(), QStringLiteral("ABCDEFGHIJK"));
    type(page, QStringLiteral("Z"));
    ASSERT_TRUE(spinUntil([&] { return signIns.size() == 1; }));
    EXPECT_EQ(signIns.front(), QStringLiteral("ABCDEFGHIJKZ"));
    screenshot("login_device");
}

TEST_F(LoginDeviceFormTest, PastedScannedAndChosenCodesLoseTheirSpacesAndLongOnesAreRefused) {
    LoginDevicePage* page = open(std::nullopt);
    LoginDeviceForm* form = page->form();
    const struct {
        const char* name;
        std::function<QCoro::Task<void>()> act;
        QString text;
        QString expected;  // the input afterwards
        bool refused;
        int signIns;
        int pasteDialogs;
    } cases[] = {
        {"paste of 13", [&] { return form->handlePaste(); }, "ABCDEFGHIJKLM", "", true, 0, 0},
        {"short paste", [&] { return form->handlePaste(); }, " ab c ", "abc", false, 0, 1},
        {"scan of 12 with spaces", [&] { return form->handleScan(); }, "AB CD EF GH IJ KL",
         "ABCDEFGHIJKL", false, 1, 0},
        {"history row", [&] { return form->openHistory(); }, "quay01", "quay01", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->bloc()->controller().clear();
        signIns.clear();
        toasts.clear();
        pasteDialogs.clear();
        clipboard = scanned.emplace(c.text);
        chosen = c.text;
        QCoro::waitFor(c.act());
        spin();
        EXPECT_EQ(page->bloc()->controller().text(), c.expected);
        EXPECT_EQ(toasts.size(), c.refused ? 1 : 0);
        EXPECT_EQ(signIns.size(), c.signIns);
        EXPECT_EQ(pasteDialogs.size(), c.pasteDialogs);
    }
}

}  // namespace
