#include "common/controls/navigation/navigator.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>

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
        switch (route_->kind()) {
            case RouteKind::page:
                content->setGeometry(rect());
                return;
            case RouteKind::dialog:
                placeDialog(content);
                return;
            case RouteKind::bottomSheet:
                placeSheet(content);
                return;
            case RouteKind::popup:
                placePopup(content);
                return;
        }
    }

private:
    // The size the content asks for within `maxW` × `maxH`.
    static QSize fitted(QWidget* content, int maxW, int maxH, bool fillWidth) {
        const QSize maxSize = content->maximumSize();
        const QSize minSize = content->minimumSize();
        const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
        const QSizePolicy policy = content->sizePolicy();
        maxW = std::max(0, maxW);
        maxH = std::max(0, maxH);
        int w = (fillWidth || (policy.horizontalPolicy() & QSizePolicy::ExpandFlag))
                    ? maxSize.width()
                    : hint.width();
        w = std::clamp(w, std::min(minSize.width(), maxW), std::min(maxSize.width(), maxW));
        int h = content->hasHeightForWidth() ? content->heightForWidth(w) : hint.height();
        if (h < 0) h = hint.height();
        if (policy.verticalPolicy() & QSizePolicy::ExpandFlag) h = maxSize.height();
        h = std::clamp(h, std::min(minSize.height(), maxH), std::min(maxSize.height(), maxH));
        return {w, h};
    }

    void placeDialog(QWidget* content) {
        const QRectF avail = route_->insets().deflate(QRectF(rect()));
        const QSize s = fitted(content, int(avail.width()), int(avail.height()), false);
        const QPointF c = avail.center();
        content->setGeometry(int(c.x() - s.width() / 2.0), int(c.y() - s.height() / 2.0), s.width(),
                             s.height());
    }

    void placeSheet(QWidget* content) {
        const Route::ModalOptions& o = route_->modal_;
        const int maxW = o.sheetMaxWidth ? std::min(width(), int(*o.sheetMaxWidth)) : width();
        const int maxH = o.sheetScrollControlled ? height() : height() * 9 / 16;
        const QSize s = fitted(content, maxW, maxH, true);
        content->setGeometry((width() - s.width()) / 2, height() - s.height(), s.width(),
                             s.height());
    }

    void placePopup(QWidget* content) {
        const Route::ModalOptions& o = route_->modal_;
        const int pad = int(o.popupScreenPadding);
        const QSize s = fitted(content, width() - 2 * pad, height() - 2 * pad, false);
        const QRect a = o.popupAnchor;
        int x = std::clamp(a.left(), pad, std::max(pad, width() - pad - s.width()));
        int y = a.bottom() + 1;
        if (y + s.height() > height() - pad) {
            // No room below: above the anchor, else as low as it fits.
            y = a.top() - s.height() >= pad ? a.top() - s.height()
                                            : std::max(pad, height() - pad - s.height());
        }
        content->setGeometry(x, y, s.width(), s.height());
    }

public:
protected:
    void paintEvent(QPaintEvent*) override {
        if (!route_ || kind_ == RouteKind::page || route_->barrierColor().alpha() == 0) return;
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
        if (e->button() == Qt::BackButton) {
            if (route_ && route_->navigator() && route_->isCurrent())
                route_->navigator()->handleBack();
            return;
        }
        // The barrier takes every tap that misses the content; a tap on the content that no
        // control took stops here.
        const QWidget* content = route_ ? route_->content() : nullptr;
        const bool onContent = content && content->geometry().contains(e->position().toPoint());
        barrierPressed_ = kind_ != RouteKind::page && e->button() == Qt::LeftButton && !onContent;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!barrierPressed_) return;
        barrierPressed_ = false;
        if (route_ && route_->barrierDismissible() && rect().contains(e->position().toPoint())) {
            if (Navigator* nav = route_->navigator()) nav->removeRoute(route_);
        }
    }
    void keyPressEvent(QKeyEvent* e) override {
        Navigator* nav = route_ ? route_->navigator() : nullptr;
        if (nav && route_->isCurrent()) {
            if (e->key() == Qt::Key_Escape) {
                if (nav->handleEscape() || kind_ != RouteKind::page) return;
            } else if (e->key() == Qt::Key_Back) {
                nav->handleBack();
                return;
            }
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
             ModalOptions modal)
    : navigator_(navigator),
      kind_(kind),
      content_(content),
      settings_(std::move(settings)),
      modal_(std::move(modal)) {}

RouteAware::~RouteAware() {
    for (const QPointer<Navigator>& nav : subscribedTo_) {
        if (nav)
            std::erase_if(nav->subscriptions_, [this](const auto& s) { return s.aware == this; });
    }
}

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

void Route::releaseFocus(QWidget* widget) {
    QWidget* focused = QApplication::focusWidget();
    if (!widget || !focused || (focused != widget && !widget->isAncestorOf(focused))) return;
    Route* route = Route::of(widget);
    if (route && route->layer_ && route->layer_->isVisible()) {
        route->layer_->setFocus(Qt::OtherFocusReason);
    } else {
        focused->clearFocus();
    }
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
                            Route::ModalOptions modal) {
    if (!content) content = new QWidget;
    auto* route = new Route(this, kind, content, std::move(settings), std::move(modal));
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
    if (previous) tellSubscribers(previous, [](RouteAware* a) { a->didPushNext(); });
    for (NavigatorObserver* o : std::vector<NavigatorObserver*>(observers_)) {
        if (!replacing_) o->didPush(route, previous);
    }
    return route;
}

Route* Navigator::openPage(QWidget* page, RouteSettings settings) {
    return openRoute(RouteKind::page, page, std::move(settings), Route::ModalOptions{});
}

Route* Navigator::openDialog(QWidget* content, DialogRouteOptions options) {
    Route::ModalOptions m;
    m.barrierDismissible = options.barrierDismissible;
    m.backDismissible = options.backDismissible;
    m.barrierColor = options.barrierColor;
    m.insets = options.insets;
    return openRoute(RouteKind::dialog, content, std::move(options.settings), m);
}

Route* Navigator::openBottomSheet(QWidget* content, BottomSheetRouteOptions options) {
    Route::ModalOptions m;
    m.barrierDismissible = options.isDismissible;
    m.backDismissible = options.enableBack;
    m.barrierColor = options.barrierColor;
    m.sheetScrollControlled = options.isScrollControlled;
    m.sheetMaxWidth = options.maxWidth;
    return openRoute(RouteKind::bottomSheet, content, std::move(options.settings), m);
}

Route* Navigator::openPopup(QWidget* content, PopupRouteOptions options) {
    Route::ModalOptions m;
    m.barrierDismissible = options.barrierDismissible;
    m.backDismissible = options.backDismissible;
    m.popupAnchor = options.anchor;
    m.popupScreenPadding = options.screenPadding;
    return openRoute(RouteKind::popup, content, std::move(options.settings), m);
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

Route* Navigator::replaceNamed(Route* old, const QString& name, const QVariant& arguments) {
    QPointer<Route> replaced(old);
    replacing_ = true;
    Route* opened = nullptr;
    {
        const auto pushed = qScopeGuard([this] { replacing_ = false; });
        opened = openNamed(name, arguments);
    }
    if (!opened) return nullptr;
    for (NavigatorObserver* o : std::vector<NavigatorObserver*>(observers_)) {
        o->didReplace(opened, replaced);
    }
    quietRemoval_ = replaced;
    if (replaced) removeRoute(replaced);
    quietRemoval_ = nullptr;
    return opened;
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

QCoro::Task<QVariant> Navigator::showBottomSheet(QWidget* content,
                                                 BottomSheetRouteOptions options) {
    return openBottomSheet(content, std::move(options))->result();
}

QCoro::Task<QVariant> Navigator::showPopup(QWidget* content, PopupRouteOptions options) {
    return openPopup(content, std::move(options))->result();
}

bool Navigator::pop(const QVariant& result) {
    if (!canPop()) return false;
    return removeRoute(routes_.back(), result);
}

bool Navigator::maybePop(const QVariant& result) {
    Route* top = currentRoute();
    if (!top || !canPop()) return false;
    if (top->isModal() && !top->backDismissible()) return false;
    return removeRoute(top, result);
}

bool Navigator::runBackHandlers() {
    Route* top = currentRoute();
    if (!top) return false;
    std::vector<std::pair<quint64, BackHandler>> ask;
    for (auto it = backHandlers_.rbegin(); it != backHandlers_.rend(); ++it) {
        if (it->route == top) ask.emplace_back(it->id, it->handler);
    }
    for (auto& [id, handler] : ask) {
        const bool stillThere = std::any_of(backHandlers_.begin(), backHandlers_.end(),
                                            [id = id](const auto& e) { return e.id == id; });
        if (stillThere && handler && handler()) return true;
    }
    return false;
}

bool Navigator::handleEscape() {
    if (runBackHandlers()) return true;
    Route* top = currentRoute();
    if (!top || !top->isModal()) return false;
    if (top->backDismissible() && canPop()) removeRoute(top);
    return true;
}

bool Navigator::handleBack() {
    if (runBackHandlers()) return true;
    return maybePop();
}

quint64 Navigator::addBackHandler(Route* route, BackHandler handler) {
    const quint64 id = nextBackHandlerId_++;
    backHandlers_.push_back({id, route, std::move(handler)});
    return id;
}

void Navigator::removeBackHandler(quint64 id) {
    std::erase_if(backHandlers_, [id](const auto& e) { return e.id == id; });
}

void Navigator::subscribe(RouteAware* aware, Route* route) {
    if (!aware || !route || route->navigator() != this) return;
    const bool known =
        std::any_of(subscriptions_.begin(), subscriptions_.end(),
                    [&](const auto& s) { return s.aware == aware && s.route == route; });
    if (known) return;
    subscriptions_.push_back({aware, route});
    if (std::find(aware->subscribedTo_.begin(), aware->subscribedTo_.end(), this) ==
        aware->subscribedTo_.end()) {
        aware->subscribedTo_.push_back(this);
    }
    aware->didPush();
}

void Navigator::unsubscribe(RouteAware* aware) {
    std::erase_if(subscriptions_, [aware](const auto& s) { return s.aware == aware; });
    std::erase(aware->subscribedTo_, QPointer<Navigator>(this));
}

template <typename Fn>
void Navigator::tellSubscribers(Route* route, Fn fn) {
    std::vector<RouteAware*> told;
    for (const Subscription& s : subscriptions_) {
        if (s.route == route) told.push_back(s.aware);
    }
    for (RouteAware* a : told) {
        // A subscriber told earlier may have unsubscribed (or destroyed) another one.
        const bool still = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                       [&](const auto& s) { return s.aware == a; });
        if (still) fn(a);
    }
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
    tellSubscribers(route, [](RouteAware* a) { a->didPop(); });
    std::erase_if(subscriptions_, [route](const auto& s) { return s.route == route || !s.route; });
    std::erase_if(backHandlers_, [route](const auto& e) { return e.route == route || !e.route; });
    if (wasTop && previous) tellSubscribers(previous, [](RouteAware* a) { a->didPopNext(); });
    for (NavigatorObserver* o : std::vector<NavigatorObserver*>(observers_)) {
        if (route == quietRemoval_) break;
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
