#include "common/composite/info_button.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/theme/app_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

InfoButton::InfoButton(const QString& message, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), message_(message), color_(color.value_or(AppColors::current().primary)) {
    setFixedSize(15, 15);
    setCursor(Qt::PointingHandCursor);
}

void InfoButton::tap() {
    QToolTip::showText(mapToGlobal(QPoint(width() / 2, height())), message_, this);
}

void InfoButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), KitSvg::render(QStringLiteral("assets/svg/info.svg"), size(), color_));
}

void InfoButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) tap();
}
