#include "common/controls/toggles/c_radio.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/layout/c_divider.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// ---- CRadioButton ----------------------------------------------------------------------------

CRadioButton::CRadioButton(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents, look_.ignoring);
    setFocusPolicy(look_.ignoring || !look_.enabled ? Qt::NoFocus : Qt::StrongFocus);
}

void CRadioButton::setSelected(bool selected) {
    selected_ = selected;
    update();
}

void CRadioButton::tap() {
    // Choosing the chosen button reports nothing; a disabled button cannot be chosen.
    if (!look_.enabled || look_.ignoring || selected_) return;
    chosen();
}

QSize CRadioButton::sizeHint() const {
    const int w = int(look_.size.value_or(40));
    // The toolkit's 40-pixel target with the kit's densities: (0, −1.75) or (−4, −4).
    const int h = look_.compact ? 24 : 33;
    return QSize(w, std::max(h, w));
}

void CRadioButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = look_.size.value_or(20);
    const QPointF c = QRectF(rect()).center();
    if (isSkeletonLoading(this)) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(KitColors::skeletonBone));
        p.drawEllipse(c, d / 2, d / 2);
        return;
    }
    if (!look_.enabled) p.setOpacity(0.38);
    const double ring = std::min(d, 20.0) / 2 - 1;
    const QColor color = selected_ ? AppColors::current().primary : QColor::fromRgba(0xFF757575);
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, ring, ring);
    if (selected_) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(c, ring / 2, ring / 2);
    }
}

void CRadioButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void CRadioButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- CRadioListTileBase ----------------------------------------------------------------------

CRadioListTileBase::CRadioListTileBase(const Look& look, QWidget* parent)
    : QWidget(parent), look_(look) {
    setCursor(look_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CRadioListTileBase::assemble(QWidget* radio, const std::optional<QString>& titleText,
                                  QWidget* titleWidget) {
    radio_ = radio;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    Qt::Alignment cross = Qt::AlignVCenter;
    if (look_.crossAxisAlignment == CrossAxisAlignment::start) cross = Qt::AlignTop;
    if (look_.crossAxisAlignment == CrossAxisAlignment::end) cross = Qt::AlignBottom;

    auto* radioBox = new QWidget;
    radioBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rl = new QHBoxLayout(radioBox);
    rl->setContentsMargins(look_.radioPadding.value_or(EdgeInsets::zero()).toMargins());
    rl->addWidget(radio);
    row->addWidget(radioBox, 0, cross);
    row->addSpacing(int(look_.spacing));

    QWidget* title = nullptr;
    if (titleText) {
        titleText_ = CText::body(*titleText, {.maxLines = 2});
        titleText_->setAttribute(Qt::WA_TransparentForMouseEvents);
        title = titleText_;
    } else if (titleWidget) {
        title = titleWidget;
    }
    if (title) {
        auto* titleBox = new QWidget;
        titleBox->setAttribute(Qt::WA_TransparentForMouseEvents, title == titleText_);
        auto* tl = new QHBoxLayout(titleBox);
        tl->setContentsMargins(
            look_.titlePadding.value_or(EdgeInsets::symmetric(0, 10)).toMargins());
        tl->addWidget(title);
        titleBox->setSizePolicy(look_.expandTitle ? QSizePolicy::Expanding : QSizePolicy::Maximum,
                                QSizePolicy::Preferred);
        row->addWidget(titleBox, look_.expandTitle ? 1 : 0, cross);
    }
    if (look_.trailing) row->addWidget(look_.trailing, 0, cross);
    if (!look_.expandTitle) row->addStretch(1);
    column->addLayout(row);
    if (look_.showDivider) {
        const double indent = look_.radioPadding ? look_.radioPadding->left : 0;
        column->addWidget(new CDivider({.height = 1,
                                        .color = QColor::fromRgba(0xFFEBEBEB),
                                        .indent = indent,
                                        .endIndent = indent,
                                        .thickness = 1}));
    }
}

void CRadioListTileBase::tap() {
    // Also when the row is already chosen: the owner hears the choice again.
    if (!look_.enabled) return;
    tapped();
}

void CRadioListTileBase::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    update();
}

void CRadioListTileBase::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    update();
    if (wasPressed && rect().contains(event->position().toPoint())) tap();
}

void CRadioListTileBase::paintEvent(QPaintEvent*) {
    if (!pressed_ || !look_.enabled) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 12));
}
