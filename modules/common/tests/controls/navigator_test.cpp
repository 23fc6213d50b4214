#include "common/controls/navigation/navigator.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace {
class NavigatorRecorder : public NavigatorObserver {
public:
    QStringList events;
    void didPush(Route* route, Route*) override { events << "push " + route->settings().name; }
    void didPop(Route* route, Route*) override { events << "pop " + route->settings().name; }
    void didRemove(Route* route, Route*) override { events << "remove " + route->settings().name; }
};
}  // namespace

class NavigatorTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        host = std::make_unique<WindowHost>();
        host->resize(800, 600);
        host->show();
        home = new QWidget;
        host->navigator()->openPage(home, {QStringLiteral("/home"), {}});
    }
    void TearDown() override {
        host.reset();
        KitTest::TearDown();
    }
    Navigator* nav() { return host->navigator(); }

    std::unique_ptr<WindowHost> host;
    QWidget* home = nullptr;
};

TEST_F(NavigatorTest, CallerAwaitsThePoppedResult) {
    NavigatorRecorder recorder;
    nav()->addObserver(&recorder);
    auto task = nav()->push(new QWidget, {QStringLiteral("/detail"), {}});
    EXPECT_EQ(nav()->depth(), 2);
    EXPECT_FALSE(ViewUtils::isFirstRoute(nav()->currentRoute()->content()));
    EXPECT_TRUE(ViewUtils::isFirstRoute(home));
    EXPECT_TRUE(nav()->pop(QVariant(42)));
    EXPECT_EQ(QCoro::waitFor(std::move(task)).toInt(), 42);
    EXPECT_EQ(recorder.events, (QStringList{"push /detail", "pop /detail"}));
    // The first page stays.
    EXPECT_FALSE(nav()->pop());
    EXPECT_EQ(nav()->depth(), 1);
    nav()->removeObserver(&recorder);
}

TEST_F(NavigatorTest, DialogCloseButtonBarrierAndEscape) {
    auto* dialog = new CDialog({.title = QStringLiteral("Tiêu đề"), .showCloseButton = true});
    auto closed = nav()->showDialog(dialog, {.insets = dialog->effectiveMargin()});
    ASSERT_NE(dialog->closeButton(), nullptr);
    EXPECT_TRUE(ViewUtils::isInDialog(dialog->closeButton()));
    EXPECT_FALSE(ViewUtils::isFirstRoute(dialog));
    kitTap(dialog->closeButton());
    EXPECT_FALSE(QCoro::waitFor(std::move(closed)).isValid());
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0].target, QStringLiteral("CDialog.close"));

    auto content = new QWidget;
    content->setFixedSize(200, 100);
    auto barrier = nav()->showDialog(content);
    kitTapAt(host.get(), QPoint(5, 5));
    EXPECT_FALSE(QCoro::waitFor(std::move(barrier)).isValid());
    EXPECT_EQ(nav()->depth(), 1);

    auto* kept = new QWidget;
    kept->setFixedSize(200, 100);
    auto stays = nav()->showDialog(kept, {.barrierDismissible = false, .backDismissible = false});
    kitTapAt(host.get(), QPoint(5, 5));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(kept->parentWidget(), &esc);
    EXPECT_EQ(nav()->depth(), 2);
    EXPECT_FALSE(nav()->maybePop());
    nav()->pop(QStringLiteral("done"));
    EXPECT_EQ(QCoro::waitFor(std::move(stays)).toString(), QStringLiteral("done"));

    auto* escapable = new QWidget;
    escapable->setFixedSize(200, 100);
    auto escaped = nav()->showDialog(escapable);
    QApplication::sendEvent(escapable->parentWidget(), &esc);
    EXPECT_FALSE(QCoro::waitFor(std::move(escaped)).isValid());
}

TEST_F(NavigatorTest, EscapeStillClosesADialogWhoseFieldLetGoOfTheKeyboard) {
    QApplication::setActiveWindow(host.get());
    for (const char* how : {"Enter in the field", "tap beside the field"}) {
        SCOPED_TRACE(how);
        auto* field = new CTextFormField({.hintText = QStringLiteral("Ghi chú")});
        auto* dialog = new CDialog({.title = QStringLiteral("Ghi chú"), .content = field});
        auto closed = nav()->showDialog(dialog, {.insets = dialog->effectiveMargin()});
        kitProcessEvents();
        field->lineEdit()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->lineEdit()->hasFocus());
        if (QByteArray(how).startsWith("Enter")) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(field->lineEdit(), &enter);
        } else {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(dialog, &press);
        }
        EXPECT_FALSE(field->lineEdit()->hasFocus());  // the field is done with the keyboard
        kitPressKeyInWindow(host.get(), Qt::Key_Escape);
        EXPECT_EQ(nav()->depth(), 1);
        if (nav()->depth() > 1) nav()->pop();  // a failure must not leave the wait hanging
        EXPECT_FALSE(QCoro::waitFor(std::move(closed)).isValid());
    }
    // With nothing focused at all, Escape reaching the window still closes the dialog.
    auto* plain = new QWidget;
    plain->setFixedSize(200, 100);
    auto closed = nav()->showDialog(plain);
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    kitPressKeyInWindow(host.get(), Qt::Key_Escape);
    EXPECT_EQ(nav()->depth(), 1);
    if (nav()->depth() > 1) nav()->pop();
    EXPECT_FALSE(QCoro::waitFor(std::move(closed)).isValid());
}

TEST_F(NavigatorTest, GreyButtonWithoutActionClosesOnlyItsDialog) {
    nav()->openPage(new QWidget, {QStringLiteral("/second"), {}});
    auto* content = new QWidget;
    content->setFixedSize(300, 80);
    CButton* cancel = CButton::cancel();
    cancel->setParent(content);
    cancel->setGeometry(0, 0, 300, 48);
    auto result = nav()->showDialog(content);
    kitTap(cancel);
    EXPECT_FALSE(QCoro::waitFor(std::move(result)).isValid());
    EXPECT_EQ(nav()->depth(), 2);
    EXPECT_EQ(nav()->currentRoute()->settings().name, QStringLiteral("/second"));
}

TEST_F(NavigatorTest, DialogIsCentredWithinItsLimits) {
    auto* dialog = new CDialog({.title = QStringLiteral("x"),
                                .message = QStringLiteral("Nội dung"),
                                .actions = {CButton::close(), CButton::agree([] {})}});
    nav()->openDialog(dialog, {.insets = dialog->effectiveMargin()});
    kitProcessEvents();
    EXPECT_EQ(dialog->width(), 500);
    EXPECT_EQ(dialog->x(), 150);  // centred in 800 with 25 on each side
    EXPECT_LE(dialog->height(), int(600 * 0.85));
    // A message is cut after three lines unless told otherwise.
    EXPECT_EQ(dialog->messageText()->maxLines(), 3);
}

TEST_F(NavigatorTest, NamedRoutesComeFromTheFactory) {
    nav()->setRouteFactory([](const RouteSettings& s) -> QWidget* {
        return s.name == "/known" ? new QWidget : nullptr;
    });
    auto known = nav()->pushNamed(QStringLiteral("/known"), 7);
    EXPECT_EQ(nav()->currentRoute()->settings().arguments.toInt(), 7);
    nav()->pop(QStringLiteral("ok"));
    EXPECT_EQ(QCoro::waitFor(std::move(known)).toString(), QStringLiteral("ok"));
    auto unknown = nav()->pushNamed(QStringLiteral("/unknown"));
    EXPECT_FALSE(QCoro::waitFor(std::move(unknown)).isValid());
    EXPECT_EQ(nav()->depth(), 1);
}

TEST_F(NavigatorTest, ClosingTheWindowAnswersEveryWaitingCaller) {
    auto* content = new QWidget;
    content->setFixedSize(100, 100);
    auto pending = nav()->showDialog(content);
    host.reset();
    EXPECT_FALSE(QCoro::waitFor(std::move(pending)).isValid());
}
