#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/feedback/c_toast.h"
#include "common/controls/feedback/toast_manager.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/kit_timings.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>

#include <chrono>
#include <memory>

using std::chrono::milliseconds;

namespace {
class ToastTapPage : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

QStringList toastMessages(ToastContainer* c) {
    QStringList out;
    for (QWidget* w : c->toastViews()) {
        if (auto* t = dynamic_cast<CToast*>(w)) out << t->message();
    }
    return out;
}
}  // namespace

class ToastTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        override_ = std::make_unique<ScopedClockOverride>(clock);
        host = std::make_unique<WindowHost>();
        host->resize(1000, 700);
        host->show();
        page = new ToastTapPage;
        host->navigator()->openPage(page);
    }
    void TearDown() override {
        host.reset();
        override_.reset();
        KitTest::TearDown();
    }
    void show(const QString& message) {
        ToastManager::instance().show(new CToast(message, Qt::red));
    }
    ToastContainer* container() { return host->toasts(); }

    ManualClock clock;
    std::unique_ptr<ScopedClockOverride> override_;
    std::unique_ptr<WindowHost> host;
    ToastTapPage* page = nullptr;
};

TEST_F(ToastTest, ArrivalsWithinTheSpacingAppearTogetherAndAFourthEvictsTheOldest) {
    show("A");
    EXPECT_EQ(toastMessages(container()), QStringList{"A"});
    clock.advance(milliseconds(50));
    show("B");
    clock.advance(milliseconds(10));
    show("C");
    EXPECT_EQ(toastMessages(container()), QStringList{"A"});
    EXPECT_EQ(container()->waitingCount(), 2);
    clock.advance(milliseconds(139));
    EXPECT_EQ(toastMessages(container()), QStringList{"A"});
    clock.advance(milliseconds(1));  // 200 ms after A
    EXPECT_EQ(toastMessages(container()), (QStringList{"C", "B", "A"}));

    show("D");  // right after an insertion: waits its turn
    EXPECT_EQ(container()->waitingCount(), 1);
    clock.advance(milliseconds(200));
    EXPECT_EQ(toastMessages(container()), (QStringList{"D", "C", "B"}));
    EXPECT_EQ(container()->rowCount(), 3);

    // Each leaves after its own three seconds; the evicted one's timer is gone.
    clock.advance(milliseconds(2800));  // t = 3200: B and C inserted at 200
    EXPECT_EQ(toastMessages(container()), QStringList{"D"});
    clock.advance(milliseconds(200));
    EXPECT_FALSE(container()->hasToasts());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(ToastTest, SwipeRemovesAtOnceAndCancelsTheTimer) {
    show("swipe me");
    ASSERT_EQ(container()->rowCount(), 1);
    EXPECT_EQ(clock.pendingTimers(), 1);
    QWidget* toast = container()->toastViews().front();
    QWidget* row = toast->parentWidget();
    const QPointF start = row->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, start, row->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    const QPointF far = start + QPointF(row->width() * 0.6, 0);
    QMouseEvent move(QEvent::MouseMove, far, row->mapToGlobal(far), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(row, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, far, row->mapToGlobal(far), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(row, &release);
    EXPECT_FALSE(container()->hasToasts());
    EXPECT_EQ(container()->rowCount(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(milliseconds(5000));
    // Removing an id that is gone does nothing.
    container()->removeToast(QStringLiteral("toast-0"));
}

TEST_F(ToastTest, ClearRemovesEverythingAtOnceWaitingToastsIncluded) {
    KitTimings::current().toastRemove = milliseconds(200);  // a clear must not wait for it
    show("one");
    show("two");  // waiting for its turn
    EXPECT_EQ(container()->waitingCount(), 1);
    ToastManager::instance().clear();
    EXPECT_FALSE(container()->hasToasts());
    EXPECT_EQ(container()->rowCount(), 0);
    EXPECT_EQ(container()->waitingCount(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0);
    clock.advance(milliseconds(5000));
    EXPECT_FALSE(container()->hasToasts());
}

TEST_F(ToastTest, TapsReachThePageWheneverNoToastCoversThem) {
    const QPoint topCentre(500, 20);
    kitTapAt(host.get(), topCentre);
    EXPECT_EQ(page->presses, 1);
    show("cover");
    kitTapAt(host.get(), topCentre);
    EXPECT_EQ(page->presses, 1);  // the toast took it
    kitTapAt(host.get(), QPoint(500, 600));
    EXPECT_EQ(page->presses, 2);
    ToastManager::instance().clear();
    kitTapAt(host.get(), topCentre);
    EXPECT_EQ(page->presses, 3);
    // The stack is centred and never wider than 500.
    show("wide");
    EXPECT_EQ(container()->geometry().width(), 500);
    EXPECT_EQ(container()->geometry().x(), 250);
}

TEST_F(ToastTest, ErrorAndSuccessToastsLastTheirOwnTime) {
    ViewUtils::showToastSuccess(QStringLiteral("Lưu thành công"));
    clock.advance(milliseconds(1499));
    EXPECT_TRUE(container()->hasToasts());
    clock.advance(milliseconds(1));
    EXPECT_FALSE(container()->hasToasts());
    ViewUtils::showToastError(QStringLiteral("Lỗi"));
    auto* toast = dynamic_cast<CToast*>(container()->toastViews().front());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->color(), QColor::fromRgba(0xFFF76262));
    clock.advance(milliseconds(2999));
    EXPECT_TRUE(container()->hasToasts());
    clock.advance(milliseconds(1));
    EXPECT_FALSE(container()->hasToasts());
}

TEST_F(ToastTest, WithoutAContainerAToastIsDroppedQuietly) {
    host.reset();
    EXPECT_EQ(ToastManager::instance().container(), nullptr);
    QPointer<QWidget> toast = new CToast(QStringLiteral("nobody"), Qt::red);
    ToastManager::instance().show(toast);
    EXPECT_TRUE(toast.isNull());
    ViewUtils::showToastError(QStringLiteral("still nobody"));
    ToastManager::instance().clear();
}

TEST_F(ToastTest, IdsNeverRepeat) {
    QSet<QString> ids;
    for (int i = 0; i < 10000; ++i) ids.insert(ToastContainer::nextToastId());
    EXPECT_EQ(ids.size(), 10000);
}
