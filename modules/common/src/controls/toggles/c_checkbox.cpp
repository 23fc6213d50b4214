#include "common/controls/toggles/c_checkbox.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
QString checkboxStateText(std::optional<bool> v) {
    if (!v) return QStringLiteral("null");
    return *v ? QStringLiteral("true") : QStringLiteral("false");
}
}  // namespace

// ---- CCheckbox -------------------------------------------------------------------------------

CCheckbox::CCheckbox(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents, f_.displayOnly);
    setFocusPolicy(f_.displayOnly || !f_.enabled ? Qt::NoFocus : Qt::StrongFocus);
}

void CCheckbox::setValue(std::optional<bool> value) {
    f_.value = value;
    update();
}

void CCheckbox::setEnabled(bool enabled) {
    f_.enabled = enabled;
    update();
}

std::optional<bool> CCheckbox::nextValue() const {
    if (!f_.value) return false;
    if (!*f_.value) return true;
    return f_.tristate ? std::nullopt : std::optional<bool>(false);
}

void CCheckbox::tap() {
    if (!f_.enabled || f_.displayOnly) return;
    const std::optional<bool> next = nextValue();
    KitActivity::track(ActivityType::toggle, QStringLiteral("CCheckbox"), checkboxStateText(next));
    if (f_.onChanged) {
        const auto report = f_.onChanged;
        report(next.value_or(false));
    }
}

QSize CCheckbox::sizeHint() const {
    return QSize(int(f_.size), int(f_.size));
}

void CCheckbox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(width(), height());
    const QRectF area((width() - s) / 2, (height() - s) / 2, s, s);
    if (isSkeletonLoading(this)) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(KitColors::skeletonBone));
        p.drawEllipse(area);
        return;
    }
    if (!f_.enabled) p.setOpacity(0.38);
    const QRectF box = area.adjusted(s * 0.1 + 1, s * 0.1 + 1, -s * 0.1 - 1, -s * 0.1 - 1);
    const bool filled = !f_.value.has_value() || *f_.value;
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::current().primary);
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), 2, 2);
        p.setPen(QPen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (f_.value.has_value()) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.76);
            tick.lineTo(box.left() + box.width() * 0.84, box.top() + box.height() * 0.28);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        } else {
            p.drawLine(QPointF(box.left() + box.width() * 0.22, box.center().y()),
                       QPointF(box.right() - box.width() * 0.22, box.center().y()));
        }
    } else {
        p.setPen(QPen(QColor::fromRgba(0xFF757575), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 2, 2);
    }
}

void CCheckbox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void CCheckbox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- CCheckboxListTile -----------------------------------------------------------------------

CCheckboxListTile::CCheckboxListTile(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(f_.padding.value_or(EdgeInsets::zero()).toMargins());
    row->setSpacing(0);
    box_ = new CCheckbox({.value = f_.value,
                          .tristate = false,
                          .enabled = f_.enabled,
                          .displayOnly = true,
                          .size = 20});

    QWidget* title = nullptr;
    if (f_.title) {
        title_ = CText::body(*f_.title, {.color = f_.titleColor, .maxLines = 2});
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        title = title_;
    } else if (f_.titleWidget) {
        title = f_.titleWidget;
    }
    QWidget* titleBox = nullptr;
    if (title) {
        titleBox = new QWidget;
        titleBox->setAttribute(Qt::WA_TransparentForMouseEvents, title == title_);
        auto* l = new QHBoxLayout(titleBox);
        l->setContentsMargins(f_.titlePadding.value_or(EdgeInsets::symmetric(0, 12)).toMargins());
        l->addWidget(title);
        titleBox->setSizePolicy(f_.expandTitle ? QSizePolicy::Expanding : QSizePolicy::Maximum,
                                QSizePolicy::Preferred);
    }
    auto addBox = [&] { row->addWidget(box_, 0, Qt::AlignVCenter); };
    auto addTitle = [&] {
        if (titleBox) row->addWidget(titleBox, f_.expandTitle ? 1 : 0);
    };
    if (f_.checkboxAtEnd) {
        addTitle();
        row->addSpacing(int(f_.spacing));
        addBox();
    } else {
        addBox();
        row->addSpacing(int(f_.spacing));
        addTitle();
    }
    if (!f_.expandTitle) row->addStretch(0);
    setSizePolicy(f_.expandTitle ? QSizePolicy::Expanding : QSizePolicy::Maximum,
                  QSizePolicy::Preferred);
    setCursor(f_.enabled && !f_.displayOnly ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CCheckboxListTile::setValue(bool value) {
    f_.value = value;
    box_->setValue(value);
}

void CCheckboxListTile::tap() {
    if (!f_.enabled || f_.displayOnly) return;
    const bool requested = !f_.value;
    KitActivity::track(
        ActivityType::toggle,
        QStringLiteral("CCheckboxListTile ") + f_.title.value_or(QStringLiteral("null")),
        requested ? QStringLiteral("true") : QStringLiteral("false"));
    if (f_.onChanged) {
        const auto report = f_.onChanged;
        report(requested);
    }
}

void CCheckboxListTile::mousePressEvent(QMouseEvent* event) {
    // Accepted even when read-only: the row swallows taps.
    pressed_ = event->button() == Qt::LeftButton;
    update();
}

void CCheckboxListTile::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    update();
    if (wasPressed && rect().contains(event->position().toPoint())) tap();
}

void CCheckboxListTile::paintEvent(QPaintEvent*) {
    if (!pressed_ || !f_.enabled || f_.displayOnly) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 12));
}
