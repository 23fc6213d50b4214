#include "placeholder_root.h"

#include <QLinearGradient>
#include <QPainter>

PlaceholderRoot::PlaceholderRoot(QString version, QWidget* parent)
    : QWidget(parent), version_(std::move(version)) {}

void PlaceholderRoot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(rect().topLeft(), rect().bottomRight());
    background.setColorAt(0, QColor(0x0f, 0x76, 0x6e));
    background.setColorAt(1, QColor(0x13, 0x4e, 0x4a));
    p.fillRect(rect(), background);

    QFont title = font();
    title.setPixelSize(std::max(24, height() / 10));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    QRect upper = rect().adjusted(0, 0, 0, -height() / 12);
    p.drawText(upper, Qt::AlignCenter, QStringLiteral("Zentil FnB"));

    if (!version_.isEmpty()) {
        QFont small = font();
        small.setPixelSize(std::max(12, height() / 40));
        p.setFont(small);
        p.setPen(QColor(255, 255, 255, 180));
        QRect lower = rect().adjusted(0, height() / 6, 0, 0);
        p.drawText(lower, Qt::AlignCenter, version_);
    }
}
