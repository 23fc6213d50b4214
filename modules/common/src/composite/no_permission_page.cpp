#include "common/composite/no_permission_page.h"

#include "common/composite/composite_texts.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/text/c_text.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
// The grey lock in its grey ring.
class NoPermissionLock : public QWidget {
public:
    explicit NoPermissionLock(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor grey(0xFFBDBDBD);
        p.setPen(QPen(grey, 3));
        p.drawEllipse(QRectF(2, 2, 92, 92));
        p.setPen(QPen(grey, 5));
        p.drawArc(QRectF(36, 24, 24, 28), 0, 180 * 16);
        p.drawLine(QPointF(36, 38), QPointF(36, 44));
        p.drawLine(QPointF(60, 38), QPointF(60, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(28, 44, 40, 30), 4, 4);
    }
};
}  // namespace

NoPermissionPage::NoPermissionPage(const QString& title, QWidget* leading, QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    CAppBarFields bar;
    bar.title = title;
    bar.leading = leading;
    appBar_ = new CAppBar(std::move(bar));
    column->addWidget(appBar_);
    column->addStretch(1);
    column->addWidget(new NoPermissionLock, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    CTextOptions o;
    o.textAlign = TextAlign::center;
    o.maxLines = CText::kNoLimit;
    column->addWidget(CText::body(CompositeTexts::doNotHavePermission(), o), 0, Qt::AlignHCenter);
    column->addStretch(1);
}
