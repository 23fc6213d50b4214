#include "common/controls/bars/c_tab_bar.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_timings.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr QRgb kTabIndicator = 0xFFFC732B;
constexpr QRgb kTabUnselected = 0xFF4C4C4C;
}  // namespace

// ---- controller --------------------------------------------------------------------------------

CTabController::CTabController(int length, int initialIndex, QObject* parent)
    : QObject(parent),
      length_(std::max(0, length)),
      index_(std::clamp(initialIndex, 0, std::max(0, length - 1))),
      previous_(index_) {}

void CTabController::setIndex(int index) {
    index = std::clamp(index, 0, std::max(0, length_ - 1));
    if (index == index_) return;
    previous_ = index_;
    index_ = index;
    emit indexChanged(index_);
}

void CTabController::animateTo(int index) {
    // The bar draws the indicator at the new tab; the animation is the bar's business.
    setIndex(index);
}

// ---- cell ------------------------------------------------------------------------------------

// One tab: a caption (or the page's own view) in the label padding, pressed feedback in the
// palette's primary at 7.5 %.
class CTabBar::Cell : public QWidget {
public:
    Cell(CTabBar* bar, int index, QWidget* view, CText* caption, const EdgeInsets& padding)
        : QWidget(bar->strip_), bar_(bar), index_(index), caption_(caption) {
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(padding.toMargins());
        l->addWidget(view, 0, Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }
    CText* caption() const { return caption_; }
    void setPressed(bool pressed) {
        pressed_ = pressed;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!pressed_) return;
        QPainter p(this);
        QColor c = AppColors::current().primary;
        c.setAlphaF(0.075);
        p.fillRect(rect(), c);
    }
    void mousePressEvent(QMouseEvent* e) override { setPressed(e->button() == Qt::LeftButton); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool tap = pressed_ && rect().contains(e->position().toPoint());
        setPressed(false);
        if (tap) bar_->tapTab(index_);
    }

private:
    CTabBar* bar_;
    int index_;
    CText* caption_;
    bool pressed_ = false;
};

// ---- bar -------------------------------------------------------------------------------------

CTabBar::CTabBar(CTabBarFields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    strip_ = new QWidget(this);
    for (QWidget* t : f_.tabs) {
        t->setParent(this);
        t->hide();
    }
    const int count = f_.tabs.empty() ? int(f_.labels.size()) : int(f_.tabs.size());
    controller_ = f_.controller;
    if (!controller_) {
        own_ = new CTabController(count, 0, this);
        controller_ = own_;
    }
    connect(controller_, &CTabController::indexChanged, this, [this] {
        restyle();
        relayoutCells();
        const auto length = KitTimings::current().tabChange;
        if (length.count() > 0 && !shownIndicator_.isEmpty()) {
            slideFrom_ = shownIndicator_;
            auto* anim = new QVariantAnimation(this);
            anim->setStartValue(0.0);
            anim->setEndValue(1.0);
            anim->setDuration(int(length.count()));
            connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                slide_ = v.toDouble();
                update();
            });
            slide_ = 0;
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
        update();
    });
    rebuildCells();
}

CTabBar::~CTabBar() = default;

int CTabBar::currentIndex() const {
    return controller_ ? controller_->index() : 0;
}

QWidget* CTabBar::tabAt(int index) const {
    return index >= 0 && index < int(cells_.size()) ? cells_[index] : nullptr;
}

QStringList CTabBar::shownLabels() const {
    QStringList out;
    for (QWidget* c : cells_) {
        if (auto* cell = static_cast<Cell*>(c); cell->caption()) out << cell->caption()->text();
    }
    return out;
}

void CTabBar::rebuildCells() {
    for (QWidget* c : cells_) {
        // Custom tab views belong to the bar, not to the cell that showed them.
        for (QWidget* t : f_.tabs) {
            if (t->parentWidget() && t->parentWidget() == c) {
                t->hide();
                t->setParent(this);
            }
        }
        delete c;
    }
    cells_.clear();
    const EdgeInsets padding = f_.labelPadding.value_or(EdgeInsets::symmetric(16, 0));
    if (placeholders_) {
        for (int i = 0; i < kSkeletonTabs; ++i) {
            auto* caption = CText::body(QStringLiteral("index %1").arg(i));
            cells_.push_back(new Cell(this, i, caption, caption, padding));
        }
    } else if (!f_.tabs.empty()) {
        for (int i = 0; i < int(f_.tabs.size()); ++i) {
            f_.tabs[i]->show();
            cells_.push_back(new Cell(this, i, f_.tabs[i], nullptr, padding));
        }
    } else {
        for (int i = 0; i < f_.labels.size(); ++i) {
            auto* caption = CText::body(f_.labels[i]);
            cells_.push_back(new Cell(this, i, caption, caption, padding));
        }
    }
    for (QWidget* c : cells_) {
        c->show();
        c->installEventFilter(this);
    }
    restyle();
    relayoutCells();
}

void CTabBar::restyle() {
    const int selected = currentIndex();
    for (int i = 0; i < int(cells_.size()); ++i) {
        CText* caption = static_cast<Cell*>(cells_[i])->caption();
        if (!caption) continue;
        TextStyle s = CTextStyle::body();
        if (i == selected && !placeholders_) {
            s = s.withWeight(500).withColor(AppColors::current().text);
        } else {
            s = s.withColor(QColor::fromRgba(kTabUnselected));
        }
        caption->setStyle(s);
    }
}

void CTabBar::relayoutCells() {
    const int h = kHeight;
    const bool scrollable = f_.isScrollable || placeholders_;
    if (!scrollable) {
        const int n = int(cells_.size());
        strip_->setGeometry(0, 0, width(), h);
        for (int i = 0; i < n; ++i) {
            const int x0 = width() * i / std::max(1, n);
            const int x1 = width() * (i + 1) / std::max(1, n);
            cells_[i]->setGeometry(x0, 0, x1 - x0, h);
        }
        return;
    }
    int x = 0;
    for (QWidget* c : cells_) {
        const int w = c->sizeHint().width();
        c->setGeometry(x, 0, w, h);
        x += w;
    }
    const int total = x;
    // Keep the selected tab in view.
    if (QWidget* sel = tabAt(currentIndex())) {
        const QRect g = sel->geometry();
        if (g.left() < scroll_) scroll_ = g.left();
        if (g.right() + 1 > scroll_ + width()) scroll_ = g.right() + 1 - width();
    }
    scroll_ = std::clamp(scroll_, 0, std::max(0, total - width()));
    strip_->setGeometry(-scroll_, 0, std::max(total, width()), h);
}

QRectF CTabBar::indicatorRect() const {
    QWidget* sel = tabAt(currentIndex());
    if (!sel || placeholders_) return {};
    const QRect g(sel->mapTo(this, QPoint(0, 0)), sel->size());
    return QRectF(g.left(), kHeight - 2, g.width(), 2);
}

void CTabBar::tapTab(int index) {
    if (index < 0 || index >= int(cells_.size()) || placeholders_) return;
    controller_->setIndex(index);
    if (f_.onTap) {
        KitActivity::track(ActivityType::select, QStringLiteral("CTabBar"));
        f_.onTap(index);
    }
}

void CTabBar::syncSkeleton() {
    const bool skeleton = isSkeletonLoading(this);
    if (skeleton == placeholders_) return;
    placeholders_ = skeleton;
    rebuildCells();
}

QSize CTabBar::sizeHint() const {
    int w = 0;
    for (QWidget* c : cells_) w += c->sizeHint().width();
    return {w, kHeight};
}

QSize CTabBar::minimumSizeHint() const {
    return {0, kHeight};
}

void CTabBar::paintEvent(QPaintEvent*) {
    if (isSkeletonLoading(this) != placeholders_) {
        QTimer::singleShot(0, this, [this] { syncSkeleton(); });
    }
    QPainter p(this);
    if (f_.dividerHeight > 0) {
        p.fillRect(QRectF(0, height() - f_.dividerHeight, width(), f_.dividerHeight),
                   QColor::fromRgba(KitColors::dividerGrey));
    }
    QRectF ind = indicatorRect();
    if (slide_ < 1 && !slideFrom_.isEmpty() && !ind.isEmpty()) {
        const double t = slide_;
        ind = QRectF(slideFrom_.left() + (ind.left() - slideFrom_.left()) * t, ind.top(),
                     slideFrom_.width() + (ind.width() - slideFrom_.width()) * t, ind.height());
    }
    shownIndicator_ = ind;
    if (!ind.isEmpty()) p.fillRect(ind, QColor::fromRgba(kTabIndicator));
}

void CTabBar::resizeEvent(QResizeEvent*) {
    relayoutCells();
}

void CTabBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncSkeleton();
}

bool CTabBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (f_.isScrollable || placeholders_)) {
        auto* e = static_cast<QWheelEvent*>(event);
        const int delta = e->angleDelta().x() != 0 ? e->angleDelta().x() : e->angleDelta().y();
        scroll_ -= delta / 2;
        relayoutCells();
        return true;
    }
    (void)watched;
    return false;
}

CTabBarGeneral* CTabBar::general(int initialIndex, const QStringList& labels,
                                 std::function<void(int)> onChanged, GeneralArgs args) {
    return new CTabBarGeneral(initialIndex, labels, std::move(onChanged), std::move(args));
}

// ---- general ---------------------------------------------------------------------------------

CTabBarGeneral::CTabBarGeneral(int initialIndex, QStringList labels,
                               std::function<void(int)> onChanged, CTabBarGeneralArgs args,
                               QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      initialIndex_(initialIndex),
      onChanged_(std::move(onChanged)),
      args_(std::move(args)),
      currentIndex_(initialIndex) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    build();
}

QString CTabBarGeneral::generateKey(const QStringList& labels) {
    return QStringLiteral("ctabbarsimple-") + QString::number(qHash(labels.join(QLatin1Char('-'))));
}

void CTabBarGeneral::build() {
    delete bar_;
    delete controller_;
    key_ = generateKey(labels_);
    const int count = args_.tabs.empty() ? int(labels_.size()) : int(args_.tabs.size());
    controller_ = new CTabController(count, initialIndex_, this);
    currentIndex_ = controller_->index();
    connect(controller_, &CTabController::indexChanged, this,
            [this](int index) { currentIndex_ = index; });
    CTabBarFields f;
    f.controller = controller_;
    f.isScrollable = args_.isScrollable;
    f.labels = labels_;
    f.tabs = args_.tabs;
    f.dividerHeight = 1;
    f.onTap = [this](int index) {
        if (!args_.allowChange || args_.allowChange(index)) {
            if (onChanged_) onChanged_(index);
        } else {
            // Refused: the selection goes back, so the tap shows nothing.
            controller_->setIndex(controller_->previousIndex());
        }
    };
    bar_ = new CTabBar(std::move(f));
    bar_->setObjectName(key_);
    layout()->addWidget(bar_);
}

void CTabBarGeneral::update(const QStringList& labels, int initialIndex) {
    if (labels == labels_) {
        initialIndex_ = initialIndex;
        if (initialIndex != currentIndex_) controller_->animateTo(initialIndex);
        return;
    }
    labels_ = labels;
    initialIndex_ = initialIndex;
    // Custom tab views were made for the old labels.
    args_.tabs.clear();
    build();
}
