#pragma once

#include "common/controls/tooltips/shaped_tooltip.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

enum class CTooltipPosition {
    top,
    topLeft,
    topRight,
    bottom,
    bottomLeft,
    bottomRight,
    left,
    right,
    vertical,
    horizontal
};

// The shaped position of the same name (top for one the map does not know).
ShapedTooltipPosition toShaped(CTooltipPosition position);

enum class CTooltipTriggerMode { longPress, tap };

struct CTooltipFields {
    QWidget* child = nullptr;  // the target; the tooltip takes it
    std::optional<QString> message;
    QWidget* content = nullptr;  // wins over the message; the tooltip takes it
    CTooltipPosition position = CTooltipPosition::top;
    CTooltipTriggerMode triggerMode = CTooltipTriggerMode::tap;
    ShapedTooltipController* controller = nullptr;
    std::function<void(bool shown)> onShowChanged;
    QColor backgroundColor = Qt::white;  // the bubble is always drawn white
};

// The kit's tooltip front: a tap (tap mode: the child no longer gets the tap) or a long press
// (long-press mode: the child keeps its own gestures) on the child opens the bubble; the next tap
// anywhere closes it. Without message and content it is the child alone.
class CTooltip : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLongPressMs = 500;
    static constexpr double kTouchSlop = 18;

    explicit CTooltip(CTooltipFields fields, QWidget* parent = nullptr);
    ~CTooltip() override;

    // The shaped tooltip doing the work; nullptr without message and content.
    ShapedTooltip* shaped() const { return shaped_; }
    QWidget* child() const { return f_.child; }
    bool flag() const { return flag_; }
    // Opens the bubble (what the trigger does); never closes it.
    void toggleTooltip();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Shield;
    void watchChildTree(QWidget* w);

    CTooltipFields f_;
    ShapedTooltip* shaped_ = nullptr;
    Shield* shield_ = nullptr;
    bool flag_ = false;
    std::unique_ptr<ClockTimer> longPress_;
    bool longPressFired_ = false;
    QPointF pressPos_;
};
