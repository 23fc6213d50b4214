#include "common/controls/buttons/c_button.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
QColor buttonFaded(QColor c) {
    c.setAlphaF(c.alphaF() * 0.6);
    return c;
}

CButton* buttonPrimaryForm(CButton::Callback onTap, const QString& label, bool enabled,
                           std::optional<QColor> background = std::nullopt) {
    CButton::Fields f;
    f.onTap = enabled ? std::move(onTap) : CButton::Callback{};
    f.label = label;
    f.backgroundColor = background.value_or(AppColors::current().primary);
    f.labelColor = Qt::white;
    return new CButton(std::move(f));
}
}  // namespace

CButton::CButton(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    layout_ = new QHBoxLayout(this);
    layout_->setSpacing(0);
    if (f_.child) f_.child->setParent(this);
    rebuildContent();
}

CButton::~CButton() = default;

CButton* CButton::custom(Callback onTap, CButtonArgs args) {
    Fields f;
    f.onTap = args.enabled ? std::move(onTap) : Callback{};
    f.label = args.label;
    f.backgroundColor = args.backgroundColor.value_or(AppColors::current().primary);
    f.labelColor = args.labelColor.value_or(readableTextColor(f.backgroundColor));
    f.labelSize = args.labelSize;
    f.labelWeight = args.labelWeight;
    f.borderRadius = args.borderRadius.value_or(CBorderRadius::circular(10));
    f.padding = args.padding;
    f.shrink = args.shrink;
    f.isLoading = args.isLoading;
    f.child = args.child;
    f.borderColor = args.borderColor;
    return new CButton(std::move(f));
}

CButton* CButton::agree(Callback onTap) {
    return buttonPrimaryForm(std::move(onTap), KitTexts::agree(), true);
}

CButton* CButton::neutral(const QString& label, Callback onTap, NeutralArgs args) {
    Fields f;
    f.onTap = args.enabled ? std::move(onTap) : Callback{};
    f.label = label;
    f.backgroundColor = QColor::fromRgba(KitColors::neutralFill);
    f.labelColor = QColor::fromRgba(KitColors::neutralLabel);
    f.labelWeight = 500;
    f.popOnTap = args.popOnTap;
    f.shrink = args.shrink;
    return new CButton(std::move(f));
}

CButton* CButton::close(CloseArgs args) {
    const bool pop = !args.onTap;
    return neutral(args.label.value_or(KitTexts::close()), std::move(args.onTap),
                   {.enabled = args.enabled, .popOnTap = pop, .shrink = false});
}

CButton* CButton::cancel(CancelArgs args) {
    const bool pop = !args.onTap;
    return neutral(args.cancelLabel.value_or(KitTexts::cancel2()), std::move(args.onTap),
                   {.enabled = args.enabled, .popOnTap = pop, .shrink = args.shrink});
}

CButton* CButton::resume(Callback onTap, ResumeArgs args) {
    Fields f;
    f.onTap = std::move(onTap);
    f.label = KitTexts::resume();
    f.backgroundColor = args.backgroundColor.value_or(AppColors::current().primary);
    f.labelColor = args.labelColor.value_or(QColor(Qt::white));
    return new CButton(std::move(f));
}

CButton* CButton::save(Callback onTap, EnabledArgs args) {
    return buttonPrimaryForm(std::move(onTap), KitTexts::save(), args.enabled);
}

CButton* CButton::update(Callback onTap, UpdateArgs args) {
    return buttonPrimaryForm(std::move(onTap), KitTexts::update(), args.enabled, args.color);
}

CButton* CButton::confirm(Callback onTap, ConfirmArgs args) {
    CButton* b = buttonPrimaryForm(std::move(onTap), KitTexts::confirm(), args.enabled,
                                   args.backgroundColor);
    b->setLoading(args.isLoading);
    return b;
}

CButton* CButton::complete(const QColor& backgroundColor, bool enabled, const QColor& labelColor,
                           Callback onTap) {
    Fields f;
    f.onTap = enabled ? std::move(onTap) : Callback{};
    f.label = KitTexts::complete();
    f.backgroundColor = backgroundColor;
    f.labelColor = labelColor;
    return new CButton(std::move(f));
}

CButton* CButton::destructive(Callback onTap, DestructiveArgs args) {
    Fields f;
    f.onTap = std::move(onTap);
    f.label = args.label;
    f.backgroundColor = QColor::fromRgba(KitColors::errorRed);
    f.labelColor = Qt::white;
    return new CButton(std::move(f));
}

CButton* CButton::apply(Callback onTap, ApplyArgs args) {
    CButton* b = buttonPrimaryForm(std::move(onTap), KitTexts::apply(), args.enabled);
    b->f_.shrink = args.shrink;
    b->rebuildContent();
    return b;
}

CButton* CButton::done(Callback onTap, EnabledArgs args) {
    return buttonPrimaryForm(std::move(onTap), KitTexts::done(), args.enabled);
}

CButton* CButton::pay(Callback onTap, EnabledArgs args) {
    return buttonPrimaryForm(std::move(onTap), KitTexts::pay(), args.enabled);
}

bool CButton::reacts() const {
    return !f_.isLoading && (f_.onTap || f_.popOnTap);
}

void CButton::setLoading(bool isLoading) {
    if (f_.isLoading == isLoading) return;
    f_.isLoading = isLoading;
    rebuildContent();
}

void CButton::setOnTap(Callback onTap) {
    f_.onTap = std::move(onTap);
    rebuildContent();
}

void CButton::setLabel(const QString& label) {
    f_.label = label;
    rebuildContent();
}

EdgeInsets CButton::effectivePadding() const {
    return f_.padding.value_or(EdgeInsets::only(16, 8, 16, 8));
}

double CButton::captionWidth() const {
    // As the application measures texts: one line at its fixed text scale.
    TextStyle s;
    s.fontSize = f_.labelSize;
    s.fontWeight = f_.labelWeight;
    return std::ceil(QFontMetricsF(s.font(CTextScaler::kFactor))
                         .horizontalAdvance(f_.label.value_or(QString())));
}

void CButton::rebuildContent() {
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    layout_->setContentsMargins(effectivePadding().toMargins());
    setSizePolicy(f_.shrink ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(reacts() ? Qt::PointingHandCursor : Qt::ArrowCursor);

    if (!caption_) {
        caption_ = new CText(QString(), CTextStyle::body(), {.textAlign = TextAlign::center}, this);
        caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    TextStyle captionStyle = CTextStyle::body();
    captionStyle.fontSize = f_.labelSize;
    captionStyle.fontWeight = f_.labelWeight;
    captionStyle.color = f_.onTap ? f_.labelColor : buttonFaded(f_.labelColor);
    caption_->setStyle(captionStyle);
    caption_->setText(f_.label.value_or(QString()));
    caption_->setScaleDown(!f_.shrink);
    caption_->setSizePolicy(f_.shrink ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                            QSizePolicy::Preferred);

    if (!loaderBox_) {
        loaderBox_ = new QWidget(this);
        loaderBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* l = new QHBoxLayout(loaderBox_);
        l->setContentsMargins(0, 0, 0, 0);
        loader_ = new CThreeBounce(16, QColor::fromRgba(KitColors::spinnerOrange));
        l->addWidget(loader_, 0, Qt::AlignCenter);
    }

    caption_->hide();
    loaderBox_->hide();
    if (f_.child) f_.child->hide();

    if (f_.isLoading) {
        if (f_.shrink) {
            // Keeps the width the caption would take, the loader shrunk to fit it.
            const int w = int(captionWidth());
            loaderBox_->setFixedSize(w, 16);
            loader_->setFixedSize(std::min(32, w), w >= 32 ? 16 : w / 2);
        } else {
            loaderBox_->setMinimumSize(0, 0);
            loaderBox_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            loaderBox_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            loader_->setFixedSize(32, 16);
        }
        layout_->addWidget(loaderBox_, 1, Qt::AlignCenter);
        loaderBox_->show();
    } else if (f_.child) {
        layout_->addWidget(f_.child, 1, Qt::AlignCenter);
        f_.child->show();
    } else {
        layout_->addWidget(caption_, 1);
        caption_->show();
    }
    updateGeometry();
    QWidget::update();
}

QSize CButton::sizeHint() const {
    const QSize content = layout_->sizeHint();
    if (f_.shrink) return content;
    return QSize(content.width(), std::max(48, content.height()));
}

QSize CButton::minimumSizeHint() const {
    if (f_.shrink) return sizeHint();
    return QSize(effectivePadding().toMargins().left() + effectivePadding().toMargins().right(),
                 sizeHint().height());
}

void CButton::tap() {
    if (!reacts()) return;
    KitActivity::track(ActivityType::tap,
                       QStringLiteral("CButton ") + f_.label.value_or(QStringLiteral("null")));
    if (f_.onTap) {
        const Callback action = f_.onTap;  // the action may replace or drop this button
        action();
    } else if (Navigator* nav = Navigator::maybeOf(this)) {
        nav->pop();
    }
}

void CButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = f_.borderRadius.path(box);
    if (isSkeletonLoading(this)) {
        p.fillPath(shape, QColor::fromRgba(KitColors::skeletonBone));
        return;
    }
    const bool enabled = f_.onTap || f_.popOnTap;
    p.fillPath(shape, enabled ? f_.backgroundColor : buttonFaded(f_.backgroundColor));
    if (enabled && !f_.isLoading && (pressed_ || hovered_)) {
        QColor overlay = f_.labelColor;
        overlay.setAlphaF(pressed_ ? 0.12 : 0.06);
        p.fillPath(shape, overlay);
    }
    if (f_.borderColor) {
        p.setPen(QPen(f_.onTap ? *f_.borderColor : buttonFaded(*f_.borderColor), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    if (showsFocus()) {
        // The label colour contrasts with the fill on every kind of button: a light wash of it
        // and a ring of it 2 wide just inside the edge.
        QColor wash = f_.labelColor;
        wash.setAlphaF(0.12);
        p.fillPath(shape, wash);
        p.setPen(QPen(f_.labelColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(f_.borderRadius.path(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5)));
    }
}

bool CButton::showsFocus() const {
    return keyboardFocus_ && hasFocus();
}

void CButton::focusInEvent(QFocusEvent* event) {
    // The window giving the focus back (or handing it out when it opens) says nothing of how the
    // user moves: the mark stays as it was.
    switch (event->reason()) {
        case Qt::MouseFocusReason:
            keyboardFocus_ = false;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            break;
        default:
            keyboardFocus_ = true;
            break;
    }
    QWidget::focusInEvent(event);
    QWidget::update();
}

void CButton::focusOutEvent(QFocusEvent* event) {
    // Leaving for another window keeps the mark for when the window comes back.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        keyboardFocus_ = false;
    }
    QWidget::focusOutEvent(event);
    QWidget::update();
}

void CButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !reacts()) {
        event->ignore();
        return;
    }
    pressed_ = true;
    QWidget::update();
}

void CButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    QWidget::update();
    if (rect().contains(event->position().toPoint())) tap();
}

void CButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    QWidget::update();
}

void CButton::leaveEvent(QEvent*) {
    hovered_ = false;
    pressed_ = false;
    QWidget::update();
}
