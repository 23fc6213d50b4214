#include "splash/device_time_guard_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "resources/s.h"
#include "resources/text_notifier.h"

namespace {

constexpr char32_t kGuardPageClockGlyph = 0xe8b5;  // Material "schedule"

// The round badge with the clock.
class GuardPageBadge : public QWidget {
public:
    explicit GuardPageBadge(QWidget* parent = nullptr) : QWidget(parent) {
        setFixedSize(DeviceTimeGuardPage::kBadgeSize, DeviceTimeGuardPage::kBadgeSize);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new CIcon(CIconSpec::glyph(kGuardPageClockGlyph, 44, AppColors::current().primary)), 0,
            Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = AppColors::current().primary;
        tint.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawEllipse(rect());
    }
};

}  // namespace

DeviceTimeGuardPage::DeviceTimeGuardPage(std::function<void()> onOpenSettings, QWidget* parent)
    : QWidget(parent), onOpenSettings_(std::move(onOpenSettings)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    outer->addWidget(scroll);

    auto* body = new QWidget;
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(24, 24, 24, 24);
    auto* column = new QWidget;
    column->setMaximumWidth(kMaxContentWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(new GuardPageBadge, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    title_ = CText::headline(QString(),
                             {.fontWeight = 600, .textAlign = TextAlign::center, .maxLines = 3});
    layout->addWidget(title_);
    layout->addSpacing(12);
    description_ = CText::body(QString(), {.color = AppColors::current().text,
                                           .textAlign = TextAlign::center,
                                           .maxLines = 6,
                                           .height = 1.4});
    layout->addWidget(description_);
    layout->addSpacing(28);
    button_ = CButton::custom([this] {
        if (onOpenSettings_) onOpenSettings_();
    });
    layout->addWidget(button_);
    layout->addStretch(1);
    centre->addStretch(0);
    centre->addWidget(column, 1);
    centre->addStretch(0);
    centre->setAlignment(column, Qt::AlignHCenter);
    scroll->setWidget(body);

    retranslate();
    connect(S::notifier(), &TextNotifier::languageChanged, this, [this] { retranslate(); });
}

void DeviceTimeGuardPage::retranslate() {
    const S texts = S::current();
    title_->setText(texts.deviceTimeGuardTitle());
    description_->setText(texts.deviceTimeGuardDescription());
    button_->setLabel(texts.openSettings());
}

void DeviceTimeGuardPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::white);
}
