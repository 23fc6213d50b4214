#include "common/controls/navigator.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

// One route's layer: a page fills it; a dialog's content is centred over a barrier.
class Navigator::RouteLayer : public QWidget {
public:
    RouteLayer(Route* route, QWidget* parent)
        : QWidget(parent), route_(route), kind_(route->kind()) {
        setFocusPolicy(Qt::StrongFocus);
    }

    Route* route() const { return route_; }

    void place() {
        if (!route_) return;
        QWidget* content = route_->content();
        if (!content) return;
        if (route_->kind() == RouteKind::page) {
            content->setGeometry(rect());
            return;
        }
        const QRectF avail = route_->insets().deflate(QRectF(rect()));
        const QSize maxSize = content->maximumSize();
        const QSize minSize = content->minimumSize();
        const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
        const QSizePolicy policy = content->sizePolicy();
        const int availW = std::max(0, int(avail.width()));
        const int availH = std::max(0, int(avail.height()));
        int w =
            (policy.horizontalPolicy() & QSizePolicy::ExpandFlag) ? maxSize.width() : hint.width();
        w = std::clamp(w, std::min(minSize.width(), availW), std::min(maxSize.width(), availW));
        int h = content->hasHeightForWidth() ? content->heightForWidth(w) : hint.height();
        if (policy.verticalPolicy() & QSizePolicy::ExpandFlag) h = maxSize.height();
        h = std::clamp(h, std::min(minSize.height(), availH), std::min(maxSize.height(), availH));
        const QPointF c = avail.center();
        content->setGeometry(int(c.x() - w / 2.0), int(c.y() - h / 2.0), w, h);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!route_ || kind_ != RouteKind::dialog) return;
        QPainter p(this);
        p.fillRect(rect(), route_->barrierColor());
    }
    void resizeEvent(QResizeEvent*) override { place(); }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) place();
        return QWidget::event(e);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (route_ && watched == route_->content() && e->type() == QEvent::LayoutRequest) place();
        return false;
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The barrier takes every tap that misses the content; a tap on the content that no
        // control took stops here.
        const QWidget* content = route_ ? route_->content() : nullptr;
        const bool onContent = content && content->geometry().contains(e->position().toPoint());
        barrierPressed_ = kind_ == RouteKind::dialog && e->button() == Qt::LeftButton && !onContent;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!barrierPressed_) return;
        barrierPressed_ = false;
        if (route_ && route_->barrierDismissible() && rect().contains(e->position().toPoint())) {
            if (Navigator* nav = route_->navigator()) nav->removeRoute(route_);
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && kind_ == RouteKind::dialog) {
            if (route_ && route_->backDismissible() && route_->isCurrent()) {
                if (Navigator* nav = route_->navigator()) nav->pop();
            }
            return;
        }
        QWidget::keyPressEvent(e);
    }

public:
    void watchContent() {
        if (route_->content()) route_->content()->installEventFilter(this);
    }

private:
    QPointer<Route> route_;
    RouteKind kind_;
    bool barrierPressed_ = false;
};

// ---- Route -----------------------------------------------------------------------------------

Route::Route(Navigator* navigator, RouteKind kind, QWidget* content, RouteSettings settings,
             DialogRouteOptions dialog)
    : navigator_(navigator),
      kind_(kind),
      content_(content),
      settings_(std::move(settings)),
      dialog_(std::move(dialog)) {}

bool Route::isFirst() const {
    return navigator_ && !navigator_->routes_.empty() && navigator_->routes_.front() == this;
}

bool Route::isCurrent() const {
    return navigator_ && navigator_->currentRoute() == this;
}

QCoro::Task<QVariant> Route::result() const {
    return Navigator::awaitResult(completer_.future());
}

Route* Route::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* layer = dynamic_cast<const Navigator::RouteLayer*>(w)) return layer->route();
    }
    return nullptr;
}

// ---- Navigator -------------------------------------------------------------------------------

Navigator::Navigator(QWidget* parent) : QWidget(parent) {}

Navigator::~Navigator() {
    // Whoever still waits on a route hears "no value"; later, not from inside this destructor.
    for (Route* r : routes_) {
        r->active_ = false;
        Completer<QVariant> completer = r->completer_;
        QMetaObject::invokeMethod(
            qApp, [completer]() mutable { completer.tryComplete(QVariant()); },
            Qt::QueuedConnection);
        delete r->layer_;
        delete r;
    }
    routes_.clear();
}

Navigator* Navigator::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* nav = dynamic_cast<const Navigator*>(w)) return const_cast<Navigator*>(nav);
    }
    return nullptr;
}

QCoro::Task<QVariant> Navigator::awaitResult(Completer<QVariant>::Future future) {
    co_return co_await future;
}

Route* Navigator::openRoute(RouteKind kind, QWidget* content, RouteSettings settings,
                            DialogRouteOptions dialog) {
    if (!content) content = new QWidget;
    auto* route = new Route(this, kind, content, std::move(settings), std::move(dialog));
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window()) route->focusBefore_ = focused;

    auto* layer = new RouteLayer(route, this);
    route->layer_ = layer;
    content->setParent(layer);
    layer->setGeometry(rect());
    layer->watchContent();
    layer->place();
    Route* previous = currentRoute();
    routes_.push_back(route);
    updateVisibility();
    layer->show();
    layer->raise();
    content->show();
    // The new route takes the keyboard (Escape reaches its layer); the old focus comes back
    // when it closes.
    if (content->focusPolicy() != Qt::NoFocus) {
        content->setFocus(Qt::OtherFocusReason);
    } else {
        layer->setFocus(Qt::OtherFocusReason);
    }
    for (NavigatorObserver* o : std::vector<NavigatorObserver*>(observers_)) {
        o->didPush(route, previous);
    }
    return route;
}

Route* Navigator::openPage(QWidget* page, RouteSettings settings) {
    return openRoute(RouteKind::page, page, std::move(settings), DialogRouteOptions{});
}

Route* Navigator::openDialog(QWidget* content, DialogRouteOptions options) {
    RouteSettings settings = options.settings;
    return openRoute(RouteKind::dialog, content, std::move(settings), std::move(options));
}

Route* Navigator::openNamed(const QString& name, const QVariant& arguments) {
    RouteSettings settings{name, arguments};
    QWidget* page = factory_ ? factory_(settings) : nullptr;
    if (!page) {
        qWarning().noquote() << "Navigator: no page for the route" << name;
        return nullptr;
    }
    return openPage(page, std::move(settings));
}

QCoro::Task<QVariant> Navigator::push(QWidget* page, RouteSettings settings) {
    return openPage(page, std::move(settings))->result();
}

QCoro::Task<QVariant> Navigator::pushNamed(const QString& name, const QVariant& arguments) {
    if (Route* r = openNamed(name, arguments)) return r->result();
    Completer<QVariant> none;
    none.complete(QVariant());
    return awaitResult(none.future());
}

QCoro::Task<QVariant> Navigator::showDialog(QWidget* content, DialogRouteOptions options) {
    return openDialog(content, std::move(options))->result();
}

bool Navigator::pop(const QVariant& result) {
    if (!canPop()) return false;
    return removeRoute(routes_.back(), result);
}

bool Navigator::maybePop(const QVariant& result) {
    Route* top = currentRoute();
    if (!top || !canPop()) return false;
    if (top->kind() == RouteKind::dialog && !top->backDismissible()) return false;
    return removeRoute(top, result);
}

bool Navigator::removeRoute(Route* route, const QVariant& result) {
    const auto it = std::find(routes_.begin(), routes_.end(), route);
    if (it == routes_.end() || routes_.size() <= 1) return false;
    const bool wasTop = route == routes_.back();
    routes_.erase(it);
    route->active_ = false;
    Route* previous = currentRoute();
    updateVisibility();
    if (route->layer_) {
        route->layer_->hide();
        route->layer_->deleteLater();
    }
    if (wasTop) {
        if (route->focusBefore_) {
            route->focusBefore_->setFocus(Qt::OtherFocusReason);
        } else if (previous && previous->layer_) {
            previous->layer_->setFocus(Qt::OtherFocusReason);
        }
    }
    for (NavigatorObserver* o : std::vector<NavigatorObserver*>(observers_)) {
        if (wasTop) {
            o->didPop(route, previous);
        } else {
            o->didRemove(route, previous);
        }
    }
    // Last: the awaiting caller resumes from here and may open or close routes itself.
    Completer<QVariant> completer = route->completer_;
    route->deleteLater();
    completer.tryComplete(result);
    return true;
}

void Navigator::popUntil(const std::function<bool(Route*)>& predicate) {
    while (canPop() && !predicate(currentRoute())) pop();
}

void Navigator::addObserver(NavigatorObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void Navigator::removeObserver(NavigatorObserver* observer) {
    std::erase(observers_, observer);
}

void Navigator::updateVisibility() {
    // Pages are opaque: what lies under the top page is hidden.
    bool covered = false;
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        Route* r = *it;
        if (r->layer_) r->layer_->setVisible(!covered);
        if (r->kind() == RouteKind::page) covered = true;
    }
}

void Navigator::resizeEvent(QResizeEvent*) {
    for (Route* r : routes_) {
        if (r->layer_) r->layer_->setGeometry(rect());
    }
}
