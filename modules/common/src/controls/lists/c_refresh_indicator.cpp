#include "common/controls/lists/c_refresh_indicator.h"

#include "common/clock.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/theme/kit_timings.h"
#include "common/services/log_utils.h"

#include <QAbstractScrollArea>
#include <QCoro/QCoroTask>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <chrono>

namespace refresh_detail {
QCoro::Task<void> refreshRun(QPointer<CRefreshIndicator> view, CRefreshIndicator::OnRefresh cb) {
    try {
        co_await cb();
    } catch (...) {
        // The caller handles its own failures; the header must not stay.
        LogOptions quiet;
        quiet.show = false;
        LogUtils::error(std::current_exception(), {}, quiet);
    }
    if (!view) co_return;
    Clock::instance().singleShot(std::chrono::milliseconds(CRefreshIndicator::kCompletionPauseMs),
                                 view, [view] {
                                     if (view) view->finishRefresh();
                                 });
}
}  // namespace refresh_detail

CRefreshIndicator::CRefreshIndicator(QWidget* child, OnRefresh onRefresh, QWidget* parent)
    : QWidget(parent), child_(nullptr), onRefresh_(std::move(onRefresh)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setChild(child);
}

void CRefreshIndicator::setChild(QWidget* child) {
    if (child_ && child_ != child) {
        child_->hide();
        child_->deleteLater();
    }
    child_ = child;
    if (!child_) return;
    child_->setParent(this);
    QWidget* watched = child_;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(child_)) {
        watched = area->viewport();
    } else if (auto* areaInside = child_->findChild<QAbstractScrollArea*>()) {
        watched = areaInside->viewport();
    }
    watched->installEventFilter(this);
    child_->show();
    setExtent(extent_);
}

CRefreshIndicator::~CRefreshIndicator() = default;

QSize CRefreshIndicator::sizeHint() const {
    return child_ ? child_->sizeHint() : QSize(200, 100);
}

bool CRefreshIndicator::showsSpinner() const {
    return refreshing_ || extent_ >= kTriggerDistance;
}

bool CRefreshIndicator::atTop() const {
    auto* area = qobject_cast<QAbstractScrollArea*>(child_);
    if (!area && child_) area = child_->findChild<QAbstractScrollArea*>();
    return !area || area->verticalScrollBar()->value() <= area->verticalScrollBar()->minimum();
}

void CRefreshIndicator::setExtent(double extent) {
    extent_ = std::max(0.0, extent);
    if (child_) child_->setGeometry(0, int(extent_), width(), height());
    update();
}

void CRefreshIndicator::resizeEvent(QResizeEvent*) {
    setExtent(extent_);
}

void CRefreshIndicator::pullTo(double distance) {
    if (!onRefresh_ || refreshing_) return;
    setExtent(std::min(distance, kHeaderExtent * 1.5));
}

void CRefreshIndicator::release() {
    if (!onRefresh_ || refreshing_) return;
    if (extent_ >= kTriggerDistance) {
        setExtent(kHeaderExtent);
        requestRefresh();
    } else {
        setExtent(0);
    }
}

void CRefreshIndicator::requestRefresh() {
    if (!onRefresh_ || refreshing_) return;
    refreshing_ = true;
    const auto ms = KitTimings::current().refreshHeader;
    if (ms.count() > 0 && extent_ < kHeaderExtent) {
        auto* anim = new QVariantAnimation(this);
        anim->setStartValue(extent_);
        anim->setEndValue(kHeaderExtent);
        anim->setDuration(int(ms.count()));
        connect(anim, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { setExtent(v.toDouble()); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        setExtent(kHeaderExtent);
    }
    KitActivity::track(ActivityType::pullToRefresh, QStringLiteral("CRefreshIndicator"));
    runGuarded(refresh_detail::refreshRun(QPointer<CRefreshIndicator>(this), onRefresh_),
               "CRefreshIndicator");
}

void CRefreshIndicator::finishRefresh() {
    refreshing_ = false;
    setExtent(0);
    emit refreshCompleted();
}

bool CRefreshIndicator::eventFilter(QObject*, QEvent* event) {
    if (!onRefresh_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (atTop() && !refreshing_) {
                dragging_ = true;
                pressY_ = static_cast<QMouseEvent*>(event)->globalPosition().y();
            }
            break;
        case QEvent::MouseMove:
            if (dragging_) {
                const double dy = static_cast<QMouseEvent*>(event)->globalPosition().y() - pressY_;
                if (dy > 0) {
                    pullTo(dy * 0.6);  // the pull resists the finger
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            if (dragging_) {
                dragging_ = false;
                if (extent_ > 0) {
                    release();
                    return true;
                }
            }
            break;
        default:
            break;
    }
    return false;
}

void CRefreshIndicator::paintEvent(QPaintEvent*) {
    if (!showsSpinner()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, std::min(extent_, kHeaderExtent) / 2);
    p.translate(centre);
    for (int i = 0; i < 12; ++i) {
        p.setPen(QPen(QColor(0x99, 0x99, 0x99, 60 + i * 16), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -5), QPointF(0, -9.5));
        p.rotate(30);
    }
}
