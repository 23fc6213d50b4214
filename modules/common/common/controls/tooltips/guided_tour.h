#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>

// Where a tour step's tooltip stands: above its anchor, across the whole window, or (tablets)
// 350 wide ending at the anchor's right edge.
enum class GuidedTourTooltipPlacement { aboveFullWidth, aboveRightAligned };

struct GuidedTourStep {
    QPointer<QWidget> highlight;  // the area left bright in the dimmed window
    QPointer<QWidget> anchor;     // what the tooltip is placed against (the highlight when null)
    std::function<QWidget*()> buildTooltip;
    GuidedTourTooltipPlacement placement = GuidedTourTooltipPlacement::aboveFullWidth;
};

// The guided tour: it dims the window, leaves the registered area of the current step bright
// and shows the step's tooltip above it. The page that owns the controller starts and ends it.
class GuidedTourController : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~GuidedTourController() override;

    void setStep(int number, GuidedTourStep step);
    void removeStep(int number);
    bool hasStep(int number) const;
    const GuidedTourStep* step(int number) const;

    // Shows the first registered step (nothing when none is registered).
    void start();
    // Ends the tour.
    void dismiss();
    bool isShowing() const { return bool(overlay_); }
    QWidget* overlay() const { return overlay_.data(); }

signals:
    void dismissed();

private:
    std::map<int, GuidedTourStep> steps_;
    QPointer<QWidget> overlay_;
};
