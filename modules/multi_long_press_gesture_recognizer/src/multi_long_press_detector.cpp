#include "multi_long_press_gesture_recognizer/multi_long_press_detector.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

namespace {
constexpr int kLongPressMousePointer = 0;
constexpr int kLongPressTouchBase = 1000;
}  // namespace

MultiLongPressDetector::MultiLongPressDetector(
    QWidget* target, std::chrono::milliseconds deadline,
    std::function<void(const MultiLongPressDetails&)> onMultiLongPress)
    : QObject(target),
      target_(target),
      recognizer_(new MultiLongPressGestureRecognizer(deadline, this)) {
    recognizer_->onMultiLongPress = std::move(onMultiLongPress);
    // The window exists once the target is shown; until then the target tells us when.
    target->installEventFilter(this);
    attachToWindow();
}

MultiLongPressDetector::~MultiLongPressDetector() {
    if (window_) window_->removeEventFilter(this);
}

void MultiLongPressDetector::attachToWindow() {
    if (!target_) return;
    QWindow* window = target_->window()->windowHandle();
    if (window == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
}

void MultiLongPressDetector::offer(LongPressPointerEvent event) {
    if (target_) event.localPosition = target_->mapFromGlobal(event.globalPosition);
    if (event.kind == LongPressPointerEvent::Kind::down) {
        recognizer_->addPointer(event);
    } else {
        recognizer_->handleEvent(event);
    }
}

bool MultiLongPressDetector::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
            attachToWindow();
        }
        return false;
    }
    if (watched != window_) return false;
    using Kind = LongPressPointerEvent::Kind;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Touch that the platform also reports as mouse input is counted once, as touch.
            if (mouse->source() != Qt::MouseEventNotSynthesized) break;
            Kind kind = Kind::move;
            if (event->type() == QEvent::MouseButtonPress) {
                // Further buttons of a mouse that is already down are the same pointer.
                if (mouse->buttons() != mouse->button()) break;
                kind = Kind::down;
            } else if (event->type() == QEvent::MouseButtonRelease) {
                if (mouse->buttons() != Qt::NoButton) break;
                kind = Kind::up;
            } else if (mouse->buttons() == Qt::NoButton) {
                break;
            }
            offer({kind, kLongPressMousePointer, {}, mouse->globalPosition()});
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            for (const QEventPoint& point : touch->points()) {
                Kind kind = Kind::move;
                if (event->type() == QEvent::TouchCancel) {
                    kind = Kind::cancel;
                } else if (point.state() == QEventPoint::Pressed) {
                    kind = Kind::down;
                } else if (point.state() == QEventPoint::Released) {
                    kind = Kind::up;
                } else if (point.state() == QEventPoint::Stationary) {
                    continue;
                }
                offer({kind, kLongPressTouchBase + point.id(), {}, point.globalPosition()});
            }
            break;
        }
        default:
            break;
    }
    return false;
}
