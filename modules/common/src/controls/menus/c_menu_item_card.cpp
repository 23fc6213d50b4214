#include "common/controls/menus/c_menu_item_card.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_texts.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/text_style.h"
#include "decoration/rounded_box.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
constexpr double kCardTop = 10;  // space above the content
constexpr double kCardBadge = 20;
constexpr double kCardBadgeOut = 6;  // the badge stands this far outside the tile
constexpr double kCardLabelArea = 46;
}  // namespace

CMenuItemCard::CMenuItemCard(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

CMenuItemCard* CMenuItemCard::save(bool active, std::function<void()> onTap, double width) {
    return new CMenuItemCard({.onTap = std::move(onTap),
                              .width = width,
                              .type = CMenuItemCardType::save,
                              .active = active});
}

CMenuItemCard* CMenuItemCard::none(std::function<void()> onTap, double width) {
    return new CMenuItemCard({.onTap = std::move(onTap),
                              .width = width,
                              .type = CMenuItemCardType::none,
                              .active = true});
}

// The tile's box lies kCardBadgeOut inside the widget on the top and right, so that the badge
// can stand outside it.
QRectF CMenuItemCard::squareRect() const {
    return QRectF(kCardBadgeOut + (f_.width - 45) / 2, kCardBadgeOut + kCardTop + 5, 45, 45);
}

QRectF CMenuItemCard::buttonRect() const {
    return QRectF(kCardBadgeOut, kCardBadgeOut + kCardTop, f_.width, 44);
}

QRectF CMenuItemCard::badgeRect() const {
    const double right = kCardBadgeOut + f_.width + kCardBadgeOut;
    return QRectF(right - kCardBadge, 0, kCardBadge, kCardBadge);
}

std::pair<QRectF, QRectF> CMenuItemCard::placeholderBars() const {
    const double top = squareRect().bottom() + 10;
    const double gap = (kCardLabelArea - 30) / 3;
    const double x = kCardBadgeOut;
    return {QRectF(x + f_.width * 0.2, top + gap, f_.width * 0.6, 15),
            QRectF(x + f_.width * 0.1, top + 2 * gap + 15, f_.width * 0.8, 15)};
}

QString CMenuItemCard::badgeAsset() const {
    if (!f_.editing || f_.type != CMenuItemCardType::normal) return {};
    if (f_.removable) return QStringLiteral("assets/svg/close_circle.svg");
    if (f_.selected) return QStringLiteral("assets/svg/tick_circle.svg");
    return QStringLiteral("assets/svg/add_circle.svg");
}

QSize CMenuItemCard::sizeHint() const {
    if (f_.type == CMenuItemCardType::save) {
        return QSize(int(std::ceil(f_.width + 2 * kCardBadgeOut)),
                     int(std::ceil(buttonRect().bottom())));
    }
    return QSize(int(std::ceil(f_.width + 2 * kCardBadgeOut)),
                 int(std::ceil(squareRect().bottom() + 10 + kCardLabelArea)));
}

void CMenuItemCard::tapAt(const QPointF& pos) {
    if (f_.type == CMenuItemCardType::save && !buttonRect().contains(pos)) return;
    if (f_.onTap) {
        const auto cb = f_.onTap;
        cb();
    }
}

void CMenuItemCard::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) return;
    tapAt(event->position());
}

void CMenuItemCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const AppColors& colors = AppColors::current();
    if (f_.type == CMenuItemCardType::save) {
        const QRectF button = buttonRect();
        fillRoundedBox(&p, button, 10, f_.active ? colors.primary : QColor::fromRgba(0xFFF7F7F7));
        p.setFont(CTextStyle::body().font());
        p.setPen(f_.active ? QColor(Qt::white) : QColor::fromRgba(0xFF9E9E9E));
        p.drawText(button, Qt::AlignCenter, KitTexts::save());
        return;
    }
    const QRectF square = squareRect();
    if (f_.type == CMenuItemCardType::normal) {
        QColor fill = QColor::fromRgba(0xFFF7F7F7);
        if (f_.color) {
            fill = *f_.color;
            fill.setAlphaF(0.1);
        }
        fillRoundedBox(&p, square, 10, fill);
        if (f_.icon) {
            CIconSpec::svg(*f_.icon, 24, 24, f_.color)
                .paint(&p, QRectF(square.center().x() - 12, square.center().y() - 12, 24, 24));
        }
        const QRectF label(kCardBadgeOut + 5, square.bottom() + 10, f_.width - 10, kCardLabelArea);
        const QFont font = CTextStyle::callout().font();
        p.setFont(font);
        p.setPen(colors.text);
        // At most two lines, the second cut with an ellipsis.
        const QFontMetricsF fm(font);
        QTextLayout layout(f_.label, font);
        layout.beginLayout();
        QStringList lines;
        int start = 0;
        for (int i = 0; i < 2; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(label.width());
            QString text = f_.label.mid(line.textStart(), line.textLength());
            start = line.textStart() + line.textLength();
            if (i == 1 && start < f_.label.size()) {
                text = fm.elidedText(f_.label.mid(line.textStart()), Qt::ElideRight, label.width());
            }
            lines << text.trimmed();
        }
        layout.endLayout();
        double y = label.top();
        for (const QString& line : lines) {
            p.drawText(QRectF(label.left(), y, label.width(), fm.height()), Qt::AlignHCenter, line);
            y += fm.lineSpacing();
        }
        const QString badge = badgeAsset();
        if (!badge.isEmpty()) {
            QColor tint = QColor::fromRgba(0xFF2196F3);
            if (f_.removable) {
                tint = QColor::fromRgba(KitColors::nearBlack);
                tint.setAlphaF(0.7);
            } else if (f_.selected) {
                tint = QColor::fromRgba(0xFF4CAF50);
            }
            CIconSpec::svg(badge, kCardBadge, kCardBadge, tint).paint(&p, badgeRect());
        }
        return;
    }
    // An empty slot.
    CIconSpec::svg(QStringLiteral("assets/svg/dashed_square.svg"), 45, 45, colors.primary)
        .paint(&p, square);
    const auto [first, second] = placeholderBars();
    fillRoundedBox(&p, first, 8, QColor::fromRgba(0xFFF6F6F6));
    fillRoundedBox(&p, second, 8, QColor::fromRgba(0xFFF6F6F6));
}
