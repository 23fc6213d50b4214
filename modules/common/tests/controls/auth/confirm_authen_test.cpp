#include "common/controls/auth/confirm_authen.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>

#include <vector>

#include "../kit_host_fixture.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/input/text_controller.h"
#include "resources/s.h"

namespace {

struct ConfirmAuthenCheckCall {
    int loginType;
    QString first;
    QString second;
};

class ConfirmAuthenTest : public KitHostTest {
protected:
    void SetUp() override {
        S::load(AppLocale{"vi", std::nullopt});
        KitHostTest::SetUp();
    }
    void TearDown() override {
        ConfirmAuthenCubit::setAuthenticator({});
        KitHostTest::TearDown();
    }
    ConfirmAuthenCubit::Authenticator recorder() {
        return [this](int type, QString first, QString second) -> QCoro::Task<ConfirmAuthenVerdict> {
            calls.push_back({type, first, second});
            co_return verdict;
        };
    }

    std::vector<ConfirmAuthenCheckCall> calls;
    ConfirmAuthenVerdict verdict{true, std::nullopt};
};

TEST_F(ConfirmAuthenTest, TheLockPageLeavesOnlyThroughASuccessfulCheck) {
    ConfirmAuthenCubit::setAuthenticator(recorder());
    int depthWhenActionRan = -1;
    ASSERT_TRUE(ViewUtils::confirmAuthen(home, [&] { depthWhenActionRan = nav()->depth(); }));
    kitProcessEvents();
    ASSERT_EQ(nav()->depth(), 2);
    auto* page = qobject_cast<ConfirmAuthen*>(nav()->currentRoute()->content());
    ASSERT_NE(page, nullptr);

    nav()->handleBack();
    nav()->handleEscape();
    EXPECT_EQ(nav()->depth(), 2);

    verdict = {false, QStringLiteral("Tài khoản sai chi nhánh")};
    page->cubit()->userNameController()->setText(QStringLiteral("lan"));
    page->cubit()->passwordController()->setText(QStringLiteral("pw"));
    page->onTapConfirm();
    kitProcessEvents();
    EXPECT_EQ(nav()->depth(), 2) << "a refused check leaves the page for another try";
    EXPECT_EQ(depthWhenActionRan, -1);

    verdict = {true, std::nullopt};
    page->onTapConfirm();
    kitProcessEvents();
    EXPECT_EQ(depthWhenActionRan, 1) << "the page closes before the action runs";
    EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(ConfirmAuthenTest, EmptyFieldsNeverReachTheCheck) {
    auto* page = new ConfirmAuthen({}, false, true, AuthenticationMode::fullAuthentication,
                                   new ConfirmAuthenCubit(recorder()));
    nav()->openPage(page);
    kitProcessEvents();
    page->cubit()->userNameController()->setText(QStringLiteral("lan"));
    page->onTapConfirm();
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(page->passwordField(), nullptr);
    EXPECT_EQ(page->passwordField()->errorText(), QStringLiteral("Mật khẩu không được để trống"));
}

TEST_F(ConfirmAuthenTest, TheSixthPinDigitConfirmsWithoutATap) {
    auto* page = new ConfirmAuthen({}, false, true, AuthenticationMode::fullAuthentication,
                                   new ConfirmAuthenCubit(recorder()));
    nav()->openPage(page);
    kitProcessEvents();
    page->cubit()->passwordController()->setText(QStringLiteral("half typed"));
    page->toggleLoginType();
    kitProcessEvents();
    EXPECT_EQ(page->cubit()->state().loginType, ConfirmAuthenState::kPin);
    EXPECT_TRUE(page->cubit()->passwordController()->text().isEmpty());
    EXPECT_EQ(page->passwordField(), nullptr);

    page->cubit()->userNameController()->setText(QStringLiteral("12345"));
    EXPECT_TRUE(calls.empty());
    page->cubit()->userNameController()->setText(QStringLiteral("123456"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].loginType, ConfirmAuthenState::kPin);
    EXPECT_EQ(calls[0].first, QStringLiteral("123456"));

    page->toggleLoginType();  // back to the account: the PIN is gone too
    EXPECT_TRUE(page->cubit()->userNameController()->text().isEmpty());
    EXPECT_EQ(page->cubit()->state().loginType, ConfirmAuthenState::kAccount);
}

TEST_F(ConfirmAuthenTest, TheEyeShowsAndHidesThePassword) {
    auto* page = new ConfirmAuthen({}, false, true, AuthenticationMode::fullAuthentication,
                                   new ConfirmAuthenCubit(recorder()));
    nav()->openPage(page);
    kitProcessEvents();
    QLineEdit* edit = page->passwordField()->lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    page->cubit()->changeObscureText();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
}

}  // namespace
