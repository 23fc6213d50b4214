#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "resources/s.h"
#include "splash/c_sync_dialog.h"
#include "splash/sync_run.h"
#include "splash_fakes.h"

namespace {

using namespace std::chrono_literals;

// An operation that records when it started and finishes when its completer is completed.
struct HeldOperation {
    std::shared_ptr<std::vector<qint64>> starts = std::make_shared<std::vector<qint64>>();
    std::shared_ptr<std::optional<Completer<void>>> gate =
        std::make_shared<std::optional<Completer<void>>>();
    std::shared_ptr<int> failuresLeft = std::make_shared<int>(0);

    SyncOperation operation(const ManualClock& clock, qint64 origin) const {
        return [clock = &clock, origin, starts = starts, gate = gate,
                failuresLeft = failuresLeft]() -> QCoro::Task<void> {
            return run(clock, origin, starts, gate, failuresLeft);
        };
    }

    static QCoro::Task<void> run(const ManualClock* clock, qint64 origin,
                                 std::shared_ptr<std::vector<qint64>> starts,
                                 std::shared_ptr<std::optional<Completer<void>>> gate,
                                 std::shared_ptr<int> failuresLeft) {
        starts->push_back(clock->monotonicMs() - origin);
        if (*gate) co_await (*gate)->future();
        if (*failuresLeft > 0) {
            --*failuresLeft;
            throw std::runtime_error("promotions unavailable");
        }
    }
};

TEST(SyncRunTest, StaggersStartsAndRetriesOnlyTheFailedOperations) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    const qint64 origin = clock.monotonicMs();
    HeldOperation ok, failing, slow;
    *failing.failuresLeft = 1;
    slow.gate->emplace();
    SyncRun run({ok.operation(clock, origin), failing.operation(clock, origin),
                 slow.operation(clock, origin)});
    int successes = 0;
    run.onSuccess = [&] { ++successes; };

    run.start();
    clock.advance(0ms);
    EXPECT_EQ(*ok.starts, std::vector<qint64>{0});
    EXPECT_TRUE(failing.starts->empty());
    clock.advance(250ms);
    EXPECT_EQ(*failing.starts, std::vector<qint64>{100});
    EXPECT_EQ(*slow.starts, std::vector<qint64>{200});
    // Finished ones count while the slow one still runs; the failure shows only at the end.
    EXPECT_EQ(run.progress(), 2);
    EXPECT_EQ(run.total(), 3);
    EXPECT_FALSE(run.failed());
    (*slow.gate)->complete();
    EXPECT_EQ(run.progress(), 3);
    EXPECT_TRUE(run.failed());
    EXPECT_EQ(successes, 0);

    run.retry();
    EXPECT_EQ(run.total(), 1);
    EXPECT_EQ(run.progress(), 0);
    clock.advance(0ms);
    EXPECT_EQ(failing.starts->size(), 2u);
    EXPECT_EQ(ok.starts->size(), 1u);
    EXPECT_EQ(slow.starts->size(), 1u);
    EXPECT_FALSE(run.failed());
    EXPECT_EQ(successes, 1);
}

TEST(SyncRunTest, TheLastOfThirtyFourStartsAfterThreePointThreeSeconds) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    const qint64 origin = clock.monotonicMs();
    HeldOperation op;
    std::vector<SyncOperation> operations(34, op.operation(clock, origin));
    SyncRun run(operations);
    run.start();
    clock.advance(3299ms);
    EXPECT_EQ(op.starts->size(), 33u);
    clock.advance(1ms);
    ASSERT_EQ(op.starts->size(), 34u);
    EXPECT_EQ(op.starts->back(), 3300);
}

TEST(SyncRunTest, ResultsAfterCloseAreDropped) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    const qint64 origin = clock.monotonicMs();
    HeldOperation first, second;
    first.gate->emplace();
    SyncRun run({first.operation(clock, origin), second.operation(clock, origin)});
    int successes = 0;
    run.onSuccess = [&] { ++successes; };
    run.start();
    clock.advance(0ms);
    run.close();
    clock.advance(500ms);
    EXPECT_TRUE(second.starts->empty());  // a closed dialog starts nothing more
    (*first.gate)->complete();
    EXPECT_EQ(run.progress(), 0);
    EXPECT_EQ(successes, 0);
}

// A shop with nothing to download: the run ends as a success instead of staying on
// "synchronizing" with no way out.
TEST(SyncRunTest, AnEmptyListSucceeds) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    SyncRun run({});
    int successes = 0;
    run.onSuccess = [&] { ++successes; };
    run.start();
    clock.advance(0ms);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(run.failed());

    SyncRun closedFirst({});
    closedFirst.onSuccess = [&] { ++successes; };
    closedFirst.start();
    closedFirst.close();
    clock.advance(0ms);
    EXPECT_EQ(successes, 1);
}

TEST(CSyncDialogTest, FailureViewOffersRetryAndTheCloseIconOnlyWhenAllowed) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    S::load(AppLocale{"vi", std::nullopt});
    for (const bool showClose : {false, true}) {
        SCOPED_TRACE(showClose ? "with close" : "without close");
        WindowHost host;
        host.resize(1280, 720);
        host.show();
        host.navigator()->openPage(new QWidget);
        auto syncs = std::make_shared<const std::vector<SyncOperation>>(
            std::vector<SyncOperation>{[]() -> QCoro::Task<void> {
                throw std::runtime_error("offline");
                co_return;
            }});
        bool closed = false;
        auto task = [](QWidget* context, PairSyncs list, bool close,
                       bool* done) -> QCoro::Task<void> {
            co_await CSyncDialog::open(
                context, [] {}, list, close);
            *done = true;
        }(&host, syncs, showClose, &closed);
        clock.advance(0ms);
        auto* dialog = qobject_cast<CSyncDialog*>(host.navigator()->currentRoute()->content());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->run().failed());
        EXPECT_EQ(dialog->statusText()->text(), "Đồng bộ dữ liệu thất bại!");
        EXPECT_FALSE(dialog->retryButton()->isHidden());
        EXPECT_EQ(!dialog->closeIcon()->isHidden(), showClose);
        // Neither Escape nor the barrier closes it.
        host.navigator()->handleEscape();
        EXPECT_EQ(host.navigator()->depth(), 2);
        if (showClose) {
            static_cast<CButton*>(dialog->closeIcon())->tap();
            EXPECT_TRUE(closed);
            EXPECT_EQ(host.navigator()->depth(), 1);
        }
    }
}

}  // namespace
