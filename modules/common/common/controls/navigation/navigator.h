#pragma once

// moc need not read the awaitables (their constraints are beyond its parser).
#ifndef Q_MOC_RUN
#include "common/completer.h"
#endif
#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}

class Navigator;

// The name and arguments a route was opened with.
struct RouteSettings {
    QString name;
    QVariant arguments;
};

// page: fills the navigator and hides what lies under it. dialog: centred over a barrier.
// bottomSheet: along the bottom edge over a barrier. popup: beside the control it opens from, over
// a clear barrier (menus).
enum class RouteKind { page, dialog, bottomSheet, popup };

// How a dialog route shows: its content centred over a barrier, inside `insets` from the
// navigator's edges, no larger than the content's maximum size.
struct DialogRouteOptions {
    bool barrierDismissible = true;  // a tap on the barrier closes it without a value
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    EdgeInsets insets = EdgeInsets::symmetric(40, 24);
    bool backDismissible = true;  // Escape (the back action) closes it without a value
    RouteSettings settings;
};

// How a bottom sheet shows: full width (or at most `maxWidth`, centred) along the bottom edge,
// as high as its content up to 9/16 of the navigator (all of it when scroll-controlled).
struct BottomSheetRouteOptions {
    bool isDismissible = true;  // a tap on the barrier closes it without a value
    bool enableBack = true;     // Escape (the back action) closes it without a value
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    bool isScrollControlled = false;
    std::optional<double> maxWidth;
    RouteSettings settings;
};

// How a popup shows: under `anchor` (the box of the control it opens from, in the navigator's
// coordinates), aligned to its left edge and moved to stay `screenPadding` inside the navigator;
// above the anchor when there is no room below. A tap beside it closes it without a value.
struct PopupRouteOptions {
    QRect anchor;
    bool barrierDismissible = true;
    bool backDismissible = true;
    double screenPadding = 8;
    RouteSettings settings;
};

// Told of its own route's life and of the routes that cover and uncover it. A subscriber is told
// didPush at once when it subscribes (its route is already pushed), then didPushNext when a route
// is pushed onto its route, didPopNext when that route is popped and its route is on top again,
// and didPop when its own route is popped. It unsubscribes itself when destroyed.
class RouteAware {
public:
    virtual ~RouteAware();
    virtual void didPush() {}
    virtual void didPop() {}
    virtual void didPushNext() {}
    virtual void didPopNext() {}

private:
    friend class Navigator;
    std::vector<QPointer<Navigator>> subscribedTo_;
};

// One entry of a navigator's stack. Its result is what it was popped with (an invalid QVariant
// when it was closed without a value, or when its navigator went away).
class Route : public QObject {
public:
    const RouteSettings& settings() const { return settings_; }
    RouteKind kind() const { return kind_; }
    QWidget* content() const { return content_; }
    Navigator* navigator() const { return navigator_; }
    bool barrierDismissible() const { return modal_.barrierDismissible; }
    bool backDismissible() const { return modal_.backDismissible; }
    QColor barrierColor() const { return modal_.barrierColor; }
    EdgeInsets insets() const { return modal_.insets; }
    // Every kind but a page floats over the route under it.
    bool isModal() const { return kind_ != RouteKind::page; }
    bool isFirst() const;
    bool isCurrent() const;
    bool isActive() const { return active_; }
    // Waits for the route's result.
    QCoro::Task<QVariant> result() const;

    // The route whose content holds `widget`, else nullptr.
    static Route* of(const QWidget* widget);
    // Takes the keyboard focus from `widget` (or from what has it inside `widget`) and hands it to
    // the route holding it, as a field that is done with the keyboard does: Escape and Back still
    // reach the route. Outside a route the focus is simply cleared. Nothing happens when the focus
    // is elsewhere.
    static void releaseFocus(QWidget* widget);

private:
    friend class Navigator;
    // What the layer of a route that is not a page needs to know.
    struct ModalOptions {
        bool barrierDismissible = true;
        bool backDismissible = true;
        QColor barrierColor = Qt::transparent;
        EdgeInsets insets;
        bool sheetScrollControlled = false;
        std::optional<double> sheetMaxWidth;
        QRect popupAnchor;
        double popupScreenPadding = 8;
    };
    Route(Navigator* navigator, RouteKind kind, QWidget* content, RouteSettings settings,
          ModalOptions modal);

    Navigator* navigator_;
    RouteKind kind_;
    QPointer<QWidget> content_;
    RouteSettings settings_;
    ModalOptions modal_;
    QWidget* layer_ = nullptr;
    QPointer<QWidget> focusBefore_;
    Completer<QVariant> completer_;
    bool active_ = true;
};

// Told of the navigator's changes, in the order observers were added.
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(Route* route, Route* previousRoute) {}
    virtual void didPop(Route* route, Route* previousRoute) {}
    virtual void didRemove(Route* route, Route* previousRoute) {}
    // replaceNamed: `newRoute` took the place of `oldRoute` (told instead of a push and a remove).
    virtual void didReplace(Route* newRoute, Route* oldRoute) {}
};

// The page stack of one window. Pages fill it; dialogs, bottom sheets and popups float over a
// barrier above the pages. A caller awaits the result of the route it opened. Opening never
// blocks: there is no nested event loop anywhere.
//
// The back action (Escape, the keyboard's or the mouse's back key) first asks the back handlers of
// the route on top, newest first: one that answers true has handled it (an open speed dial
// closes instead of the page). Otherwise Escape closes a floating route that allows it, and the
// back keys also close a page.
class Navigator : public QWidget {
    Q_OBJECT

public:
    // Makes the page of a named route; nullptr for a name it does not know.
    using RouteFactory = std::function<QWidget*(const RouteSettings&)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator whose stack holds `widget` (nearest first), else nullptr.
    static Navigator* maybeOf(const QWidget* widget);

    void setRouteFactory(RouteFactory factory) { factory_ = std::move(factory); }

    // Opens a route now and returns it; its result is awaited through Route::result().
    Route* openPage(QWidget* page, RouteSettings settings = {});
    Route* openDialog(QWidget* content, DialogRouteOptions options = {});
    Route* openBottomSheet(QWidget* content, BottomSheetRouteOptions options = {});
    Route* openPopup(QWidget* content, PopupRouteOptions options);
    // Opens the page the route factory makes for `name`; nullptr (and a log line) when it makes
    // none.
    Route* openNamed(const QString& name, const QVariant& arguments = {});

    // Opens and waits for the result.
    QCoro::Task<QVariant> push(QWidget* page, RouteSettings settings = {});
    QCoro::Task<QVariant> pushNamed(const QString& name, const QVariant& arguments = {});
    QCoro::Task<QVariant> showDialog(QWidget* content, DialogRouteOptions options = {});
    QCoro::Task<QVariant> showBottomSheet(QWidget* content, BottomSheetRouteOptions options = {});
    QCoro::Task<QVariant> showPopup(QWidget* content, PopupRouteOptions options);

    bool canPop() const { return routes_.size() > 1; }
    // Closes the top route with `result`. The first page is never popped.
    bool pop(const QVariant& result = {});
    // The back action: closes the top route when it lets the back action close it.
    bool maybePop(const QVariant& result = {});
    // Closes `route` wherever it is in the stack.
    bool removeRoute(Route* route, const QVariant& result = {});
    // Opens the named route and closes `old` (when still open); null when no page is made.
    Route* replaceNamed(Route* old, const QString& name, const QVariant& arguments = {});
    void popUntil(const std::function<bool(Route*)>& predicate);

    // ---- the back action ----
    // Answers true when it has handled the back action.
    using BackHandler = std::function<bool()>;
    // Registers a handler that counts while `route` is on top; returns its id.
    quint64 addBackHandler(Route* route, BackHandler handler);
    void removeBackHandler(quint64 id);
    // Escape: the handlers, then closes the top route when it floats and allows it.
    bool handleEscape();
    // The back key: the handlers, then maybePop (pages included).
    bool handleBack();

    // ---- route-aware subscribers ----
    void subscribe(RouteAware* aware, Route* route);
    void unsubscribe(RouteAware* aware);

    Route* currentRoute() const { return routes_.empty() ? nullptr : routes_.back(); }
    int depth() const { return int(routes_.size()); }
    const std::vector<Route*>& routes() const { return routes_; }

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Route;
    friend class RouteAware;
    class RouteLayer;
    Route* openRoute(RouteKind kind, QWidget* content, RouteSettings settings,
                     Route::ModalOptions modal);
    void updateVisibility();
    bool runBackHandlers();
    template <typename Fn>
    void tellSubscribers(Route* route, Fn fn);
    static QCoro::Task<QVariant> awaitResult(Completer<QVariant>::Future future);

    struct BackHandlerEntry {
        quint64 id;
        QPointer<Route> route;
        BackHandler handler;
    };
    struct Subscription {
        RouteAware* aware;
        QPointer<Route> route;
    };

    std::vector<Route*> routes_;
    std::vector<NavigatorObserver*> observers_;
    RouteFactory factory_;
    std::vector<BackHandlerEntry> backHandlers_;
    quint64 nextBackHandlerId_ = 1;
    bool replacing_ = false;          // the push of a replace is not told as a push
    Route* quietRemoval_ = nullptr;  // nor its removal as a removal
    std::vector<Subscription> subscriptions_;
};
