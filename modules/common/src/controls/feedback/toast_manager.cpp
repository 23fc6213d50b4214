#include "common/controls/feedback/toast_manager.h"

#include "common/clock.h"
#include "common/controls/feedback/c_toast.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/kit_timings.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <atomic>
#include <cmath>

// ---- CToast ----------------------------------------------------------------------------------

CToast::CToast(const QString& message, const QColor& color, QWidget* parent)
    : QWidget(parent), message_(message), color_(color) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 25, 0);
    row->setSpacing(0);
    row->addWidget(
        new CIcon(CIconSpec::svg(QStringLiteral("assets/svg/info.svg"), 16, 16, QColor(Qt::white))),
        0, Qt::AlignVCenter);
    row->addSpacing(8);
    auto* text = CText::body(message, {.color = QColor(Qt::white),
                                       .textAlign = TextAlign::center,
                                       .maxLines = 3,
                                       .overflow = TextOverflow::ellipsis});
    row->addWidget(text, 1, Qt::AlignVCenter);
    setMinimumHeight(56);
    setMaximumWidth(500);
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

QSize CToast::sizeHint() const {
    return QSize(500, std::max(56, layout()->sizeHint().height()));
}

int CToast::heightForWidth(int width) const {
    return std::max(56, layout()->totalHeightForWidth(width));
}

void CToast::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = AppDimen::current().isTablet() ? 4 : 0;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(path, color_);
}

// ---- ToastManager ----------------------------------------------------------------------------

ToastManager& ToastManager::instance() {
    static ToastManager manager;
    return manager;
}

void ToastManager::show(QWidget* toast, std::chrono::milliseconds duration) {
    if (!toast) return;
    if (!container_) {
        delete toast;
        return;
    }
    container_->addToast(toast, duration);
}

void ToastManager::clear() {
    if (container_) container_->clearAll();
}

// ---- ToastContainer --------------------------------------------------------------------------

struct ToastContainer::Item {
    QString id;
    QPointer<QWidget> toast;
    std::chrono::milliseconds duration{0};
    std::unique_ptr<ClockTimer> timer;
    QPointer<Row> row;
};

// One toast on screen: the toast and 4 pixels below it, growing in and shrinking out, and
// following a sideways drag until it is let go.
class ToastContainer::Row : public QWidget {
public:
    Row(ToastContainer* owner, const QString& id, QWidget* toast)
        : QWidget(owner), owner_(owner), id_(id), toast_(toast) {
        toast_->setParent(this);
        toast_->show();
        effect_ = new QGraphicsOpacityEffect(this);
        effect_->setOpacity(1.0);
        setGraphicsEffect(effect_);
    }

    QString id() const { return id_; }
    QWidget* toast() const { return toast_; }
    bool leaving() const { return leaving_; }

    int fullHeight(int width) const {
        const int h = toast_->hasHeightForWidth() ? toast_->heightForWidth(width)
                                                  : toast_->sizeHint().height();
        return h + 4;
    }
    int currentHeight(int width) const { return int(std::lround(fullHeight(width) * factor_)); }

    void setFactor(double f) {
        factor_ = f;
        effect_->setOpacity(std::clamp(f, 0.0, 1.0));
        owner_->relayout();
    }

    void animate(double from, double to, std::chrono::milliseconds duration,
                 std::function<void()> done) {
        if (anim_) anim_->stop();
        if (duration.count() <= 0) {
            setFactor(to);
            if (done) done();
            return;
        }
        anim_ = new QVariantAnimation(this);
        anim_->setStartValue(from);
        anim_->setEndValue(to);
        anim_->setDuration(int(duration.count()));
        connect(anim_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { setFactor(v.toDouble()); });
        connect(anim_, &QVariantAnimation::finished, this, [done] {
            if (done) done();
        });
        anim_->start(QAbstractAnimation::DeleteWhenStopped);
    }

    void markLeaving() {
        leaving_ = true;
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        toast_->setGeometry(dragX_, 0, width(), fullHeight(width()) - 4);
    }
    void mousePressEvent(QMouseEvent* e) override {
        dragging_ = e->button() == Qt::LeftButton;
        pressX_ = e->position().x();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!dragging_) return;
        dragX_ = int(e->position().x() - pressX_);
        toast_->move(dragX_, 0);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!dragging_) return;
        dragging_ = false;
        if (std::abs(dragX_) > width() / 4) {
            owner_->onSwipeDismiss(id_);
            return;
        }
        dragX_ = 0;
        toast_->move(0, 0);
    }

private:
    ToastContainer* owner_;
    QString id_;
    QWidget* toast_;
    QGraphicsOpacityEffect* effect_;
    QPointer<QVariantAnimation> anim_;
    double factor_ = 1.0;
    bool leaving_ = false;
    bool dragging_ = false;
    double pressX_ = 0;
    int dragX_ = 0;
};

ToastContainer::ToastContainer(QWidget* parent) : QWidget(parent) {
    // At most one container is reachable at a time: the newest.
    ToastManager::instance().container_ = this;
    hide();
}

ToastContainer::~ToastContainer() {
    for (auto& item : items_) {
        if (item->timer) item->timer->stop();
    }
    items_.clear();
    waiting_.clear();
    if (ToastManager::instance().container_ == this) ToastManager::instance().container_ = nullptr;
}

QString ToastContainer::nextToastId() {
    // A counter, not the clock: two toasts shown in the same microsecond still differ.
    static std::atomic<quint64> counter{0};
    return QStringLiteral("toast-") + QString::number(++counter);
}

void ToastContainer::addToast(QWidget* toast, std::chrono::milliseconds duration) {
    auto item = std::make_unique<Item>();
    item->id = nextToastId();
    item->toast = toast;
    item->duration = duration;
    toast->setParent(this);
    toast->hide();

    Clock& clock = Clock::instance();
    const qint64 now = clock.monotonicMs();
    const qint64 elapsed = lastInsertionMs_ ? now - *lastInsertionMs_ : kSpacing.count();
    if (elapsed >= kSpacing.count()) {
        insertToast(std::move(item));
        return;
    }
    // Waits until the spacing after the last insertion is over; all that arrive meanwhile
    // appear together then.
    item->timer = clock.createTimer();
    item->timer->setSingleShot(true);
    const QString id = item->id;
    connect(item->timer.get(), &ClockTimer::timeout, this, [this, id] {
        const auto it = std::find_if(waiting_.begin(), waiting_.end(),
                                     [&](const auto& w) { return w->id == id; });
        if (it == waiting_.end()) return;
        std::unique_ptr<Item> ready = std::move(*it);
        waiting_.erase(it);
        // The waiting timer is still emitting: release it after the emission.
        ready->timer.release()->deleteLater();
        insertToast(std::move(ready));
    });
    item->timer->start(std::chrono::milliseconds(kSpacing.count() - elapsed));
    waiting_.push_back(std::move(item));
}

void ToastContainer::insertToast(std::unique_ptr<Item> item) {
    if (!item->toast) return;
    lastInsertionMs_ = Clock::instance().monotonicMs();
    auto* row = new Row(this, item->id, item->toast);
    item->row = row;
    rows_.insert(rows_.begin(), QPointer<QWidget>(row));
    row->setFactor(0);
    row->show();

    item->timer = Clock::instance().createTimer();
    item->timer->setSingleShot(true);
    const QString id = item->id;
    connect(item->timer.get(), &ClockTimer::timeout, this, [this, id] { removeToast(id); });
    item->timer->start(item->duration);

    items_.insert(items_.begin(), std::move(item));
    show();
    raise();
    row->animate(0, 1, KitTimings::current().toastInsert, {});
    relayout();
    updateInput();

    if (int(items_.size()) > kMaxToasts) removeToast(items_.back()->id);
}

void ToastContainer::dropRow(Row* row, bool animated) {
    if (!row) return;
    row->markLeaving();
    auto gone = [this](Row* r) {
        std::erase_if(rows_, [r](const QPointer<QWidget>& w) { return !w || w == r; });
        r->hide();
        r->deleteLater();
        relayout();
        if (rows_.empty()) hide();
    };
    if (!animated) {
        gone(row);
        return;
    }
    QPointer<Row> guard(row);
    row->animate(1, 0, KitTimings::current().toastRemove, [guard, gone] {
        if (guard) gone(guard);
    });
}

void ToastContainer::removeToast(const QString& id) {
    const auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i->id == id; });
    if (it == items_.end()) return;
    std::unique_ptr<Item> item = std::move(*it);
    items_.erase(it);
    if (item->timer) {
        item->timer->stop();
        // May be the timer that is calling us right now.
        item->timer.release()->deleteLater();
    }
    dropRow(item->row, true);
    updateInput();
}

void ToastContainer::onSwipeDismiss(const QString& id) {
    const auto it =
        std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i->id == id; });
    if (it == items_.end()) return;
    std::unique_ptr<Item> item = std::move(*it);
    items_.erase(it);
    if (item->timer) item->timer->stop();
    dropRow(item->row, false);
    updateInput();
}

void ToastContainer::clearAll() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if ((*it)->timer) (*it)->timer->stop();
        dropRow((*it)->row, false);
    }
    items_.clear();
    for (auto& w : waiting_) {
        if (w->timer) w->timer->stop();
        if (w->toast) w->toast->deleteLater();
    }
    waiting_.clear();
    // Rows still shrinking away go at once too.
    for (const QPointer<QWidget>& w : std::vector<QPointer<QWidget>>(rows_)) {
        if (w) dropRow(static_cast<Row*>(w.data()), false);
    }
    updateInput();
}

QStringList ToastContainer::toastIds() const {
    QStringList ids;
    for (const auto& i : items_) ids << i->id;
    return ids;
}

std::vector<QWidget*> ToastContainer::toastViews() const {
    std::vector<QWidget*> views;
    for (const auto& i : items_) views.push_back(i->toast);
    return views;
}

int ToastContainer::rowCount() const {
    return int(std::count_if(rows_.begin(), rows_.end(),
                             [](const QPointer<QWidget>& w) { return w && !w->isHidden(); }));
}

void ToastContainer::updateInput() {
    // Without toasts the layer is out of the way everywhere, the top centre included.
    setAttribute(Qt::WA_TransparentForMouseEvents, items_.empty());
    if (rowCount() == 0) hide();
}

void ToastContainer::relayout() {
    QWidget* p = parentWidget();
    const int parentW = p ? p->width() : width();
    const int w = std::min(kMaxWidth, std::max(0, parentW));
    int y = 0;
    for (const QPointer<QWidget>& widget : rows_) {
        if (!widget || widget->isHidden()) continue;
        auto* r = static_cast<Row*>(widget.data());
        const int h = r->currentHeight(w);
        r->setGeometry(0, y, w, h);
        y += h;
    }
    setGeometry((parentW - w) / 2, 0, w, y);
}
