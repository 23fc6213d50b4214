#include "common/controls/dialogs/view_utils.h"
#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/feedback/c_loading.h"
#include "common/controls/fields/c_input_otp.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/overlay_manager.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_dimen.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

class ViewUtilsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        makeHost(800, 600);
    }
    void TearDown() override {
        host.reset();
        KitTest::TearDown();
    }
    void makeHost(int w, int h) {
        host.reset();
        host = std::make_unique<WindowHost>();
        host->resize(w, h);
        host->show();
        home = new QWidget;
        host->navigator()->openPage(home);
    }
    Navigator* nav() { return host->navigator(); }
    CButton* button(const QString& label) {
        Route* top = nav()->currentRoute();
        return kitFind<CButton>(top->content(), [&](CButton* b) { return b->label() == label; });
    }
    int loadingLayers() {
        return host->overlays()->entryCount(QString::fromLatin1(ViewUtils::kLoadingGroup));
    }

    std::unique_ptr<WindowHost> host;
    QWidget* home = nullptr;
};

TEST_F(ViewUtilsTest, ConfirmDialogAnswers) {
    auto yes = ViewUtils::showConfirmDialog(home, {.message = QStringLiteral("Xóa món?")});
    ASSERT_NE(button("Xác nhận"), nullptr);
    ASSERT_NE(button("Đóng"), nullptr);
    kitTap(button("Xác nhận"));
    EXPECT_EQ(QCoro::waitFor(std::move(yes)), std::optional<bool>(true));

    auto no = ViewUtils::showConfirmDialog(home, {.message = QStringLiteral("?")});
    kitTap(button("Đóng"));
    EXPECT_EQ(QCoro::waitFor(std::move(no)), std::optional<bool>(false));

    // The barrier gives nothing, not false.
    auto barrier = ViewUtils::showConfirmDialog(home, {.message = QStringLiteral("?")});
    kitTapAt(host.get(), QPoint(3, 3));
    EXPECT_EQ(QCoro::waitFor(std::move(barrier)), std::nullopt);

    auto kept =
        ViewUtils::showConfirmDialog(home, {.message = QStringLiteral("?"), .canDismiss = false});
    kitTapAt(host.get(), QPoint(3, 3));
    EXPECT_EQ(nav()->depth(), 2);
    nav()->pop();
    EXPECT_EQ(QCoro::waitFor(std::move(kept)), std::nullopt);
}

TEST_F(ViewUtilsTest, ConfirmDialogCustomActionsAndSingleButton) {
    int yesTaps = 0;
    auto custom = ViewUtils::showConfirmDialog(
        home, {.message = QStringLiteral("?"), .onYes = [&yesTaps] { ++yesTaps; }});
    kitTap(button("Xác nhận"));
    EXPECT_EQ(yesTaps, 1);
    EXPECT_EQ(nav()->depth(), 2);  // the action decides when it closes
    nav()->pop(false);
    EXPECT_EQ(QCoro::waitFor(std::move(custom)), std::optional<bool>(false));

    auto single = ViewUtils::showConfirmDialog(home, {.title = QStringLiteral("Thông báo"),
                                                      .message = QStringLiteral("Xong"),
                                                      .yesText = QStringLiteral("OK"),
                                                      .showNoButton = false});
    auto* dialog = dynamic_cast<CDialog*>(nav()->currentRoute()->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChildren<CButton*>().size(), 1);
    EXPECT_EQ(dialog->fields().title, QStringLiteral("Thông báo"));
    kitTap(button("OK"));
    EXPECT_EQ(QCoro::waitFor(std::move(single)), std::optional<bool>(true));
}

TEST_F(ViewUtilsTest, ErrorDialogIsTrueOnlyWhenConfirmed) {
    int closed = 0;
    auto plain = ViewUtils::showErrorDialog(home, QStringLiteral("Mất kết nối"),
                                            {.onClosed = [&closed] { ++closed; }});
    auto* dialog = dynamic_cast<CDialog*>(nav()->currentRoute()->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fields().title, QStringLiteral("Đã có lỗi xảy ra"));
    EXPECT_EQ(dialog->findChildren<CButton*>().size(), 1);
    kitTap(button("Đóng"));
    EXPECT_FALSE(QCoro::waitFor(std::move(plain)));
    EXPECT_EQ(closed, 1);

    auto barrier = ViewUtils::showErrorDialog(home, QStringLiteral("x"));
    kitTapAt(host.get(), QPoint(3, 3));
    EXPECT_FALSE(QCoro::waitFor(std::move(barrier)));

    int confirmed = 0;
    auto retry = ViewUtils::showErrorDialog(
        home, QStringLiteral("x"),
        {.confirmText = QStringLiteral("Thử lại"), .onConfirmed = [&confirmed] { ++confirmed; }});
    kitTap(button("Thử lại"));
    EXPECT_TRUE(QCoro::waitFor(std::move(retry)));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(ViewUtilsTest, InputDialogGivesTheTextOrNothing) {
    auto empty = ViewUtils::showInputDialog(home, QStringLiteral("Ghi chú"));
    kitTap(button("Xác nhận"));
    EXPECT_EQ(QCoro::waitFor(std::move(empty)), std::optional<QString>(QString()));

    auto typed = ViewUtils::showInputDialog(home, QStringLiteral("Ghi chú"),
                                            {.initialText = QStringLiteral("ít đá")});
    auto* field = nav()->currentRoute()->content()->findChild<CTextFormField*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("ít đá"));
    field->setText(field->text() + QStringLiteral(", <b>không đường</b>"));
    kitTap(button("Xác nhận"));
    EXPECT_EQ(QCoro::waitFor(std::move(typed)),
              std::optional<QString>(QStringLiteral("ít đá, <b>không đường</b>")));

    auto dismissed = ViewUtils::showInputDialog(home, QStringLiteral("Ghi chú"));
    auto* dialog = dynamic_cast<CDialog*>(nav()->currentRoute()->content());
    kitTap(dialog->closeButton());
    EXPECT_EQ(QCoro::waitFor(std::move(dismissed)), std::nullopt);
}

TEST_F(ViewUtilsTest, InputOtpHandsOnTheCodeAndEndsWithTheDialog) {
    QStringList codes;
    int resends = 0;
    auto shown = ViewUtils::showInputOtp(
        home, [&codes](const QString& code) { codes << code; }, [&resends] { ++resends; },
        QStringLiteral("Mã đã gửi tới 0901"), QStringLiteral("Nhập mã"));
    auto* dialog = dynamic_cast<CDialog*>(nav()->currentRoute()->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fields().title, std::optional<QString>(QStringLiteral("Xác thực OTP")));
    EXPECT_FALSE(dialog->fields().centerTitle);
    auto* otp = dialog->findChild<CInputOtp*>();
    ASSERT_NE(otp, nullptr);
    otp->complete(QStringLiteral("123456"));
    QCoro::waitFor(std::move(shown));
    EXPECT_EQ(codes, QStringList{QStringLiteral("123456")});
    EXPECT_EQ(resends, 0);
    EXPECT_EQ(nav()->depth(), 1);

    auto dismissed = ViewUtils::showInputOtp(home, {}, {}, QString(), QString());
    kitTapAt(host.get(), QPoint(3, 3));  // the barrier
    QCoro::waitFor(std::move(dismissed));
    EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(ViewUtilsTest, NumpadKeyboardReturnsAtOnceAndHandsOnTheAmount) {
    std::vector<double> amounts;
    const auto record = [&amounts](double v) { amounts.push_back(v); };
    ViewUtils::showNumpadKeyboard(home, record, 1500);
    ASSERT_EQ(nav()->depth(), 2);  // open, nobody waiting on it
    QWidget* sheet = nav()->currentRoute()->content();
    auto* controller = sheet->findChild<TextController*>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(sheet->findChild<Numpad*>(), nullptr);
    auto* amount = kitFind<CText>(sheet, [&](CText* t) { return t->text() == controller->text(); });
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(controller->text(), NumberFormatUtils::format(1500.0));
    kitTap(button("Xong"));
    EXPECT_EQ(amounts, std::vector<double>{1500});
    EXPECT_EQ(nav()->depth(), 1);

    ViewUtils::showNumpadKeyboard(home, record, 0);
    sheet = nav()->currentRoute()->content();
    controller = sheet->findChild<TextController*>();
    controller->setText(QStringLiteral("abc"));
    EXPECT_NE(kitFind<CText>(sheet, [](CText* t) { return t->text() == "abc"; }), nullptr);
    kitTap(button("Xong"));
    EXPECT_EQ(amounts, (std::vector<double>{1500, 0}));

    ViewUtils::showNumpadKeyboard(home, record, 7);
    kitTap(button("Hủy bỏ"));
    EXPECT_EQ(nav()->depth(), 1);
    EXPECT_EQ(amounts.size(), 2u);
}

TEST_F(ViewUtilsTest, SelectDeviceClosesOnlyThroughItsButtons) {
    int selected = 0;
    auto shown = ViewUtils::showSelectDevice(home, [&selected]() -> QCoro::Task<void> {
        ++selected;
        co_return;
    });
    kitTapAt(host.get(), QPoint(3, 3));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(nav()->currentRoute()->content()->parentWidget(), &esc);
    EXPECT_EQ(nav()->depth(), 2);
    kitTap(button("Chọn thiết bị"));
    QCoro::waitFor(std::move(shown));
    EXPECT_EQ(nav()->depth(), 1);
    EXPECT_EQ(selected, 1);

    auto closed = ViewUtils::showSelectDevice(home, {});
    kitTap(button("Đóng"));
    QCoro::waitFor(std::move(closed));
    EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(ViewUtilsTest, LoadingLayersDoNotStack) {
    ViewUtils::showLoading();
    ViewUtils::showLoading();
    EXPECT_EQ(loadingLayers(), 1);
    auto contents = host->overlays()->contents(QString::fromLatin1(ViewUtils::kLoadingGroup));
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_NE(dynamic_cast<CLoading*>(contents.front()), nullptr);
    ViewUtils::closeLoading();
    EXPECT_EQ(loadingLayers(), 0);
    ViewUtils::closeLoading();
    ViewUtils::showLoading();
    EXPECT_EQ(loadingLayers(), 1);
    ViewUtils::closeLoading();
}

TEST_F(ViewUtilsTest, LoadingLayerTakesTheTaps) {
    int taps = 0;
    CButton* b = CButton::save([&taps] { ++taps; });
    b->setParent(home);
    b->setGeometry(10, 10, 200, 48);
    b->show();
    ViewUtils::showLoading();
    kitTap(b);
    EXPECT_EQ(taps, 0);
    ViewUtils::closeLoading();
    kitProcessEvents();
    kitTap(b);
    EXPECT_EQ(taps, 1);
}

TEST_F(ViewUtilsTest, OverlayDialogEndsForItsCallerHoweverItCloses) {
    std::function<void()> closeIt;
    auto closedByItself = ViewUtils::showOverlayDialog([&closeIt](std::function<void()> close) {
        closeIt = close;
        auto* w = new QWidget;
        w->setFixedSize(100, 100);
        return w;
    });
    // closeLoading leaves overlay dialogs alone.
    ViewUtils::showLoading();
    ViewUtils::closeLoading();
    EXPECT_EQ(host->overlays()->entryCount(QString::fromLatin1(ViewUtils::kOverlayDialogGroup)), 1);
    closeIt();
    QCoro::waitFor(std::move(closedByItself));
    EXPECT_EQ(host->overlays()->entryCount(), 0);

    // closeToast removes it, and its caller is not left waiting.
    bool finished = false;
    auto waiter = [&finished]() -> QCoro::Task<void> {
        co_await ViewUtils::showOverlayDialog([](std::function<void()>) { return new QWidget; });
        finished = true;
    };
    auto running = waiter();
    EXPECT_FALSE(finished);
    ViewUtils::closeToast();
    QCoro::waitFor(std::move(running));
    EXPECT_TRUE(finished);
    EXPECT_EQ(host->overlays()->entryCount(), 0);
}

TEST_F(ViewUtilsTest, NoticesCloseThemselves) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    ViewUtils::showToastPayment({.isSuccess = false});
    ViewUtils::showOnboardingComplete();
    const QString notices = QString::fromLatin1(ViewUtils::kNoticeGroup);
    EXPECT_EQ(host->overlays()->entryCount(notices), 2);
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(host->overlays()->entryCount(notices), 1);
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(host->overlays()->entryCount(notices), 0);
}

TEST_F(ViewUtilsTest, OpenPageFullScreenUpTo450WideElseAsADialog) {
    for (int width : {450, 451}) {
        makeHost(width, 800);
        nav()->setRouteFactory([](const RouteSettings& s) -> QWidget* {
            return s.name == "/settings/printer" ? new QWidget : nullptr;
        });
        auto opened = ViewUtils::openPage(
            home, 5, [] { return new QWidget; }, QStringLiteral("/settings/printer"));
        Route* top = nav()->currentRoute();
        ASSERT_EQ(nav()->depth(), 2) << width;
        if (width == 450) {
            EXPECT_EQ(top->kind(), RouteKind::page);
            EXPECT_EQ(top->settings().name, QStringLiteral("/settings/printer"));
            EXPECT_EQ(top->settings().arguments.toInt(), 5);
        } else {
            EXPECT_EQ(top->kind(), RouteKind::dialog);
            EXPECT_FALSE(top->barrierDismissible());
        }
        nav()->pop(QStringLiteral("saved"));
        EXPECT_EQ(QCoro::waitFor(std::move(opened)).toString(), QStringLiteral("saved")) << width;
    }
}

TEST_F(ViewUtilsTest, PageAsDialogIsLimitedByTheWindow) {
    makeHost(1200, 800);
    auto* page = new QWidget;
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto opened = ViewUtils::openPageAsDialog(home, page);
    kitProcessEvents();
    QWidget* frame = nav()->currentRoute()->content();
    EXPECT_EQ(frame->width(), 800);
    EXPECT_EQ(frame->height(), 680);
    nav()->pop();
    QCoro::waitFor(std::move(opened));

    auto* fixed = new QWidget;
    auto sized = ViewUtils::openPageAsDialog(home, fixed, {.canDismiss = true, .dialogWidth = 420});
    kitProcessEvents();
    EXPECT_EQ(nav()->currentRoute()->content()->width(), 420);
    kitTapAt(host.get(), QPoint(3, 3));
    EXPECT_FALSE(QCoro::waitFor(std::move(sized)).isValid());
}

TEST_F(ViewUtilsTest, KeyboardFocusAndRouteQueries) {
    auto* field = new QLineEdit(home);
    field->show();
    field->setFocus();
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    field->setFocus();
    ViewUtils::hideKeyboard(home);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_TRUE(ViewUtils::isFirstRoute(home));
    EXPECT_FALSE(ViewUtils::isInDialog(home));
    EXPECT_EQ(ViewUtils::getScreenWidth(home), 800);
    EXPECT_EQ(ViewUtils::getScreenHeight(nullptr), 600);
}
