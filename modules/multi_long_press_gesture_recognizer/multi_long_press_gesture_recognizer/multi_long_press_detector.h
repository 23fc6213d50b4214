#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

#include "multi_long_press_gesture_recognizer/multi_long_press_gesture_recognizer.h"

class QWidget;
class QWindow;

// Feeds the mouse and touch input of the window that shows `target` to a
// MultiLongPressGestureRecognizer, before the window hands it to its widgets, so a press
// anywhere in the window counts. Local positions are relative to `target`. The mouse is pointer
// 0; touch points are 1000 + their id.
class MultiLongPressDetector : public QObject {
    Q_OBJECT
public:
    MultiLongPressDetector(QWidget* target, std::chrono::milliseconds deadline,
                           std::function<void(const MultiLongPressDetails&)> onMultiLongPress);
    ~MultiLongPressDetector() override;

    MultiLongPressGestureRecognizer& recognizer() { return *recognizer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachToWindow();
    void offer(LongPressPointerEvent event);

    QPointer<QWidget> target_;
    QPointer<QWindow> window_;
    MultiLongPressGestureRecognizer* recognizer_;
};
