#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "initializer/route_description.h"

// One module's route generator with the names it answers (for the check that no name is answered
// twice).
struct ModuleRouter {
    QString name;  // "SplashRoutes"
    RouteGenerator generate;
    QStringList routeNames;
};

// Turns a route name into a page: the edition's own routes first, then each module's generator
// in list order (the first answer wins), and the not-found page for any other name. Built once at
// start-up; the root navigator's route factory for the whole run.
class CompositeRouter {
public:
    CompositeRouter(std::vector<ModuleRouter> moduleRouters, ModuleRouter appRoutes);

    struct Resolution {
        RouteSpec desc;
        QString answeredBy;  // the generator's name; empty for the not-found page
    };
    // Never fails: an unknown name gives the not-found page with the settings kept.
    Resolution resolve(const RouteSettings& settings) const;
    // The page of the route (AppRouteFactory over resolve()).
    QWidget* operator()(const RouteSettings& settings) const;

    // A name answered by more than one generator, and by which ones in asking order.
    struct Duplicate {
        QString route;
        QStringList generators;
        bool operator==(const Duplicate&) const = default;
    };
    // Asks every generator (and the edition's routes) for every declared name.
    std::vector<Duplicate> findDuplicates() const;
    // Logs each duplicate as an error; returns whether there was none.
    bool checkNoDuplicates() const;

private:
    std::vector<ModuleRouter> moduleRouters_;
    ModuleRouter appRoutes_;
};

// Makes the page of a route description with the platform's default transition (the navigator's).
class AppRouteFactory {
public:
    static QWidget* build(const RouteSpec& desc);
};
