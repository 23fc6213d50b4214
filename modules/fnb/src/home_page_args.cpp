#include "fnb/home_page_args.h"

#include <QCoro/QCoroTask>

#include "common/app_links/app_link_helper.h"
#include "common/di/service_locator.h"
#include "common/session/common_func.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "fnb/fnb_catalogues.h"
#include "fnb/fnb_config.h"

namespace {

// Saved names are read once each: a list edited elsewhere may hold a name twice, and the grid
// and bar show every component and tab once.
QStringList homeArgsWanted(const QStringList& defaults, const std::optional<QStringList>& saved) {
    QStringList wanted;
    for (const QString& name : saved.value_or(defaults)) {
        if (!wanted.contains(name)) wanted << name;
    }
    return wanted;
}

template <class Item, class Key>
std::vector<Item> homeArgsSelect(const std::vector<Item>& available, const QStringList& wanted,
                                 Key key) {
    std::vector<Item> out;
    for (const QString& name : wanted) {
        const auto it = std::find_if(available.begin(), available.end(),
                                     [&](const Item& i) { return key(i) == name; });
        if (it != available.end()) out.push_back(*it);
    }
    return out;
}

// The edition's start hook, then the app link that waited for the navigator.
QCoro::Task<void> homeArgsOnInit(const FnbConfig* config, QWidget* context) {
    co_await config->onHomePageInit(context);
    AppLinkHelper::instance().processQueuedDeeplinks();
}

}  // namespace

HomePageArgsSources HomePageArgsSources::standard() {
    HomePageArgsSources s;
    s.savedList = [](const QString& key) -> std::optional<QStringList> {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        return prefs ? prefs->getStringList(key) : std::nullopt;
    };
    s.hasLoginDevice = [] { return CommonFunc::getLoginDevice().has_value(); };
    s.isCashier = [] { return CommonFunc::isCashier(); };
    s.allComponents = [] { return getAllComponents(); };
    s.utilities = [] { return getAllUtilities(); };
    return s;
}

HomePageAgrs buildHomePageArgs(const FnbConfig& config, const HomePageArgsSources& sources) {
    HomePageAgrs args;
    args.navbarItems = config.navbarItems();
    std::vector<ComponentItem> available = sources.allComponents();
    if (sources.hasLoginDevice() && !sources.isCashier()) {
        std::erase_if(available, [](const ComponentItem& i) {
            return i.component == Component::prepaidCard || i.component == Component::eInvoice;
        });
    }
    const QStringList navbarDefaults = {QString::number(enumId(NavbarEnum::dashboard)),
                                        QString::number(enumId(NavbarEnum::setting))};
    QStringList componentDefaults;
    for (Component c : config.defaultComponents()) {
        const std::string_view n = enumName(c);
        componentDefaults << QString::fromLatin1(n.data(), qsizetype(n.size()));
    }
    const QStringList wantedTabs = homeArgsWanted(
        navbarDefaults, sources.savedList(QString::fromLatin1(PrefKeys::kFnbNavbarItems)));
    const QStringList wantedComponents = homeArgsWanted(
        componentDefaults, sources.savedList(QString::fromLatin1(PrefKeys::kFnbComponents)));
    args.selectedNavbarItems =
        homeArgsSelect(args.navbarItems, wantedTabs, [](const NavbarItem& i) { return i.idText(); });
    args.selectedComponents = homeArgsSelect(available, wantedComponents,
                                             [](const ComponentItem& i) { return i.name(); });
    args.allComponents = std::move(available);
    const FnbConfig* cfg = &config;
    args.onInit = [cfg](QWidget* context) { return homeArgsOnInit(cfg, context); };
    args.onSelectDevice = &FnbConfig::onSelectDevice;
    args.setSecondaryEventHandler = &FnbConfig::setSecondaryEventHandler;
    args.moreComponent = config.moreComponent();
    args.utilities = sources.utilities();
    return args;
}
