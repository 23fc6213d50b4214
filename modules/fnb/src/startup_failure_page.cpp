#include "fnb/startup_failure_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/images/c_icon.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "resources/s.h"

StartupFailurePage::StartupFailurePage(const QString& failedStep, const QString& error,
                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("StartupFailurePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(16);
    layout->addStretch(1);
    layout->addWidget(
        new CIcon(CIconSpec::glyph(MaterialIcons::error_outline, 64, QColor(0xE5, 0x39, 0x35))), 0,
        Qt::AlignHCenter);
    layout->addWidget(CText::headline(S::textByName(u"errorHasOccurred"),
                                      {.fontWeight = 600, .textAlign = TextAlign::center}));
    const QString detail = failedStep.isEmpty() ? error : failedStep + QStringLiteral(": ") + error;
    layout->addWidget(CText::body(
        detail,
        {.color = AppColors::current().grey, .textAlign = TextAlign::center, .maxLines = 6}));
    layout->addStretch(1);
}

void StartupFailurePage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}
