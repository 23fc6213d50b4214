#include "common/controls/buttons/c_text_button.h"

#include "common/controls/kit/kit_activity.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CTextButton::CTextButton(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setFocusPolicy(f_.enabled ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(f_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!f_.identifier.isEmpty()) {
        setObjectName(f_.identifier);
        setAccessibleName(f_.identifier);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(f_.padding.value_or(EdgeInsets::symmetric(8, 4)).toMargins());
    row->setSpacing(8);
    row->addStretch(1);
    if (f_.icon) {
        CIconSpec desc = *f_.icon;
        if (!desc.color) desc.color = f_.textColor;
        auto* icon = new CIcon(desc, this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    if (f_.child) {
        f_.child->setParent(this);
        row->addWidget(f_.child, 0, Qt::AlignVCenter);
    } else {
        CTextOptions o;
        o.color = f_.enabled ? f_.textColor : QColor::fromRgba(KitColors::disabledText);
        o.textAlign = f_.textAlign;
        o.fontSize = f_.fontSize;
        o.fontWeight = f_.fontWeight.value_or(500);
        if (f_.style) {
            TextStyle s = *f_.style;
            if (!f_.enabled) s.color = QColor::fromRgba(KitColors::disabledText);
            o.style = s;
        }
        caption_ = CText::body(f_.labelText.value_or(QString()), o, this);
        caption_->setScaleDown(true);
        caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!f_.labelText || f_.labelText->isEmpty()) caption_->hide();
        row->addWidget(caption_, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

CTextButton* CTextButton::add(Callback onTap, AddArgs args) {
    Fields f;
    f.onTap = std::move(onTap);
    f.enabled = args.enabled;
    f.labelText = args.showLabel ? args.labelText.value_or(KitTexts::addNew()) : QString();
    f.textColor = args.textColor.value_or(AppColors::current().secondary);
    f.icon = CIconSpec::glyph(MaterialIcons::add, std::nullopt,
                              args.iconColor.value_or(AppColors::current().secondary));
    f.padding = args.padding.value_or(EdgeInsets::zero());
    f.fontSize = 16;
    return new CTextButton(std::move(f));
}

CTextButton* CTextButton::viewAll(Callback onTap) {
    Fields f;
    f.onTap = std::move(onTap);
    f.labelText = KitTexts::viewAll();
    f.textColor = AppColors::current().secondary;
    f.fontWeight = 400;
    return new CTextButton(std::move(f));
}

CTextButton* CTextButton::delete_(Callback onTap, DeleteArgs args) {
    Fields f;
    f.onTap = std::move(onTap);
    f.labelText = KitTexts::delete_();
    f.textColor = args.color.value_or(QColor::fromRgba(KitColors::errorRed));
    f.fontWeight = 400;
    f.padding = EdgeInsets::zero();
    return new CTextButton(std::move(f));
}

CTextButton* CTextButton::edit(Callback onTap) {
    Fields f;
    f.onTap = std::move(onTap);
    f.labelText = KitTexts::edit();
    f.textColor = AppColors::current().secondary;
    f.icon = CIconSpec::glyph(MaterialIcons::edit, std::nullopt, AppColors::current().secondary);
    f.padding = EdgeInsets::zero();
    return new CTextButton(std::move(f));
}

void CTextButton::tap() {
    if (!f_.enabled) return;
    KitActivity::track(ActivityType::tap, QStringLiteral("CTextButton ") +
                                              f_.labelText.value_or(QStringLiteral("null")));
    if (f_.onTap) {
        const Callback action = f_.onTap;
        action();
    }
}

QSize CTextButton::sizeHint() const {
    return layout()->sizeHint();
}

QSize CTextButton::minimumSizeHint() const {
    const QMargins m = layout()->contentsMargins();
    return QSize(m.left() + m.right(), sizeHint().height());
}

void CTextButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = f_.shape.value_or(CBorderRadius::circular(4)).path(QRectF(rect()));
    if (f_.backgroundColor) p.fillPath(shape, *f_.backgroundColor);
    if (pressed_ && f_.enabled) {
        QColor ink = f_.textColor;
        ink.setAlphaF(0.1);
        p.fillPath(shape, ink);
    }
}

void CTextButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !f_.enabled) {
        event->ignore();
        return;
    }
    pressed_ = true;
    update();
}

void CTextButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    update();
    if (rect().contains(event->position().toPoint())) tap();
}

void CTextButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}
