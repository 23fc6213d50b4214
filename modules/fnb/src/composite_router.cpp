#include "fnb/composite_router.h"

#include <QWidget>

#include "common/services/log_utils.h"
#include "fnb/route_not_found_page.h"

CompositeRouter::CompositeRouter(std::vector<ModuleRouter> moduleRouters, ModuleRouter appRoutes)
    : moduleRouters_(std::move(moduleRouters)), appRoutes_(std::move(appRoutes)) {}

CompositeRouter::Resolution CompositeRouter::resolve(const RouteSettings& settings) const {
    if (appRoutes_.generate) {
        if (auto desc = appRoutes_.generate(settings)) return {*std::move(desc), appRoutes_.name};
    }
    for (const ModuleRouter& module : moduleRouters_) {
        if (!module.generate) continue;
        if (auto desc = module.generate(settings)) return {*std::move(desc), module.name};
    }
    RouteSpec notFound{settings, [](const RouteSettings&) { return new RouteNotFoundPage; }, false};
    return {std::move(notFound), QString()};
}

QWidget* CompositeRouter::operator()(const RouteSettings& settings) const {
    return AppRouteFactory::build(resolve(settings).desc);
}

std::vector<CompositeRouter::Duplicate> CompositeRouter::findDuplicates() const {
    std::vector<const ModuleRouter*> all{&appRoutes_};
    for (const ModuleRouter& module : moduleRouters_) all.push_back(&module);
    QStringList names;
    for (const ModuleRouter* module : all) {
        for (const QString& name : module->routeNames) {
            if (!names.contains(name)) names << name;
        }
    }
    std::vector<Duplicate> duplicates;
    for (const QString& name : names) {
        const RouteSettings settings{name, {}};
        QStringList answering;
        for (const ModuleRouter* module : all) {
            if (module->generate && module->generate(settings)) answering << module->name;
        }
        if (answering.size() > 1) duplicates.push_back({name, answering});
    }
    return duplicates;
}

bool CompositeRouter::checkNoDuplicates() const {
    const std::vector<Duplicate> duplicates = findDuplicates();
    for (const Duplicate& d : duplicates) {
        LogUtils::error(
            QStringLiteral("Route %1 is answered by %2").arg(d.route, d.generators.join(", ")), {},
            LogOptions{.show = false});
    }
    return duplicates.empty();
}

QWidget* AppRouteFactory::build(const RouteSpec& desc) {
    return desc.builder ? desc.builder(desc.settings) : nullptr;
}
