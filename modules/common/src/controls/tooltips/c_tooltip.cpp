#include "common/controls/tooltips/c_tooltip.h"

#include "common/clock.h"
#include "common/controls/text/c_text.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

ShapedTooltipPosition toShaped(CTooltipPosition position) {
    switch (position) {
        case CTooltipPosition::top:
            return ShapedTooltipPosition::top;
        case CTooltipPosition::topLeft:
            return ShapedTooltipPosition::topLeft;
        case CTooltipPosition::topRight:
            return ShapedTooltipPosition::topRight;
        case CTooltipPosition::bottom:
            return ShapedTooltipPosition::bottom;
        case CTooltipPosition::bottomLeft:
            return ShapedTooltipPosition::bottomLeft;
        case CTooltipPosition::bottomRight:
            return ShapedTooltipPosition::bottomRight;
        case CTooltipPosition::left:
            return ShapedTooltipPosition::left;
        case CTooltipPosition::right:
            return ShapedTooltipPosition::right;
        case CTooltipPosition::vertical:
            return ShapedTooltipPosition::vertical;
        case CTooltipPosition::horizontal:
            return ShapedTooltipPosition::horizontal;
    }
    return ShapedTooltipPosition::top;
}

// In tap mode, lies over the child and takes its taps: a tap opens the tooltip.
class CTooltip::Shield : public QWidget {
public:
    Shield(CTooltip* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool tap = pressed_ && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (tap) owner_->toggleTooltip();
    }

private:
    CTooltip* owner_;
    bool pressed_ = false;
};

CTooltip::CTooltip(CTooltipFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool hasTooltip = f_.content || f_.message;
    if (!hasTooltip) {
        if (f_.child) layout->addWidget(f_.child);
        return;
    }
    QWidget* content = f_.content;
    if (!content)
        content = CText::body(f_.message.value_or(QString()), {.maxLines = CText::kNoLimit});
    QWidget* child = f_.child ? f_.child : new QWidget;
    f_.child = child;
    ShapedTooltipFields s;
    s.show = flag_;
    s.child = child;
    s.content = content;
    s.position = toShaped(f_.position);
    s.controller = f_.controller;
    // The bubble closed itself: the flag is cleared without a redraw, so the next trigger opens it.
    s.onTapOutside = [this] { flag_ = false; };
    s.onShowChanged = f_.onShowChanged;
    shaped_ = new ShapedTooltip(std::move(s));
    layout->addWidget(shaped_);
    if (f_.triggerMode == CTooltipTriggerMode::tap) {
        shield_ = new Shield(this, child);
        shield_->setGeometry(child->rect());
        shield_->raise();
        child->installEventFilter(this);  // keeps the shield over the whole child
    } else {
        longPress_ = Clock::instance().createTimer(this);
        longPress_->setSingleShot(true);
        connect(longPress_.get(), &ClockTimer::timeout, this, [this] {
            longPressFired_ = true;
            toggleTooltip();
        });
        watchChildTree(child);
    }
}

CTooltip::~CTooltip() = default;

void CTooltip::toggleTooltip() {
    flag_ = true;
    if (shaped_) shaped_->setShow(true);
}

void CTooltip::watchChildTree(QWidget* w) {
    w->installEventFilter(this);
    for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(this);
}

bool CTooltip::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (shield_ && watched == f_.child && t == QEvent::Resize) {
        shield_->setGeometry(f_.child->rect());
        shield_->raise();
        return false;
    }
    if (!longPress_) return false;
    if (t == QEvent::ChildAdded) {
        if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            watchChildTree(w);
        }
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (t == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            pressPos_ = e->globalPosition();
            longPressFired_ = false;
            longPress_->start(std::chrono::milliseconds(kLongPressMs));
        }
    } else if (t == QEvent::MouseMove && longPress_->isActive()) {
        auto* e = static_cast<QMouseEvent*>(event);
        if ((e->globalPosition() - pressPos_).manhattanLength() > kTouchSlop) longPress_->stop();
    } else if (t == QEvent::MouseButtonRelease) {
        longPress_->stop();
        if (longPressFired_) {
            // The long press was the gesture: the child's tap does not follow it.
            longPressFired_ = false;
            return true;
        }
    }
    return false;
}
