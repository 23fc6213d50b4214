#pragma once

// moc need not read the awaitables (their constraints are beyond its parser).
#ifndef Q_MOC_RUN
#include "common/completer.h"
#endif
#include "common/controls/edge_insets.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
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

enum class RouteKind { page, dialog };

// How a dialog route shows: its content centred over a barrier, inside `insets` from the
// navigator's edges, no larger than the content's maximum size.
struct DialogRouteOptions {
    bool barrierDismissible = true;  // a tap on the barrier closes it without a value
    QColor barrierColor = QColor(0, 0, 0, 0x8A);
    EdgeInsets insets = EdgeInsets::symmetric(40, 24);
    bool backDismissible = true;  // Escape (the back action) closes it without a value
    RouteSettings settings;
};

// One entry of a navigator's stack. Its result is what it was popped with (an invalid QVariant
// when it was closed without a value, or when its navigator went away).
class Route : public QObject {
public:
    const RouteSettings& settings() const { return settings_; }
    RouteKind kind() const { return kind_; }
    QWidget* content() const { return content_; }
    Navigator* navigator() const { return navigator_; }
    bool barrierDismissible() const { return dialog_.barrierDismissible; }
    bool backDismissible() const { return dialog_.backDismissible; }
    QColor barrierColor() const { return dialog_.barrierColor; }
    EdgeInsets insets() const { return dialog_.insets; }
    bool isFirst() const;
    bool isCurrent() const;
    bool isActive() const { return active_; }
    // Waits for the route's result.
    QCoro::Task<QVariant> result() const;

    // The route whose content holds `widget`, else nullptr.
    static Route* of(const QWidget* widget);

private:
    friend class Navigator;
    Route(Navigator* navigator, RouteKind kind, QWidget* content, RouteSettings settings,
          DialogRouteOptions dialog);

    Navigator* navigator_;
    RouteKind kind_;
    QPointer<QWidget> content_;
    RouteSettings settings_;
    DialogRouteOptions dialog_;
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
};

// The page stack of one window. Pages fill it; dialogs float over a barrier above the pages. A
// caller awaits the result of the route it opened. Opening never blocks: there is no nested
// event loop anywhere.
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
    // Opens the page the route factory makes for `name`; nullptr (and a log line) when it makes
    // none.
    Route* openNamed(const QString& name, const QVariant& arguments = {});

    // Opens and waits for the result.
    QCoro::Task<QVariant> push(QWidget* page, RouteSettings settings = {});
    QCoro::Task<QVariant> pushNamed(const QString& name, const QVariant& arguments = {});
    QCoro::Task<QVariant> showDialog(QWidget* content, DialogRouteOptions options = {});

    bool canPop() const { return routes_.size() > 1; }
    // Closes the top route with `result`. The first page is never popped.
    bool pop(const QVariant& result = {});
    // The back action: closes the top route when it lets the back action close it.
    bool maybePop(const QVariant& result = {});
    // Closes `route` wherever it is in the stack.
    bool removeRoute(Route* route, const QVariant& result = {});
    void popUntil(const std::function<bool(Route*)>& predicate);

    Route* currentRoute() const { return routes_.empty() ? nullptr : routes_.back(); }
    int depth() const { return int(routes_.size()); }
    const std::vector<Route*>& routes() const { return routes_; }

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Route;
    class RouteLayer;
    Route* openRoute(RouteKind kind, QWidget* content, RouteSettings settings,
                     DialogRouteOptions dialog);
    void updateVisibility();
    static QCoro::Task<QVariant> awaitResult(Completer<QVariant>::Future future);

    std::vector<Route*> routes_;
    std::vector<NavigatorObserver*> observers_;
    RouteFactory factory_;
};
