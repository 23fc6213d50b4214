#include "common/controls/toggles/c_switch.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_timings.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

CSwitch::CSwitch(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    offset_ = f_.value ? 16 : 0;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents, f_.displayOnly);
    setFocusPolicy(f_.displayOnly ? Qt::NoFocus : Qt::StrongFocus);
    setCursor(f_.enabled && !f_.displayOnly ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool CSwitch::isAnimating() const {
    return anim_ && anim_->state() == QAbstractAnimation::Running;
}

void CSwitch::setValue(bool value) {
    if (f_.value == value && !isAnimating() && offset_ == (value ? 16 : 0)) return;
    f_.value = value;
    const double target = value ? 16 : 0;
    const auto duration = KitTimings::current().switchToggle;
    if (anim_) anim_->stop();
    if (duration.count() <= 0) {
        offset_ = target;
        update();
        return;
    }
    if (!anim_) {
        anim_ = new QVariantAnimation(this);
        anim_->setEasingCurve(QEasingCurve::InOutCubic);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            offset_ = v.toDouble();
            update();
        });
    }
    // From where the knob is, in the share of the full travel that is left.
    anim_->setStartValue(offset_);
    anim_->setEndValue(target);
    anim_->setDuration(int(std::lround(duration.count() * std::abs(target - offset_) / 16.0)));
    anim_->start();
}

void CSwitch::setEnabled(bool enabled) {
    f_.enabled = enabled;
    setCursor(f_.enabled && !f_.displayOnly ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void CSwitch::tap() {
    if (!f_.enabled || f_.displayOnly) return;
    const bool requested = !f_.value;
    KitActivity::track(ActivityType::toggle, QStringLiteral("CSwitch"),
                       requested ? QStringLiteral("true") : QStringLiteral("false"));
    if (f_.onChanged) {
        const auto report = f_.onChanged;
        report(requested);
    }
}

void CSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isSkeletonLoading(this)) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(KitColors::skeletonBone));
        p.drawRoundedRect(QRectF(3, 0, 30, 20), 10, 10);
        return;
    }
    if (!f_.enabled) p.setOpacity(0.5);
    const QRectF track(2.5, 2.5, 31, 15);
    p.setPen(QPen(f_.trackBorderColor, 1));
    p.setBrush(f_.trackColor);
    p.drawRoundedRect(track, 7.5, 7.5);

    const bool on = showsOn();
    const QRectF knob(offset_, 0, 20, 20);
    p.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 12));
        p.drawEllipse(knob.adjusted(-i * 0.4, -i * 0.2 + 0.6, i * 0.4, i * 0.4 + 0.6));
    }
    p.setBrush(on ? f_.activeColor.value_or(AppColors::current().primary) : QColor(Qt::white));
    p.drawEllipse(knob);
    const QRectF iconBox = knob.adjusted(4, 4, -4, -4);
    const CIconSpec icon =
        on ? CIconSpec::svg(QStringLiteral("assets/svg/check_rounded.svg"), 12, 12, Qt::white)
           : CIconSpec::svg(QStringLiteral("assets/svg/cancel.svg"), 12, 12,
                            QColor::fromRgba(0xFF9E9E9E));
    icon.paint(&p, iconBox);
}

void CSwitch::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) event->ignore();
}

void CSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void CSwitch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}
