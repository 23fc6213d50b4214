#include "common/controls/lists/c_expandable_panel.h"

#include "common/controls/images/c_icon.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_timings.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr char32_t kPanelChevron = 0xe5cf;  // expand_more

// The chevron, turned half a turn while open.
class PanelChevron : public QWidget {
public:
    PanelChevron() { setFixedSize(18, 18); }
    void setTurn(double turn) {
        turn_ = turn;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(180 * turn_);
        CIconSpec::glyph(kPanelChevron, 18, AppColors::current().primary)
            .paint(&p, QRectF(-9, -9, 18, 18));
    }

private:
    double turn_ = 0;
};

// The indicator line; it reacts to taps unless the whole panel does.
class PanelIndicator : public QWidget {
public:
    PanelIndicator(CExpandablePanel* panel, bool reacts) : panel_(panel), reacts_(reacts) {
        if (reacts_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!reacts_) {
            event->ignore();
            return;
        }
        if (rect().contains(event->position().toPoint())) panel_->toggle();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!reacts_) event->ignore();
    }

private:
    CExpandablePanel* panel_;
    bool reacts_;
};
}  // namespace

CExpandablePanel::CExpandablePanel(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* line = new PanelIndicator(this, !f_.tapWholePanel);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(2);
    row->addStretch(1);
    indicatorLabel_ =
        CText::caption(indicatorText(), {.fontSize = 13, .color = AppColors::current().primary});
    indicatorLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(indicatorLabel_);
    auto* chevron = new PanelChevron;
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron_ = chevron;
    row->addWidget(chevron_);
    row->addStretch(1);
    indicator_ = f_.indicatorBuilder ? f_.indicatorBuilder(line) : line;

    bodyHolder_ = new QWidget;
    auto* bl = new QVBoxLayout(bodyHolder_);
    bl->setContentsMargins(0, 0, 0, 0);
    if (f_.body) bl->addWidget(f_.body);

    if (f_.header) column->addWidget(f_.header);
    if (f_.indicatorAfterBody) {
        column->addWidget(bodyHolder_);
        column->addWidget(indicator_);
    } else {
        column->addWidget(indicator_);
        column->addWidget(bodyHolder_);
    }
    applyBodyHeight(false);
}

QString CExpandablePanel::indicatorText() const {
    return expanded_ ? f_.collapseText.value_or(KitInputTexts::collapse())
                     : f_.expandText.value_or(KitInputTexts::expand());
}

void CExpandablePanel::toggle() {
    KitActivity::track(ActivityType::tap, QStringLiteral("CExpandablePanel"),
                       expanded_ ? QStringLiteral("collapse") : QStringLiteral("expand"));
    expanded_ = !expanded_;
    indicatorLabel_->setText(indicatorText());
    applyBodyHeight(true);
    if (f_.onChanged) {
        const auto cb = f_.onChanged;
        cb(expanded_);
    }
}

void CExpandablePanel::applyBodyHeight(bool animate) {
    const auto ms = KitTimings::current().expandablePanel;
    const int full = bodyHolder_->sizeHint().height();
    const int target = expanded_ ? full : 0;
    auto* chevron = static_cast<PanelChevron*>(chevron_);
    if (anim_) {
        anim_->stop();
        anim_->deleteLater();
        anim_ = nullptr;
    }
    if (!animate || ms.count() <= 0) {
        bodyHolder_->setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : 0);
        bodyHolder_->setVisible(expanded_);
        chevron->setTurn(expanded_ ? 1 : 0);
        return;
    }
    bodyHolder_->setVisible(true);
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(expanded_ ? 0.0 : 1.0);
    anim_->setEndValue(expanded_ ? 1.0 : 0.0);
    anim_->setDuration(int(ms.count()));
    connect(anim_, &QVariantAnimation::valueChanged, this,
            [this, chevron, full](const QVariant& v) {
                bodyHolder_->setMaximumHeight(int(full * v.toDouble()));
                chevron->setTurn(v.toDouble());
            });
    connect(anim_, &QVariantAnimation::finished, this, [this, target] {
        bodyHolder_->setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : target);
        bodyHolder_->setVisible(expanded_);
    });
    anim_->start();
}

void CExpandablePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (f_.tapWholePanel && rect().contains(event->position().toPoint())) toggle();
}
