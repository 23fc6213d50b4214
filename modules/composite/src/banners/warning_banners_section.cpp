#include "composite/banners/warning_banners_section.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/text/c_text.h"
#include "common/sync/sync_reminder_manager.h"
#include "resources/s.h"

namespace {

// A rounded card with a fill and an optional border.
class WarningBannerCard : public QWidget {
public:
    WarningBannerCard(QColor fill, std::optional<QColor> border, double radius)
        : fill_(fill), border_(border), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        p.fillPath(path, fill_);
        if (border_) {
            p.setPen(*border_);
            p.drawPath(path);
        }
    }

private:
    QColor fill_;
    std::optional<QColor> border_;
    double radius_;
};

QWidget* warningBannerRow(WarningBannerCard* card, const QString& icon, QColor iconColor,
                          QWidget* texts, QWidget* trailing) {
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(CText::title(icon, {.color = iconColor}));
    row->addWidget(texts, 1);
    if (trailing) row->addWidget(trailing);
    return card;
}

}  // namespace

SemInvoiceWarningLowBalanceBannerManager& SemInvoiceWarningLowBalanceBannerManager::instance() {
    static SemInvoiceWarningLowBalanceBannerManager manager;
    return manager;
}

void SemInvoiceWarningLowBalanceBannerManager::show(const QString& title, const QString& body) {
    if (title.trimmed().isEmpty() && body.trimmed().isEmpty()) return;
    notice_ = Notice{title.trimmed(), body.trimmed()};
    emit changed();
}

void SemInvoiceWarningLowBalanceBannerManager::dismiss() {
    notice_.reset();
    emit changed();
}

std::vector<WarningBannerKind> WarningBannersSection::visibleBanners(
    int pendingSyncCount, std::optional<bool> clockOutOfSync, bool clockEnabled,
    const std::optional<SemInvoiceWarningLowBalanceBannerManager::Notice>& notice) {
    std::vector<WarningBannerKind> kinds;
    if (pendingSyncCount > 0) kinds.push_back(WarningBannerKind::sync);
    if (clockEnabled && clockOutOfSync.value_or(false)) kinds.push_back(WarningBannerKind::serverClock);
    if (notice && (!notice->title.isEmpty() || !notice->message.isEmpty())) {
        kinds.push_back(WarningBannerKind::lowBalance);
    }
    return kinds;
}

WarningBannersSection::WarningBannersSection(EdgeInsets padding, double spacing, Sources sources,
                                             double syncBannerRadius, QWidget* parent)
    : QWidget(parent),
      padding_(padding),
      spacing_(spacing),
      radius_(syncBannerRadius),
      sources_(std::move(sources)) {
    column_ = new QVBoxLayout(this);
    if (!sources_.pendingSyncCount) {
        sources_.pendingSyncCount = [] { return int(SyncReminderManager::instance().pending().size()); };
        connect(&SyncReminderManager::instance(), &SyncReminderManager::pendingChanged, this,
                &WarningBannersSection::rebuild);
    }
    connect(&SemInvoiceWarningLowBalanceBannerManager::instance(),
            &SemInvoiceWarningLowBalanceBannerManager::changed, this, &WarningBannersSection::rebuild);
    if (sources_.clock.notifier && sources_.clock.changedSignal) {
        connect(sources_.clock.notifier, sources_.clock.changedSignal, this, SLOT(rebuild()));
    }
    if (sources_.clock.outOfSync && !sources_.clock.outOfSync() && sources_.clock.refresh) {
        sources_.clock.refresh();
    }
    rebuild();
}

void WarningBannersSection::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    const auto& notice = SemInvoiceWarningLowBalanceBannerManager::instance().notice();
    shown_ = visibleBanners(sources_.pendingSyncCount ? sources_.pendingSyncCount() : 0,
                            sources_.clock.outOfSync ? sources_.clock.outOfSync() : std::nullopt,
                            sources_.clock.enabled && sources_.clock.enabled(), notice);
    if (shown_.empty()) {
        // Nothing to show: no insets, no gaps.
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(0);
        setVisible(false);
        return;
    }
    column_->setContentsMargins(int(padding_.left), int(padding_.top), int(padding_.right),
                                int(padding_.bottom));
    column_->setSpacing(int(spacing_));
    for (WarningBannerKind kind : shown_) {
        switch (kind) {
        case WarningBannerKind::sync: {
            auto* text = CText::body(S::current().newDataSyncRequired(), {.maxLines = CText::kNoLimit});
            CButton* button = CButton::custom(
                [this] {
                    if (sources_.openSyncDialog) sources_.openSyncDialog();
                },
                {.label = S::current().sync(), .shrink = true});
            column_->addWidget(warningBannerRow(new WarningBannerCard(Qt::white, std::nullopt, radius_),
                                                QStringLiteral("ⓘ"), QColor(0xE5, 0x39, 0x35), text, button));
            break;
        }
        case WarningBannerKind::serverClock: {
            auto* texts = new QWidget;
            auto* col = new QVBoxLayout(texts);
            col->setContentsMargins(0, 0, 0, 0);
            col->addWidget(CText::body(S::current().serverClockWarningTitle(), {.fontWeight = 600}));
            col->addWidget(CText::caption(S::current().serverClockWarningMessage(),
                                          {.color = QColor(Qt::gray), .maxLines = CText::kNoLimit}));
            column_->addWidget(warningBannerRow(
                new WarningBannerCard(QColor(0xFF, 0xEB, 0xEE), QColor(0xE5, 0x39, 0x35), 10),
                QStringLiteral("⚠"), QColor(0xE5, 0x39, 0x35), texts, nullptr));
            break;
        }
        case WarningBannerKind::lowBalance: {
            auto* texts = new QWidget;
            auto* col = new QVBoxLayout(texts);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(4);
            if (!notice->title.isEmpty()) col->addWidget(CText::body(notice->title, {.fontWeight = 600}));
            if (!notice->message.isEmpty()) {
                col->addWidget(CText::caption(notice->message, {.maxLines = CText::kNoLimit}));
            }
            CButton* close = CButton::custom(
                [] { SemInvoiceWarningLowBalanceBannerManager::instance().dismiss(); },
                {.label = QStringLiteral("✕"), .shrink = true});
            column_->addWidget(warningBannerRow(
                new WarningBannerCard(QColor(0xFF, 0xF3, 0xE0), QColor(0xFB, 0x8C, 0x00), 10),
                QStringLiteral("⚠"), QColor(0xFB, 0x8C, 0x00), texts, close));
            break;
        }
        }
    }
    setVisible(true);
}
