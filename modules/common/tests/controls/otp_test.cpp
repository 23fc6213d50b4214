#include "common/controls/buttons/c_button.h"
#include "common/controls/buttons/c_text_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/c_input_otp.h"
#include "common/input/text_controller.h"
#include "kit_window_test.h"

using namespace std::chrono_literals;

namespace {
class OtpTest : public KitWindowTest {
protected:
    CInputOtp* open() {
        auto* otp = new CInputOtp({.title = QStringLiteral("Nhập mã"),
                                   .message = QStringLiteral("Mã đã gửi tới số điện thoại"),
                                   .onComplete = [this](const QString& c) { codes << c; },
                                   .onResend = [this] { ++resends; }});
        CDialog::Fields d;
        d.title = QStringLiteral("Xác thực OTP");
        d.content = otp;
        nav()->openDialog(new CDialog(d));
        return otp;
    }
    QStringList codes;
    int resends = 0;
};
}  // namespace

TEST_F(OtpTest, TheSixthCharacterCompletesOnceAndCloses) {
    CInputOtp* otp = open();
    otp->cells()->typeText(QStringLiteral("12 3"));  // white space cannot be typed
    EXPECT_EQ(otp->controller()->text(), QStringLiteral("123"));
    otp->cells()->typeText(QStringLiteral("ab"));
    EXPECT_TRUE(codes.isEmpty());
    otp->cells()->typeText(QStringLiteral("c9"));
    EXPECT_EQ(codes, QStringList{QStringLiteral("123abc")});
    EXPECT_EQ(top(), home);  // the dialog closed
}

TEST_F(OtpTest, PasteOffersTheStrippedCodeAndRefusesLongOnes) {
    CInputOtp* otp = open();
    otp->handlePasteText(QStringLiteral("1234567"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("Mã OTP không đúng định dạng")));
    EXPECT_EQ(kitFind<CDialog>(top(), [](auto*) { return true; }), nullptr);  // no confirmation

    otp->handlePasteText(QStringLiteral(" 1 2 3\n4 5 6 "));
    auto* confirm = qobject_cast<CDialog*>(top());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->fields().title, QStringLiteral("Dán mã thiết bị"));
    CButton* agree = kitFind<CButton>(confirm, [](CButton* b) { return b->label() == "Đồng ý"; });
    ASSERT_NE(agree, nullptr);
    agree->tap();
    EXPECT_EQ(codes, QStringList{QStringLiteral("123456")});
    EXPECT_EQ(top(), home);
}

TEST_F(OtpTest, CountdownResendAndSend) {
    CInputOtp* otp = open();
    EXPECT_FALSE(otp->canResend());
    EXPECT_FALSE(otp->resendLink()->fields().enabled);
    clock.advance(1s);
    EXPECT_EQ(otp->sendLabel(), QStringLiteral("Gửi (01:59)"));
    clock.advance(119s);
    EXPECT_EQ(otp->sendLabel(), QStringLiteral("Gửi"));
    EXPECT_TRUE(otp->canResend());
    otp->resend();
    EXPECT_EQ(resends, 1);
    EXPECT_FALSE(otp->canResend());
    EXPECT_EQ(otp->sendLabel(), QStringLiteral("Gửi (02:00)"));
    otp->cells()->typeText(QStringLiteral("987"));
    otp->send();  // sends what is there, complete or not
    EXPECT_EQ(codes, QStringList{QStringLiteral("987")});
}
