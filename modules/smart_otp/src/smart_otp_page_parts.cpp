#include "smart_otp_page_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/navigation/navigator.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "resources/s.h"

SmartOtpPageContent::SmartOtpPageContent(int maxWidth, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    // Every layer paints the page's background: a page that leaves any of it unpainted shows the
    // page below through it.
    for (QWidget* layer : {static_cast<QWidget*>(this), static_cast<QWidget*>(scroll->viewport()), inner}) {
        QPalette palette = layer->palette();
        palette.setColor(QPalette::Window, AppColors::current().background);
        palette.setColor(QPalette::Base, AppColors::current().background);
        layer->setPalette(palette);
        layer->setAutoFillBackground(true);
    }
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(16, 16, 16, 16);
    auto* holder = new QWidget(inner);
    if (maxWidth > 0) holder->setMaximumWidth(maxWidth);
    column_ = new QVBoxLayout(holder);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
    row->addWidget(holder, 1, Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

SmartOtpFooter::SmartOtpFooter(QWidget* button, int maxWidth, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    if (maxWidth > 0) button->setMaximumWidth(maxWidth);
    row->addWidget(button, 1, maxWidth > 0 ? Qt::AlignHCenter : Qt::Alignment());
}

void SmartOtpFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

SmartOtpCard::SmartOtpCard(int padding, QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(8);
}

void SmartOtpCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(path, Qt::white);
}

void SmartOtpPages::closePage(QWidget* page, const QVariant& result) {
    Route* route = Route::of(page);
    if (!route || !route->navigator() || route->isFirst()) return;
    route->navigator()->removeRoute(route, result);
}

QWidget* SmartOtpPages::refusal() {
    return CText::body(S::current().doNotHavePermission(),
                       {.color = QColor(0xD3, 0x2F, 0x2F), .textAlign = TextAlign::center,
                        .maxLines = CText::kNoLimit});
}
