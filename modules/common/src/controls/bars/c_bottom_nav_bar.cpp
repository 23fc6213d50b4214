#include "common/controls/bars/c_bottom_nav_bar.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_bar_texts.h"
#include "common/controls/kit/kit_preferences.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/tooltips/guided_tour.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr QRgb kNavUnselected = 0xFF98A1B1;

// One entry: the 24 × 24 glyph over its caption (scaled down to fit).
QWidget* navItemView(const CBottomNavBarItem& item, bool selected) {
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addStretch(1);
    const QColor color = selected ? AppColors::current().primary : QColor::fromRgba(kNavUnselected);
    col->addWidget(new CIcon(CIconSpec::svg(selected ? item.activeIcon : item.icon, 24, 24, color)),
                   0, Qt::AlignHCenter);
    auto* caption = CText::callout(
        item.title ? item.title() : QString(),
        {.fontWeight = selected ? 500 : 400, .color = color, .textAlign = TextAlign::center});
    caption->setScaleDown(true);
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(caption);
    col->addStretch(1);
    return w;
}

// A slot of the bar: a tap anywhere on it selects the entry.
class NavSlot : public QWidget {
public:
    NavSlot(std::function<void()> onTap, bool feature)
        : onTap_(std::move(onTap)), feature_(feature) {
        setCursor(Qt::PointingHandCursor);
    }
    bool isFeature() const { return feature_; }

protected:
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool tap = pressed_ && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (tap && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
    bool feature_;
    bool pressed_ = false;
};

// The white highlight of the feature entry.
class NavHighlight : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};
}  // namespace

CBottomNavBar::CBottomNavBar(CBottomNavBarFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(f_.height));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rebuild();
}

double CBottomNavBar::getItemWidth(int count) {
    return count > 0 ? AppDimen::current().width / count : 0;
}

double CBottomNavBar::highlightWidth(const QString& caption) {
    const QFontMetricsF fm(CTextStyle::caption().font(CTextScaler::kFactor));
    return fm.horizontalAdvance(caption) + 20;
}

double CBottomNavBar::highlightInset(double itemWidth, const QString& caption) {
    return std::max(0.0, (itemWidth - highlightWidth(caption)) / 2);
}

void CBottomNavBar::setCurrentIndex(int index) {
    f_.currentIndex = index;
    rebuild();
}

void CBottomNavBar::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (QWidget* s : slots_) {
        row->removeWidget(s);
        s->hide();
        s->deleteLater();
    }
    slots_.clear();
    if (f_.tooltipController) f_.tooltipController->removeStep(1);
    const bool introShown = KitPreferences::getBool(KitPreferences::hasDisplayedIntro(), false);
    const double itemWidth = getItemWidth(int(f_.items.size()));
    for (int i = 0; i < int(f_.items.size()); ++i) {
        const CBottomNavBarItem& item = f_.items[i];
        const bool selected = i == f_.currentIndex;
        const bool feature = item.id == -1 && !introShown;
        auto* slot = new NavSlot([this, i] { tapItem(i); }, feature);
        auto* sl = new QHBoxLayout(slot);
        sl->setContentsMargins(0, 0, 0, 0);
        if (!feature) {
            sl->addWidget(navItemView(item, selected));
        } else {
            const QString caption = item.title ? item.title() : QString();
            const int inset = int(highlightInset(itemWidth, caption));
            sl->setContentsMargins(inset, 0, inset, 0);
            auto* area = new NavHighlight;
            auto* al = new QHBoxLayout(area);
            al->setContentsMargins(0, 0, 0, 0);
            al->addWidget(navItemView(item, selected));
            sl->addWidget(area);
            if (f_.tooltipController) {
                GuidedTourStep step;
                step.highlight = area;
                step.anchor = slot;
                step.placement = AppDimen::current().isTablet()
                                     ? GuidedTourTooltipPlacement::aboveRightAligned
                                     : GuidedTourTooltipPlacement::aboveFullWidth;
                QPointer<CBottomNavBar> self(this);
                step.buildTooltip = [self, i]() -> QWidget* {
                    return self ? self->buildIntroTooltip(i) : nullptr;
                };
                f_.tooltipController->setStep(1, step);
            }
        }
        slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        row->addWidget(slot, 1);
        slots_.push_back(slot);
    }
}

QWidget* CBottomNavBar::slotAt(int index) const {
    return index >= 0 && index < int(slots_.size()) ? slots_[index] : nullptr;
}

bool CBottomNavBar::isFeatureSlot(int index) const {
    auto* s = dynamic_cast<NavSlot*>(slotAt(index));
    return s && s->isFeature();
}

QWidget* CBottomNavBar::buildIntroTooltip(int index) {
    const bool tablet = AppDimen::current().isTablet();
    const double itemWidth = getItemWidth(int(f_.items.size()));
    const QString caption =
        index < int(f_.items.size()) && f_.items[index].title ? f_.items[index].title() : QString();
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 0, 16, 0);
    col->setSpacing(0);
    col->addStretch(1);

    QPointer<CBottomNavBar> self(this);
    GuidedTourController* tour = f_.tooltipController;
    QPointer<GuidedTourController> tourRef(tour);
    auto* buttons = new QWidget;
    auto* bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(20);
    auto* ignore = CButton::custom(
        [self, tourRef] {
            if (tourRef) tourRef->dismiss();
            KitPreferences::setBool(KitPreferences::hasDisplayedIntro(), true);
            if (self) self->rebuild();
        },
        {.backgroundColor = QColor(Qt::transparent), .label = KitBarTexts::ignore()});
    ignore->setObjectName(QStringLiteral("tourIgnore"));
    ignore->setFixedWidth(100);
    auto* resume = CButton::resume(
        [self, index] {
            if (self) self->tapItem(index);
        },
        {.backgroundColor = QColor(Qt::white), .labelColor = AppColors::current().secondary});
    resume->setObjectName(QStringLiteral("tourResume"));
    resume->setFixedWidth(100);
    bl->addStretch(1);
    bl->addWidget(ignore);
    bl->addWidget(resume);
    bl->addStretch(1);
    col->addWidget(buttons);
    col->addSpacing(15);
    col->addWidget(CText::body(KitBarTexts::seeMoreFeature(),
                               {.fontWeight = 700, .color = QColor(Qt::white)}));
    col->addSpacing(8);
    auto* text = CText::callout(
        KitBarTexts::discoverStoreFeatures(),
        {.color = QColor(Qt::white), .maxLines = 2, .overflow = TextOverflow::ellipsis});
    col->addWidget(text);
    col->addSpacing(5);
    auto* arrowRow = new QWidget;
    auto* ar = new QHBoxLayout(arrowRow);
    const double rightInset =
        tablet ? std::max(0.0, (itemWidth - highlightWidth(caption)) / 2) : itemWidth / 4 - 15;
    ar->setContentsMargins(0, 0, int(std::max(0.0, rightInset)), 0);
    ar->addStretch(1);
    ar->addWidget(new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/intro_arrow_down.svg"),
                                           std::nullopt, 80, QColor(Qt::white))));
    col->addWidget(arrowRow);
    col->addSpacing(5);
    return box;
}

void CBottomNavBar::tapItem(int index) {
    if (f_.onTap) f_.onTap(index);
}

QSize CBottomNavBar::sizeHint() const {
    return {QWidget::sizeHint().width(), int(f_.height)};
}

void CBottomNavBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (f_.showShadow && f_.blurRadius > 0) {
        // The shadow falls on the page above; inside the bar its edge shows as a soft line.
        QLinearGradient g(0, 0, 0, f_.blurRadius + 1);
        g.setColorAt(0, f_.shadowColor);
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(0, 0, width(), f_.blurRadius + 1), g);
    }
}

void CBottomNavBar::resizeEvent(QResizeEvent*) {
    // The slots share the bar's own width (the window's): the highlight is centred in its slot.
    const double itemWidth = f_.items.empty() ? 0 : double(width()) / double(f_.items.size());
    for (int i = 0; i < int(slots_.size()); ++i) {
        if (!isFeatureSlot(i)) continue;
        const QString caption = f_.items[i].title ? f_.items[i].title() : QString();
        const int inset = int(highlightInset(itemWidth, caption));
        slots_[i]->layout()->setContentsMargins(inset, 0, inset, 0);
    }
}
