#include "common/composite/section_header.h"

#include "common/controls/text/c_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

SectionHeader::SectionHeader(Fields fields, QWidget* parent)
    : QWidget(parent), onTap_(std::move(fields.onTap)) {
    setAutoFillBackground(fields.backgroundColor.alpha() > 0);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fields.backgroundColor);
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, int(fields.topPadding), 16, int(fields.bottomPadding));
    CTextOptions o;
    o.fontWeight = 700;
    o.color = QColor(0x8A, 0x8A, 0x8E);
    o.maxLines = 2;
    caption_ = CText::body(fields.title.toUpper(), o);
    row->addWidget(caption_, 1);
    if (fields.trailing) row->addWidget(fields.trailing);
    if (onTap_) setCursor(Qt::PointingHandCursor);
}

void SectionHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (onTap_ && event->button() == Qt::LeftButton) onTap_();
}

SectionCard::SectionCard(const QString& title, QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SectionHeader({.title = title}));
    auto* body = new QWidget(this);
    body->setAutoFillBackground(true);
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, Qt::white);
    body->setPalette(pal);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    if (child) inner->addWidget(child);
    column->addWidget(body);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}
