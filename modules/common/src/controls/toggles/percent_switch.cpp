#include "common/controls/toggles/percent_switch.h"

#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/text_style.h"
#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kPercentSwitchButtonWidth = 50;
constexpr double kPercentSwitchHeight = 34;
}  // namespace

PercentSwitch::PercentSwitch(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)), isPercent_(f_.isPercent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PercentSwitch::setIsPercent(bool isPercent) {
    f_.isPercent = isPercent;
    if (isPercent_ != isPercent) {
        isPercent_ = isPercent;
        update();
    }
}

void PercentSwitch::setValue(std::optional<double> value) {
    f_.value = value;
    updateGeometry();
    update();
}

double PercentSwitch::valueWidth() const {
    if (!f_.value) return 0;
    const QFontMetricsF fm(CTextStyle::body().font());
    const double text = fm.horizontalAdvance(NumberFormatUtils::formatInput(*f_.value)) + 16;
    // The value box runs under the left part of the 100-wide frame.
    return std::max(f_.minValueWidth.value_or(0), text);
}

QRectF PercentSwitch::valueRect() const {
    return f_.value ? QRectF(0, 0, valueWidth(), kPercentSwitchHeight) : QRectF();
}

QRectF PercentSwitch::percentButtonRect() const {
    const double x = f_.value ? valueWidth() : 0;
    return QRectF(x, 0, kPercentSwitchButtonWidth, kPercentSwitchHeight);
}

QRectF PercentSwitch::amountButtonRect() const {
    return percentButtonRect().translated(kPercentSwitchButtonWidth, 0);
}

QSize PercentSwitch::sizeHint() const {
    return QSize(int(std::ceil(amountButtonRect().right())), int(kPercentSwitchHeight));
}

void PercentSwitch::tapButton(bool percentButton) {
    if (!(percentButton ? f_.allowPercent : f_.allowAmount)) return;
    if (!f_.allowPercent || !f_.allowAmount) return;
    isPercent_ = !isPercent_;
    update();
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(isPercent_);
    }
}

void PercentSwitch::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void PercentSwitch::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (percentButtonRect().contains(pos)) {
        tapButton(true);
    } else if (amountButtonRect().contains(pos)) {
        tapButton(false);
    } else if (valueRect().contains(pos) && f_.onTapValue) {
        const auto cb = f_.onTapValue;
        cb();
    }
}

void PercentSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor primary = AppColors::current().primary;
    if (f_.value) {
        const QRectF box = valueRect().adjusted(0.5, 0.5, 0, -0.5);
        QPainterPath path;
        path.addRoundedRect(box.adjusted(0, 0, 12, 0), 6, 6);
        p.setPen(QPen(QColor::fromRgba(0xFFD8D8D8), 1));
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.setFont(CTextStyle::body().font());
        p.setPen(AppColors::current().text);
        const QRectF textBox = box.adjusted(8, 0, -8, 0);
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(NumberFormatUtils::formatInput(*f_.value),
                                                      Qt::ElideRight, textBox.width()));
    }
    const auto button = [&](const QRectF& r, const QString& label, bool selected, bool allowed,
                            bool left) {
        const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        const double rad = 6;
        // Rounded on the outer side only.
        path.addRoundedRect(box, rad, rad);
        QPainterPath square;
        square.addRect(left ? box.adjusted(box.width() / 2, 0, 0, 0)
                            : box.adjusted(0, 0, -box.width() / 2, 0));
        path = path.united(square);
        p.setPen(QPen(primary, 1));
        p.setBrush(selected ? primary : QColor(Qt::white));
        p.drawPath(path);
        QFont font = CTextStyle::body().withWeight(700).font();
        p.setFont(font);
        p.setPen(selected ? QColor(Qt::white) : (allowed ? primary : AppColors::current().grey));
        p.drawText(box, Qt::AlignCenter, label);
    };
    button(percentButtonRect(), QStringLiteral("%"), isPercent_, f_.allowPercent, true);
    button(amountButtonRect(), NumConfig::current().currencyUnit, !isPercent_, f_.allowAmount,
           false);
}
