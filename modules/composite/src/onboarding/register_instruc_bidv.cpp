#include "composite/onboarding/register_instruc_bidv.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>

#include "../tap_area.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/deployment_settings.h"
#include "common/services/intent_utils.h"
#include "common/services/log_utils.h"
#include "resources/s.h"

namespace {

QWidget* bidvGuideLink(const QString& text, const char* key) {
    auto* label = CText::body(text, {.color = AppColors::current().secondary});
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return new CompositeTapArea(label, [key] { RegisterInstrucBidv::openSetting(key); });
}

QWidget* bidvGuideRow(const QString& title, QWidget* link) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CText::body(title, {.fontWeight = 600}));
    layout->addWidget(link);
    layout->addStretch(1);
    return row;
}

}  // namespace

void RegisterInstrucBidv::openSetting(const char* key) {
    const QString address = DeploymentSettings::instance().value(QString::fromLatin1(key));
    if (address.isEmpty()) return;
    runGuarded(
        [](QString url) -> QCoro::Task<void> { co_await IntentUtils::openBrowserURL(url); }(address),
        "RegisterInstrucBidv.open");
}

RegisterInstrucBidv::RegisterInstrucBidv(QWidget* parent) : QWidget(parent) {
    auto* body = new QWidget;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    col->addWidget(CText::headline(S::current().bidvRegistrationInstruction(),
                                   {.fontWeight = 500, .maxLines = CText::kNoLimit}));
    col->addWidget(CText::title(S::current().bidvStep1(), {.maxLines = CText::kNoLimit}));
    col->addWidget(CText::body(S::current().bidvDownloadInstruction(), {.maxLines = CText::kNoLimit}));
    col->addWidget(bidvGuideRow(S::current().forIos(),
                                bidvGuideLink(S::current().downloadOnAppStore(), kAppStoreKey)));
    col->addWidget(bidvGuideRow(S::current().forAndroid(),
                                bidvGuideLink(S::current().downloadOnGooglePlay(), kGooglePlayKey)));
    col->addWidget(CText::title(S::current().bidvStep2(), {.maxLines = CText::kNoLimit}));
    col->addWidget(CText::body(S::current().bidvRegisterInstruction(), {.maxLines = CText::kNoLimit}));
    col->addWidget(bidvGuideLink(S::current().registerBidvNow(), kRegisterKey), 0, Qt::AlignLeft);
    col->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = body,
                                     .appBar = new CAppBar({.title = S::current().bidvRegistrationGuide()}),
                                     .backgroundColor = QColor(Qt::white)}));
}
