#include "common/controls/tooltips/shaped_tooltip.h"

#include "common/clock.h"
#include "common/controls/decoration/shape_decoration.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/theme/kit_timings.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
std::vector<QPointer<ShapedTooltip>>& shapedTooltipOpened() {
    static std::vector<QPointer<ShapedTooltip>> list;
    return list;
}

// Room around the decoration box for the arrow and the shadows.
constexpr int kShapedTooltipMargin = 16;

bool shapedTooltipIsPress(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
           t == QEvent::TouchBegin || t == QEvent::TabletPress;
}
}  // namespace

// ---- controller --------------------------------------------------------------------------------

void ShapedTooltipController::show() {
    if (shown_) return;
    shown_ = true;
    emit changed();
}

void ShapedTooltipController::hide() {
    if (!shown_) return;
    shown_ = false;
    emit changed();
}

// ---- bubble ----------------------------------------------------------------------------------

// The bubble in the overlay layer: the white decorated box with its arrow and shadows, the
// content inside its padding.
class ShapedTooltip::Bubble : public QWidget {
public:
    explicit Bubble(QWidget* layer) : QWidget(layer) { setAttribute(Qt::WA_NoSystemBackground); }

    void setShape(ShapedTooltipPosition position, double targetWidth) {
        if (painter_ && shapePosition_ == position && shapeTargetWidth_ == targetWidth) return;
        shapePosition_ = position;
        shapeTargetWidth_ = targetWidth;
        ShapeDecorationWithPremultipliedAlpha d;
        d.color = QColor(Qt::white);
        d.shadows = {BoxShadow{QColor::fromRgba(0x66000000), {}, 1, 0},
                     BoxShadow{QColor::fromRgba(0x28000000), {0, 6}, 6, -6}};
        d.shape = std::make_shared<TooltipShape>(position, targetWidth);
        painter_ = std::make_unique<ShapeDecorationPainter>(std::move(d));
        update();
    }
    QRectF box() const {
        return QRectF(rect()).adjusted(kShapedTooltipMargin, kShapedTooltipMargin,
                                       -kShapedTooltipMargin, -kShapedTooltipMargin);
    }
    void setOpacity(double opacity) {
        if (opacity >= 1) {
            setGraphicsEffect(nullptr);
            return;
        }
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!painter_) return;
        QPainter p(this);
        painter_->paint(&p, box());
    }
    // A tap on the bubble stays on it (the window-wide tap handling closes it).
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    std::unique_ptr<ShapeDecorationPainter> painter_;
    ShapedTooltipPosition shapePosition_ = ShapedTooltipPosition::top;
    double shapeTargetWidth_ = -1;
};

struct ShapedTooltip::Entry {
    QPointer<Bubble> bubble;
    QPointer<QVariantAnimation> animation;
    bool closing = false;
};

// ---- tooltip ---------------------------------------------------------------------------------

ShapedTooltip::ShapedTooltip(ShapedTooltipFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (f_.child) layout->addWidget(f_.child);
    content_ = f_.content;
    if (content_) {
        content_->setParent(this);
        content_->hide();
    }
    setController(f_.controller);
}

ShapedTooltip::~ShapedTooltip() {
    // Going away: the bubble goes at once, and nobody is told (the owner may be going too).
    if (appFilterInstalled_) qApp->removeEventFilter(this);
    watchTarget(false);
    std::erase_if(shapedTooltipOpened(),
                  [this](const QPointer<ShapedTooltip>& t) { return !t || t == this; });
    if (entry_ && entry_->bubble) {
        if (content_ && content_->parentWidget() == entry_->bubble) content_->setParent(this);
        delete entry_->bubble;
    }
}

QWidget* ShapedTooltip::bubble() const {
    return entry_ ? entry_->bubble.data() : nullptr;
}

std::vector<ShapedTooltip*> ShapedTooltip::openedTooltips() {
    std::vector<ShapedTooltip*> out;
    for (const auto& t : shapedTooltipOpened()) {
        if (t) out.push_back(t);
    }
    return out;
}

void ShapedTooltip::afterFrame(std::function<void()> fn) {
    QTimer::singleShot(0, this, std::move(fn));
}

void ShapedTooltip::setShow(bool show) {
    f_.show = show;
    settingsChanged(false);
}

void ShapedTooltip::setPosition(ShapedTooltipPosition position) {
    const bool changed = position != f_.position;
    f_.position = position;
    settingsChanged(changed);
}

void ShapedTooltip::setController(ShapedTooltipController* controller) {
    if (controller_ == controller) return;
    if (controller_) disconnect(controller_, nullptr, this, nullptr);
    controller_ = controller;
    f_.controller = controller;
    if (controller_) {
        connect(controller_, &ShapedTooltipController::changed, this,
                &ShapedTooltip::onControllerChange);
    }
}

void ShapedTooltip::setContent(QWidget* content) {
    if (content_ == content) return;
    QWidget* old = content_;
    content_ = content;
    if (content_) {
        content_->setParent(entry_ && entry_->bubble ? static_cast<QWidget*>(entry_->bubble)
                                                     : static_cast<QWidget*>(this));
        content_->setVisible(entry_ && entry_->bubble);
    }
    if (old) old->deleteLater();
    settingsChanged(false);
}

void ShapedTooltip::settingsChanged(bool positionChanged) {
    afterFrame([this, positionChanged] {
        if (routeShowing_) {
            if (positionChanged && isOpen()) {
                removeTooltip(true);
                showTooltip();
            } else if (f_.show && !isOpen()) {
                showTooltip();
            } else if (!shouldShowTooltip() && isOpen()) {
                removeTooltip(false);
            }
        }
        reposition();
    });
}

void ShapedTooltip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    subscribeToRoute();
    if (firstShown_) return;
    firstShown_ = true;
    afterFrame([this] {
        if (f_.show && routeShowing_ && !isOpen()) showTooltip();
    });
}

void ShapedTooltip::subscribeToRoute() {
    Route* route = Route::of(this);
    if (!route || !route->navigator()) return;
    if (subscribedNavigator_ == route->navigator()) return;
    subscribedNavigator_ = route->navigator();
    route->navigator()->subscribe(this, route);
}

void ShapedTooltip::showTooltip() {
    QWidget* layer = WindowHost::of(this);
    if (!layer) layer = window();
    auto entry = std::make_shared<Entry>();
    auto* bubble = new Bubble(layer);
    entry->bubble = bubble;
    if (content_) {
        content_->setParent(bubble);
        content_->show();
    }
    entry_ = entry;
    shapedTooltipOpened().push_back(this);
    removeOtherTooltips(this);
    if (!appFilterInstalled_) {
        qApp->installEventFilter(this);
        appFilterInstalled_ = true;
    }
    watchTarget(true);
    reposition();
    bubble->raise();

    const auto fade = KitTimings::current().tooltipFade;
    if (fade.count() > 0) {
        auto* anim = new QVariantAnimation(bubble);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setDuration(int(fade.count()));
        anim->setEasingCurve(QEasingCurve::InOutCubic);
        QPointer<Bubble> b = bubble;
        connect(anim, &QVariantAnimation::valueChanged, bubble, [b](const QVariant& v) {
            if (b) b->setOpacity(v.toDouble());
        });
        entry->animation = anim;
        bubble->setOpacity(0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (f_.onShowChanged) f_.onShowChanged(true);
}

void ShapedTooltip::removeTooltip(bool immediately) {
    std::shared_ptr<Entry> entry = entry_;
    if (!entry) return;
    if (appFilterInstalled_) {
        qApp->removeEventFilter(this);
        appFilterInstalled_ = false;
    }
    if (f_.onTapOutside) f_.onTapOutside();
    if (f_.onShowChanged) f_.onShowChanged(false);
    if (entry->closing && !immediately) return;
    entry->closing = true;
    const auto fade = KitTimings::current().tooltipFade;
    if (immediately || fade.count() <= 0 || !entry->bubble) {
        clearEntry(entry);
        return;
    }
    if (entry->animation) entry->animation->stop();
    auto* anim = new QVariantAnimation(entry->bubble);
    anim->setStartValue(1.0);
    anim->setEndValue(0.0);
    anim->setDuration(int(fade.count()));
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    QPointer<Bubble> b = entry->bubble;
    connect(anim, &QVariantAnimation::valueChanged, entry->bubble, [b](const QVariant& v) {
        if (b) b->setOpacity(v.toDouble());
    });
    QPointer<ShapedTooltip> self(this);
    connect(anim, &QVariantAnimation::finished, entry->bubble, [self, entry] {
        if (self) self->clearEntry(entry);
    });
    entry->animation = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShapedTooltip::clearEntry(const std::shared_ptr<Entry>& entry) {
    auto& list = shapedTooltipOpened();
    const auto it = std::find(list.begin(), list.end(), QPointer<ShapedTooltip>(this));
    if (it != list.end()) list.erase(it);
    if (entry == entry_) {
        entry_.reset();
        watchTarget(false);
    }
    removeEntryNow(entry);
}

void ShapedTooltip::removeEntryNow(const std::shared_ptr<Entry>& entry) {
    if (!entry->bubble) return;
    if (content_ && content_->parentWidget() == entry->bubble) {
        content_->hide();
        content_->setParent(this);
    }
    Bubble* b = entry->bubble;
    entry->bubble = nullptr;
    b->hide();
    b->deleteLater();
}

void ShapedTooltip::removeOtherTooltips(ShapedTooltip* keep) {
    const auto opened = shapedTooltipOpened();
    for (const QPointer<ShapedTooltip>& t : opened) {
        if (!t || t == keep || !t->entry_) continue;
        // At once, without the fade and without telling the owner.
        std::shared_ptr<Entry> entry = t->entry_;
        auto& list = shapedTooltipOpened();
        std::erase(list, t);
        t->entry_.reset();
        if (t->appFilterInstalled_) {
            qApp->removeEventFilter(t);
            t->appFilterInstalled_ = false;
        }
        t->watchTarget(false);
        t->removeEntryNow(entry);
    }
}

void ShapedTooltip::handleTap() {
    removeTooltip(false);
}

void ShapedTooltip::onControllerChange() {
    if (!controller_) return;
    if (controller_->isShown()) {
        // One bubble stays: an open one is kept.
        if (!isOpen() || entry_->closing) showTooltip();
    } else {
        removeTooltip(false);
    }
}

void ShapedTooltip::didPushNext() {
    routeShowing_ = false;
    openWhenCovered_ = isOpen() && !entry_->closing;
    removeTooltip(false);
}

void ShapedTooltip::didPopNext() {
    routeShowing_ = true;
    // Only a bubble that was open when the page was covered comes back: one the user had
    // closed stays closed.
    if (!f_.show || !openWhenCovered_) return;
    openWhenCovered_ = false;
    removeTooltip(false);
    Clock::instance().singleShot(std::chrono::milliseconds(kReshowDelayMs), this, [this] {
        if (routeShowing_ && !isOpen()) showTooltip();
    });
}

void ShapedTooltip::watchTarget(bool on) {
    for (const QPointer<QWidget>& w : watched_) {
        if (w) w->removeEventFilter(this);
    }
    watched_.clear();
    if (!on) return;
    QWidget* layer = entry_ && entry_->bubble ? entry_->bubble->parentWidget() : nullptr;
    for (QWidget* w = this; w && w != layer; w = w->parentWidget()) {
        w->installEventFilter(this);
        watched_.emplace_back(w);
    }
}

bool ShapedTooltip::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (appFilterInstalled_ && shapedTooltipIsPress(t) && entry_ && entry_->bubble) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == entry_->bubble->window()) {
            handleTap();
            return false;
        }
    }
    if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) {
        const bool ours =
            std::any_of(watched_.begin(), watched_.end(),
                        [watched](const QPointer<QWidget>& w) { return w == watched; });
        if (ours) QTimer::singleShot(0, this, [this] { reposition(); });
    }
    return false;
}

void ShapedTooltip::reposition() {
    if (!entry_ || !entry_->bubble) return;
    Bubble* bubble = entry_->bubble;
    QWidget* layer = bubble->parentWidget();
    QWidget* target = this;
    const QRectF targetRect(QPointF(target->mapTo(layer, QPoint(0, 0))), QSizeF(target->size()));
    const QRectF overlay(layer->rect());
    const ShapedTooltipPosition pos =
        resolvePosition(f_.position, targetRect.center(), overlay.center(),
                        target->layoutDirection() == Qt::RightToLeft);
    const Placement placement = resolvePlacement(pos, targetRect, overlay.width());

    const double pad = kContentPadding;
    QSize hint = content_ ? content_->sizeHint().expandedTo(content_->minimumSizeHint()) : QSize();
    double limit = placement.maxWidth;
    // No room on the chosen side: the bubble keeps its natural width.
    if (limit < 2 * pad + 1) limit = hint.width() + 2 * pad;
    const double contentW = std::max(0.0, std::min<double>(hint.width(), limit - 2 * pad));
    double contentH = hint.height();
    if (content_ && content_->hasHeightForWidth())
        contentH = content_->heightForWidth(int(contentW));
    const QRectF box = placeBox(placement, QSizeF(contentW + 2 * pad, contentH + 2 * pad));

    bubble->setShape(pos, targetRect.width());
    bubble->setGeometry(box.toRect().adjusted(-kShapedTooltipMargin, -kShapedTooltipMargin,
                                              kShapedTooltipMargin, kShapedTooltipMargin));
    if (content_) {
        content_->setGeometry(int(kShapedTooltipMargin + pad), int(kShapedTooltipMargin + pad),
                              int(contentW), int(contentH));
    }
    // Hidden while the target is not on screen.
    const bool onScreen = target->isVisible() && !target->visibleRegion().isEmpty();
    bubble->setVisible(onScreen);
}

ShapedTooltipPosition ShapedTooltip::resolvePosition(ShapedTooltipPosition position,
                                                     QPointF targetCentre, QPointF overlayCentre,
                                                     bool rightToLeft) {
    using P = ShapedTooltipPosition;
    if (rightToLeft) {
        switch (position) {
            case P::topLeft:
                position = P::topRight;
                break;
            case P::topRight:
                position = P::topLeft;
                break;
            case P::bottomLeft:
                position = P::bottomRight;
                break;
            case P::bottomRight:
                position = P::bottomLeft;
                break;
            case P::left:
                position = P::right;
                break;
            case P::right:
                position = P::left;
                break;
            default:
                break;
        }
    }
    if (position == P::vertical) return targetCentre.y() < overlayCentre.y() ? P::bottom : P::top;
    if (position == P::horizontal) {
        return targetCentre.x() < overlayCentre.x() ? P::right : P::left;
    }
    return position;
}

ShapedTooltip::Placement ShapedTooltip::resolvePlacement(ShapedTooltipPosition position,
                                                         const QRectF& target,
                                                         double overlayWidth) {
    using P = ShapedTooltipPosition;
    const double W = overlayWidth;
    const double cx = target.center().x();
    const double cy = target.center().y();
    const double xl = target.left();
    const double xr = target.right();
    const double g = kArrowAndGap;
    switch (position) {
        case P::top:
            return {{cx, target.top()}, {0.5, 1}, {0, -g}, W - std::abs(W - 2 * cx) - 16};
        case P::bottom:
            return {{cx, target.bottom()}, {0.5, 0}, {0, g}, W - std::abs(W - 2 * cx) - 16};
        case P::left:
            return {{xl, cy}, {1, 0.5}, {-g, 0}, xl - 24};
        case P::right:
            return {{xr, cy}, {0, 0.5}, {g, 0}, W - xr - 24};
        case P::topLeft:
            return {{xr, target.top()}, {1, 1}, {0, -g}, xr - 8};
        case P::topRight:
            return {{xl, target.top()}, {0, 1}, {0, -g}, W - xl - 8};
        case P::bottomLeft:
            return {{xr, target.bottom()}, {1, 0}, {0, g}, xr - 8};
        case P::bottomRight:
            return {{xl, target.bottom()}, {0, 0}, {0, g}, W - xl - 8};
        case P::vertical:
        case P::horizontal:
            break;
    }
    return resolvePlacement(P::top, target, overlayWidth);
}

QRectF ShapedTooltip::placeBox(const Placement& placement, const QSizeF& boxSize) {
    const QPointF anchor = placement.targetAnchor + placement.offset;
    const QPointF topLeft(anchor.x() - placement.followerAnchor.x() * boxSize.width(),
                          anchor.y() - placement.followerAnchor.y() * boxSize.height());
    return QRectF(topLeft, boxSize);
}
