#include "common/controls/menus/c_menu_item.h"

#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_timings.h"

#include <QCoro/QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <cmath>

std::optional<CIconSpec> menuIconFromVariant(const QVariant& icon) {
    if (!icon.isValid()) return std::nullopt;
    if (icon.canConvert<CIconSpec>() && icon.metaType() == QMetaType::fromType<CIconSpec>()) {
        return icon.value<CIconSpec>();
    }
    if (icon.typeId() == QMetaType::QString) {
        const QString s = icon.toString();
        if (s.isEmpty()) return std::nullopt;
        return CIconSpec::svg(s, 18, 18);
    }
    bool ok = false;
    const uint code = icon.toUInt(&ok);
    if (ok && code > 0) return CIconSpec::glyph(char32_t(code), 18);
    return std::nullopt;
}

// ---- entry -----------------------------------------------------------------------------------

CPopupMenuEntry::CPopupMenuEntry(const std::optional<QString>& text, CMenuItemPopupArgs args,
                                 QWidget* parent)
    : QWidget(parent), text_(text), args_(std::move(args)) {
    setFixedHeight(48);
    if (args_.enabled) setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    if (args_.icon) {
        auto* box = new QWidget;
        box->setFixedWidth(18);
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(new CIcon(*args_.icon), 0, Qt::AlignCenter);
        row->addWidget(box);
    }
    if (text_) {
        textView_ = CText::body(*text_, {.maxLines = 2, .overflow = TextOverflow::ellipsis});
        textView_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(textView_, 1);
    } else {
        row->addStretch(1);
    }
    if (args_.isSelected) {
        check_ = new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/check_rounded.svg"), 20,
                                          std::nullopt, AppColors::current().primary));
        row->addWidget(check_);
    }
    if (!args_.enabled) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.7);
        setGraphicsEffect(fade);
    }
}

QSize CPopupMenuEntry::sizeHint() const {
    return {std::max(112, layout()->sizeHint().width()), 48};
}

void CPopupMenuEntry::choose() {
    if (!args_.enabled) return;
    if (args_.onTap) args_.onTap();
    if (Route* route = Route::of(this); route && route->navigator()) {
        route->navigator()->removeRoute(route, args_.value);
    }
}

void CPopupMenuEntry::paintEvent(QPaintEvent*) {
    if (!args_.enabled || !(pressed_ || hovered_)) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, pressed_ ? 0x1F : 0x0A));
}

void CPopupMenuEntry::mousePressEvent(QMouseEvent* e) {
    pressed_ = args_.enabled && e->button() == Qt::LeftButton;
    update();
}

void CPopupMenuEntry::mouseReleaseEvent(QMouseEvent* e) {
    const bool tap = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    update();
    if (tap) choose();
}

void CPopupMenuEntry::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void CPopupMenuEntry::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

CPopupMenuDivider::CPopupMenuDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(16);
}

void CPopupMenuDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRectF(0, height() / 2.0 - 0.5, width(), 1),
               QColor::fromRgba(KitColors::dividerGrey));
}

CPopupMenuEntry* CMenuItem::popup(const std::optional<QString>& text, CMenuItemPopupArgs args) {
    return new CPopupMenuEntry(text, std::move(args));
}

CDropdownMenuEntry* CMenuItem::dropdown(bool expanded, const QString& text,
                                        CDropdownMenuEntryArgs args) {
    return cMenuItemDropdown(expanded, text, std::move(args));
}

// ---- menu ------------------------------------------------------------------------------------

CPopupMenu::CPopupMenu(const std::vector<QWidget*>& entries, CPopupMenuOptions options,
                       QWidget* parent)
    : QWidget(parent), options_(options) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 8, 0, 8);
    col->setSpacing(0);
    for (QWidget* e : entries) col->addWidget(e);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

std::vector<CPopupMenuEntry*> CPopupMenu::entries() const {
    std::vector<CPopupMenuEntry*> out;
    for (int i = 0; i < layout()->count(); ++i) {
        if (auto* e = qobject_cast<CPopupMenuEntry*>(layout()->itemAt(i)->widget())) {
            out.push_back(e);
        }
    }
    return out;
}

QSize CPopupMenu::sizeHint() const {
    const QSize hint = layout()->sizeHint();
    // Menus come in steps of 56, from 112 to 280.
    const int w = std::clamp(int(std::ceil(hint.width() / 56.0)) * 56, 112, 280);
    return {w, hint.height()};
}

void CPopupMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, options_.borderRadius, options_.borderRadius);
    p.setPen(QPen(QColor(0, 0, 0, 0x24), 1));
    p.setBrush(options_.color);
    p.drawPath(path);
}

void CPopupMenu::showEvent(QShowEvent*) {
    const auto length = KitTimings::current().popupMenu;
    if (length.count() <= 0) return;
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    auto* anim = new QPropertyAnimation(fade, "opacity", this);
    anim->setDuration(int(length.count()));
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    connect(anim, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<QVariant> CPopupMenu::show(QWidget* anchor, const std::vector<QWidget*>& entries,
                                       CPopupMenuOptions options) {
    Navigator* nav = Navigator::maybeOf(anchor);
    if (!nav) {
        WindowHost* host = WindowHost::resolve(anchor);
        nav = host ? host->navigator() : nullptr;
    }
    auto* menu = new CPopupMenu(entries, options);
    if (!nav) {
        delete menu;
        co_return QVariant();
    }
    PopupRouteOptions o;
    if (anchor)
        o.anchor = QRect(nav->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0))), anchor->size());
    co_return co_await nav->showPopup(menu, o);
}
