#include "common/controls/feedback/c_loading.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/kit_timings.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

// ---- CThreeBounce ----------------------------------------------------------------------------

CThreeBounce::CThreeBounce(double size, QColor color, QWidget* parent)
    : QWidget(parent), size_(size), color_(color) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double CThreeBounce::dotScale(int i, double t) {
    const double delay = 0.2 * i;
    return (std::sin((t - delay) * 2 * std::numbers::pi) + 1) / 2;
}

QSize CThreeBounce::sizeHint() const {
    return QSize(int(std::ceil(size_ * 2)), int(std::ceil(size_)));
}

void CThreeBounce::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    // The dots keep the loader's proportions when its box is resized to fit.
    const double s = std::min(width() / 2.0, double(height()));
    const double dot = s / 2;
    const double x0 = (width() - 2 * s) / 2;
    const double gap = (2 * s - 3 * dot) / 4;
    for (int i = 0; i < 3; ++i) {
        const double d = dot * dotScale(i, phase_);
        const QPointF c(x0 + gap * (i + 1) + dot * i + dot / 2, height() / 2.0);
        p.drawEllipse(c, d / 2, d / 2);
    }
}

void CThreeBounce::showEvent(QShowEvent*) {
    const auto cycle = KitTimings::current().loaderCycle;
    if (cycle.count() <= 0) return;
    if (!anim_) {
        anim_ = new QVariantAnimation(this);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        anim_->setLoopCount(-1);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            phase_ = v.toDouble();
            update();
        });
    }
    anim_->setDuration(int(cycle.count()));
    anim_->start();
}

void CThreeBounce::hideEvent(QHideEvent*) {
    if (anim_) anim_->stop();
}

// ---- CLoading --------------------------------------------------------------------------------

CLoading::CLoading(CLoadingType type, QWidget* parent) : QWidget(parent), type_(type) {}

CLoading::CLoading(const QString& message, QWidget* parent)
    : QWidget(parent), type_(CLoadingType::standard), message_(message) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    col->addWidget(new CThreeBounce(20), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        auto* text = CText::body(message, {.textAlign = TextAlign::center});
        auto* box = new QWidget;
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(8, 8, 8, 8);
        l->addWidget(text);
        col->addWidget(box, 0, Qt::AlignHCenter);
    }
    col->addStretch(1);
}

CLoading* CLoading::more(bool vertical, QWidget* parent) {
    auto* w = new CLoading(CLoadingType::more, parent);
    w->vertical_ = vertical;
    if (vertical) {
        w->setFixedWidth(56);
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    } else {
        w->setFixedHeight(56);
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* dots = new CThreeBounce(16);
    dots->setFixedSize(32, 32);
    l->addWidget(dots, 0, Qt::AlignCenter);
    return w;
}

CLoading* CLoading::skeleton(QWidget* child, bool isLoading, QWidget* parent) {
    auto* w = new CLoading(CLoadingType::skeleton, parent);
    w->child_ = child;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
    w->setLoading(isLoading);
    return w;
}

void CLoading::setLoading(bool isLoading) {
    isLoading_ = isLoading;
    if (type_ != CLoadingType::skeleton) return;
    // While the placeholders show, the content takes no taps or drags.
    if (child_) child_->setAttribute(Qt::WA_TransparentForMouseEvents, isLoading);
    update();
    for (QWidget* w : findChildren<QWidget*>()) w->update();
}

bool isSkeletonLoading(const QWidget* widget) {
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* loading = dynamic_cast<const CLoading*>(w)) {
            return loading->type() == CLoadingType::skeleton && loading->isLoading();
        }
    }
    return false;
}

// ---- CError ----------------------------------------------------------------------------------

CError::CError(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), message_(message), onRetry_(std::move(onRetry)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->setSpacing(0);
    outer->addStretch(1);
    outer->addWidget(
        new CIcon(CIconSpec::glyph(MaterialIcons::error_outline, 48, QColor::fromRgba(0xFFFF9800))),
        0, Qt::AlignHCenter);
    outer->addSpacing(16);
    outer->addWidget(CText::body(
        message,
        {.textAlign = TextAlign::center, .maxLines = 3, .overflow = TextOverflow::ellipsis}));
    if (onRetry_) {
        outer->addSpacing(16);
        auto* retry = CButton::custom(onRetry_, {.label = KitTexts::retry()});
        retry->setFixedWidth(150);
        outer->addWidget(retry, 0, Qt::AlignHCenter);
    }
    outer->addStretch(1);
}
