#include "common/controls/tooltips/guided_tour.h"

#include "common/controls/navigation/window_host.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The dimmed window with the bright area, and the tooltip above it. Taps on the dim do nothing.
class GuidedTourOverlay : public QWidget {
public:
    GuidedTourOverlay(QWidget* layer, GuidedTourStep step)
        : QWidget(layer), step_(std::move(step)) {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        tooltip_ = step_.buildTooltip ? step_.buildTooltip() : nullptr;
        if (tooltip_) tooltip_->setParent(this);
        layer->installEventFilter(this);
        place();
    }
    void place() {
        setGeometry(parentWidget()->rect());
        if (!tooltip_ || !step_.highlight) return;
        const QRect area = hole();
        QWidget* anchorW = step_.anchor ? step_.anchor.data() : step_.highlight.data();
        const QRect anchor(anchorW->mapTo(parentWidget(), QPoint(0, 0)), anchorW->size());
        int x = 0;
        int w = width();
        if (step_.placement == GuidedTourTooltipPlacement::aboveRightAligned) {
            w = std::min(350, width());
            x = std::clamp(anchor.right() + 1 - w, 0, std::max(0, width() - w));
        }
        const int h = tooltip_->hasHeightForWidth() ? tooltip_->heightForWidth(w)
                                                    : tooltip_->sizeHint().height();
        tooltip_->setGeometry(x, std::max(0, area.top() - h), w, std::min(h, area.top()));
        tooltip_->show();
    }
    QRect hole() const {
        if (!step_.highlight) return {};
        return QRect(step_.highlight->mapTo(parentWidget(), QPoint(0, 0)), step_.highlight->size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath dim;
        dim.addRect(QRectF(rect()));
        QPainterPath bright;
        bright.addRoundedRect(QRectF(hole()), 6, 6);
        p.fillPath(dim.subtracted(bright), QColor(0, 0, 0, 0xCC));
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parentWidget() && e->type() == QEvent::Resize) place();
        return false;
    }

private:
    GuidedTourStep step_;
    QWidget* tooltip_ = nullptr;
};
}  // namespace

GuidedTourController::~GuidedTourController() {
    delete overlay_;
}

void GuidedTourController::setStep(int number, GuidedTourStep step) {
    steps_[number] = std::move(step);
}

void GuidedTourController::removeStep(int number) {
    steps_.erase(number);
}

bool GuidedTourController::hasStep(int number) const {
    const auto it = steps_.find(number);
    return it != steps_.end() && it->second.highlight;
}

const GuidedTourStep* GuidedTourController::step(int number) const {
    const auto it = steps_.find(number);
    return it == steps_.end() ? nullptr : &it->second;
}

void GuidedTourController::start() {
    if (overlay_) return;
    for (const auto& [number, step] : steps_) {
        if (!step.highlight) continue;
        QWidget* layer = WindowHost::of(step.highlight);
        if (!layer) layer = step.highlight->window();
        auto* overlay = new GuidedTourOverlay(layer, step);
        overlay_ = overlay;
        overlay->show();
        overlay->raise();
        return;
    }
}

void GuidedTourController::dismiss() {
    if (!overlay_) return;
    QWidget* o = overlay_;
    overlay_ = nullptr;
    o->hide();
    o->deleteLater();
    emit dismissed();
}
