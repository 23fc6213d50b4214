#include "multi_long_press_gesture_recognizer/multi_long_press_gesture_recognizer.h"

#include <QLineF>
#include <QStringList>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/utils/double_text.h"

namespace {

QString longPressOffsetText(const QPointF& p) {
    return QStringLiteral("Offset(%1, %2)")
        .arg(DoubleText::shortest(p.x()), DoubleText::shortest(p.y()));
}

QString longPressMapText(const QMap<int, QPointF>& map) {
    QStringList entries;
    for (auto it = map.begin(); it != map.end(); ++it) {
        entries << QString::number(it.key()) + QStringLiteral(": ") +
                       longPressOffsetText(it.value());
    }
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

}  // namespace

QString MultiLongPressDetails::toString() const {
    return QStringLiteral("MultiLongPressDetails{globalPositions: ") +
           longPressMapText(globalPositions) + QStringLiteral(", localPositions: ") +
           longPressMapText(localPositions) + QLatin1Char('}');
}

MultiLongPressGestureRecognizer::MultiLongPressGestureRecognizer(std::chrono::milliseconds deadline,
                                                                 QObject* parent)
    : QObject(parent), deadline_(deadline), timer_(Clock::instance().createTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] { onDeadline(); });
}

MultiLongPressGestureRecognizer::~MultiLongPressGestureRecognizer() = default;

bool MultiLongPressGestureRecognizer::addPointer(const LongPressPointerEvent& down) {
    if (!onMultiLongPress) {
        // Not taking pointers leaves them to other handlers; a press in progress is given up.
        if (!accepted_) resolve(false);
        return false;
    }
    downEvents_.insert(down.pointer, down);
    if (state_ == State::ready) state_ = State::possible;
    if (state_ == State::possible) {
        if (downEvents_.size() == 1) {
            timer_->start(deadline_);
        } else {
            stopTrackingPointer(down.pointer);
        }
    } else {
        timer_->stop();
    }
    return isTracking(down.pointer);
}

void MultiLongPressGestureRecognizer::handleEvent(const LongPressPointerEvent& event) {
    if (!downEvents_.contains(event.pointer)) return;
    if (state_ == State::possible) {
        const LongPressPointerEvent down = downEvents_.value(event.pointer);
        if (event.kind == LongPressPointerEvent::Kind::move && !accepted_ &&
            QLineF(down.globalPosition, event.globalPosition).length() > kMovementTolerance) {
            timer_->stop();
            // Marked before the pointer goes, so that losing the last pointer makes the
            // recognizer ready for the next press instead of leaving it defunct.
            state_ = State::defunct;
            stopTrackingPointer(event.pointer);
            return;
        }
        if (event.kind == LongPressPointerEvent::Kind::cancel) accepted_ = false;
        if (event.kind == LongPressPointerEvent::Kind::up && accepted_ && downEvents_.size() == 1) {
            state_ = State::defunct;
        }
    }
    if (event.kind == LongPressPointerEvent::Kind::up ||
        event.kind == LongPressPointerEvent::Kind::cancel) {
        stopTrackingPointer(event.pointer);
    }
}

void MultiLongPressGestureRecognizer::rejectGesture(int pointer) {
    if (downEvents_.contains(pointer) && state_ == State::possible) {
        timer_->stop();
        state_ = State::defunct;
    }
}

void MultiLongPressGestureRecognizer::dispose() {
    timer_->stop();
    downEvents_.clear();
}

void MultiLongPressGestureRecognizer::onDeadline() {
    if (accepted_ || downEvents_.size() != 1) return;
    resolve(true);
    accepted_ = true;
    if (!onMultiLongPress) return;
    MultiLongPressDetails details;
    for (auto it = downEvents_.begin(); it != downEvents_.end(); ++it) {
        details.globalPositions.insert(it.key(), it.value().globalPosition);
        details.localPositions.insert(it.key(), it.value().localPosition);
    }
    try {
        onMultiLongPress(details);
    } catch (...) {
        reportUncaught(std::current_exception(), "multi-long-press callback");
    }
}

void MultiLongPressGestureRecognizer::stopTrackingPointer(int pointer) {
    if (!downEvents_.contains(pointer)) return;
    if (!accepted_) {
        timer_->stop();
        resolve(false);
    }
    downEvents_.remove(pointer);
    if (downEvents_.isEmpty()) didStopTrackingLastPointer();
}

void MultiLongPressGestureRecognizer::resolve(bool accepted) {
    if (!accepted && accepted_) accepted_ = false;
    if (onResolve) onResolve(accepted);
}

void MultiLongPressGestureRecognizer::didStopTrackingLastPointer() {
    timer_->stop();
    state_ = State::ready;
    downEvents_.clear();
    accepted_ = false;
}
