#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <vector>

#include "common/clock.h"
#include "multi_long_press_gesture_recognizer/multi_long_press_detector.h"
#include "multi_long_press_gesture_recognizer/multi_long_press_gesture_recognizer.h"

namespace {

using namespace std::chrono_literals;
using Kind = LongPressPointerEvent::Kind;

struct Step {
    int atMs;
    Kind kind;
    int pointer;
    QPointF position;
};

struct Outcome {
    int fires = 0;
    std::optional<qint64> firstFireMs;
    MultiLongPressDetails details;
};

Outcome runSteps(const std::vector<Step>& steps, int endMs) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    const qint64 start = clock.monotonicMs();
    MultiLongPressGestureRecognizer recognizer(2s);
    Outcome out;
    recognizer.onMultiLongPress = [&](const MultiLongPressDetails& d) {
        if (++out.fires == 1) {
            out.firstFireMs = clock.monotonicMs() - start;
            out.details = d;
        }
    };
    for (const Step& s : steps) {
        clock.advance(std::chrono::milliseconds(s.atMs - (clock.monotonicMs() - start)));
        const LongPressPointerEvent e{s.kind, s.pointer, s.position, s.position + QPointF(100, 50)};
        if (s.kind == Kind::down) {
            recognizer.addPointer(e);
        } else {
            recognizer.handleEvent(e);
        }
    }
    clock.advance(std::chrono::milliseconds(endMs - (clock.monotonicMs() - start)));
    return out;
}

TEST(MultiLongPressGestureRecognizerTest, FiresOnceForOneStillPointerHeldTwoSeconds) {
    const QPointF p(10, 20);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int endMs;
        std::optional<qint64> firesAtMs;  // none: never fires
    };
    const Case cases[] = {
        {"held still", {{0, Kind::down, 1, p}}, 3000, 2000},
        {"held on long after", {{0, Kind::down, 1, p}, {5000, Kind::up, 1, p}}, 6000, 2000},
        {"moved 18 px",
         {{0, Kind::down, 1, p}, {500, Kind::move, 1, p + QPointF(18, 0)}},
         3000,
         2000},
        {"moved 19 px",
         {{0, Kind::down, 1, p}, {500, Kind::move, 1, p + QPointF(0, 19)}},
         3000,
         std::nullopt},
        {"lifted at 1.9 s", {{0, Kind::down, 1, p}, {1900, Kind::up, 1, p}}, 3000, std::nullopt},
        {"second finger before the deadline",
         {{0, Kind::down, 1, p}, {1000, Kind::down, 2, p}},
         3000,
         std::nullopt},
        {"second finger after the deadline",
         {{0, Kind::down, 1, p}, {2500, Kind::down, 2, p}, {2600, Kind::up, 2, p}},
         4000,
         2000},
        {"cancelled by the system",
         {{0, Kind::down, 1, p}, {800, Kind::cancel, 1, p}},
         3000,
         std::nullopt},
        // A press given up for moving leaves the recognizer ready for the next one.
        {"held again after a drag",
         {{0, Kind::down, 1, p},
          {100, Kind::move, 1, p + QPointF(40, 0)},
          {200, Kind::up, 1, p},
          {300, Kind::down, 1, p}},
         3000,
         2300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = runSteps(c.steps, c.endMs);
        EXPECT_EQ(out.fires, c.firesAtMs ? 1 : 0);
        EXPECT_EQ(out.firstFireMs, c.firesAtMs);
        if (c.firesAtMs) {
            EXPECT_EQ(out.details.localPositions.size(), 1);
            EXPECT_EQ(out.details.globalPositions.size(), 1);
        }
    }
}

TEST(MultiLongPressGestureRecognizerTest, WithoutCallbackTakesNoPointerAndDescribesDetails) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    MultiLongPressGestureRecognizer recognizer(2s);
    std::vector<bool> resolutions;
    recognizer.onResolve = [&](bool accepted) { resolutions.push_back(accepted); };
    EXPECT_FALSE(recognizer.addPointer({Kind::down, 1, {}, {}}));
    EXPECT_EQ(recognizer.trackedCount(), 0);
    EXPECT_EQ(resolutions, std::vector<bool>{false});

    MultiLongPressDetails details;
    details.globalPositions.insert(3, QPointF(10, 20.5));
    details.localPositions.insert(3, QPointF(1, 2));
    EXPECT_EQ(details.toString(),
              "MultiLongPressDetails{globalPositions: {3: Offset(10.0, 20.5)}, "
              "localPositions: {3: Offset(1.0, 2.0)}}");
}

TEST(MultiLongPressDetectorTest, MousePressOnTheWindowIsCounted) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    QWidget root;
    root.resize(300, 200);
    int fires = 0;
    QPointF local;
    new MultiLongPressDetector(&root, 2s, [&](const MultiLongPressDetails& d) {
        ++fires;
        local = d.localPositions.value(0);
    });
    root.show();
    QWindow* window = root.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at(40, 30);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    clock.advance(1999ms);
    EXPECT_EQ(fires, 0);
    clock.advance(1ms);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(local, at);
    QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    EXPECT_EQ(fires, 1);
}

}  // namespace
