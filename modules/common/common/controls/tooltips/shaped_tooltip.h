#pragma once

#include "common/controls/navigation/navigator.h"
#include "common/controls/tooltips/tooltip_shape.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVariantAnimation;

// Opens and closes a tooltip from code. show and hide notify only when the flag really changes.
class ShapedTooltipController : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool isShown() const { return shown_; }
    void show();
    void hide();

signals:
    void changed();

private:
    bool shown_ = false;
};

struct ShapedTooltipFields {
    bool show = false;
    QWidget* child = nullptr;    // the target; the tooltip takes it
    QWidget* content = nullptr;  // the bubble's content; the tooltip takes it
    ShapedTooltipPosition position = ShapedTooltipPosition::top;
    ShapedTooltipController* controller = nullptr;
    std::function<void()> onTapOutside;  // whenever the bubble closes
    std::function<void(bool shown)> onShowChanged;
};

// A white bubble with an arrow, shown in the window's overlay layer next to its target. It stays
// attached to the target while the target moves, is hidden while the target is off screen,
// fades in and out (KitTimings::tooltipFade), closes on any tap anywhere in the window (the tap
// still reaches what it landed on), and at most one bubble is open per window: opening one closes
// the others at once, without their callbacks. It hides while another route covers its page and
// comes back 100 ms after that route is closed.
class ShapedTooltip : public QWidget, public RouteAware {
    Q_OBJECT

public:
    static constexpr double kArrowAndGap =
        TooltipShape::kArrowLength + TooltipShape::kArrowTipDistance;
    static constexpr double kWindowMargin = 8;
    static constexpr double kContentPadding = 12;
    static constexpr int kReshowDelayMs = 100;

    explicit ShapedTooltip(ShapedTooltipFields fields, QWidget* parent = nullptr);
    ~ShapedTooltip() override;

    // New settings (a redraw by the owner): checked after the current frame.
    void setShow(bool show);
    void setPosition(ShapedTooltipPosition position);
    void setController(ShapedTooltipController* controller);
    void setContent(QWidget* content);

    bool show() const { return f_.show; }
    ShapedTooltipPosition position() const { return f_.position; }
    bool isRouteShowing() const { return routeShowing_; }
    bool shouldShowTooltip() const { return f_.show && routeShowing_; }
    bool isOpen() const { return bool(entry_); }
    // The open bubble (its widget in the overlay layer), else nullptr.
    QWidget* bubble() const;
    QWidget* target() const { return f_.child; }

    void showTooltip();
    void removeTooltip(bool immediately = false);

    // The open tooltips, oldest first.
    static std::vector<ShapedTooltip*> openedTooltips();

    // ---- placement ----
    // vertical and horizontal resolved from where the target's centre lies against the overlay's
    // centre; right to left mirrors the sided positions.
    static ShapedTooltipPosition resolvePosition(ShapedTooltipPosition position,
                                                 QPointF targetCentre, QPointF overlayCentre,
                                                 bool rightToLeft = false);
    struct Placement {
        QPointF targetAnchor;
        // The point of the bubble's box that sits on the target anchor plus the offset, as
        // fractions of the box (0…1 across, 0…1 down).
        QPointF followerAnchor;
        QPointF offset;
        double maxWidth = 0;
    };
    // `target` in the overlay's coordinates; `overlayWidth` W.
    static Placement resolvePlacement(ShapedTooltipPosition position, const QRectF& target,
                                      double overlayWidth);
    // The decoration box of a bubble whose box is `boxSize`, placed for `target`.
    static QRectF placeBox(const Placement& placement, const QSizeF& boxSize);

    // RouteAware
    void didPushNext() override;
    void didPopNext() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Bubble;
    struct Entry;
    void afterFrame(std::function<void()> fn);
    void settingsChanged(bool positionChanged);
    void clearEntry(const std::shared_ptr<Entry>& entry);
    void removeEntryNow(const std::shared_ptr<Entry>& entry);
    void handleTap();
    void onControllerChange();
    void subscribeToRoute();
    void watchTarget(bool on);
    void reposition();
    static void removeOtherTooltips(ShapedTooltip* keep);

    ShapedTooltipFields f_;
    QPointer<ShapedTooltipController> controller_;
    QPointer<QWidget> content_;
    std::shared_ptr<Entry> entry_;
    bool routeShowing_ = true;
    bool openWhenCovered_ = false;
    bool firstShown_ = false;
    bool appFilterInstalled_ = false;
    std::vector<QPointer<QWidget>> watched_;
    QPointer<Navigator> subscribedNavigator_;
};
