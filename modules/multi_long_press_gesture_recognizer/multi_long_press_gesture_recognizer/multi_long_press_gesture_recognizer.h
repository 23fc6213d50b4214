#pragma once

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class ClockTimer;

// One pointer event as the recognizer sees it. Positions are in logical pixels.
struct LongPressPointerEvent {
    enum class Kind { down, move, up, cancel };
    Kind kind = Kind::down;
    int pointer = 0;
    QPointF localPosition;
    QPointF globalPosition;
};

// Where the pointers of a recognised press went down, by pointer id.
struct MultiLongPressDetails {
    QMap<int, QPointF> globalPositions;
    QMap<int, QPointF> localPositions;

    // "MultiLongPressDetails{globalPositions: {0: Offset(1.0, 2.0)}, localPositions: {...}}"
    QString toString() const;
};

// Fires once when exactly one pointer has stayed down, within 18 logical pixels of where it went
// down, for `deadline`. A second pointer before the deadline, too much movement or a release
// before it cancels the press; the callback runs while the pointer is still down and never again
// for the same press. Without a callback no pointer is taken at all. The deadline timer comes
// from Clock, so tests drive it.
//
// The "arena" of the toolkit this follows is the owner: addPointer() is the offer of a new
// pointer, rejectGesture() says another handler won it, and `onResolve` hears when this
// recognizer claims (true) or gives up (false) the gesture.
class MultiLongPressGestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { ready, possible, defunct };
    static constexpr double kMovementTolerance = 18;

    explicit MultiLongPressGestureRecognizer(std::chrono::milliseconds deadline,
                                             QObject* parent = nullptr);
    ~MultiLongPressGestureRecognizer() override;

    std::function<void(const MultiLongPressDetails&)> onMultiLongPress;
    std::function<void(bool accepted)> onResolve;

    std::chrono::milliseconds deadline() const { return deadline_; }
    State state() const { return state_; }
    int trackedCount() const { return int(downEvents_.size()); }
    bool accepted() const { return accepted_; }
    bool isTracking(int pointer) const { return downEvents_.contains(pointer); }

    // A pointer went down. Returns whether the recognizer tracks it.
    bool addPointer(const LongPressPointerEvent& down);
    // A later event of a pointer (ignored when the pointer is not tracked).
    void handleEvent(const LongPressPointerEvent& event);
    // Another handler won `pointer`.
    void rejectGesture(int pointer);
    // Stops the timer and forgets every pointer.
    void dispose();

private:
    void onDeadline();
    void stopTrackingPointer(int pointer);
    void resolve(bool accepted);
    void didStopTrackingLastPointer();

    std::chrono::milliseconds deadline_;
    State state_ = State::ready;
    bool accepted_ = false;
    QMap<int, LongPressPointerEvent> downEvents_;
    std::unique_ptr<ClockTimer> timer_;
};
