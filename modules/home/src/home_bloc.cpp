#include "home/home_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/bloc/stream_utils.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/enums/screen_enums.h"
#include "common/menu/utility_type.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/app_preferences.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "data/pref_keys.h"
#include "domain/setting_use_case.h"
#include "domain/shop_branch_use_case.h"

namespace {

const QStringList& homeDefaultComponentNames() {
    static const QStringList names = {
        QStringLiteral("atTable"), QStringLiteral("atCounter"), QStringLiteral("online"),
        QStringLiteral("eInvoice"), QStringLiteral("report"),   QStringLiteral("sync"),
        QStringLiteral("setting"),  QStringLiteral("utilities")};
    return names;
}

std::optional<ShopOptions> homeShopOptions() {
    auto useCase = ServiceLocator::instance().getOrNull<SettingUseCase>();
    return useCase ? useCase->getShopOptionsLocalNullable() : std::nullopt;
}

std::shared_ptr<const User> homeSignedInUser() {
    auto account = UserManager::instance().userAs<SignedInUser>();
    if (!account) return nullptr;
    return std::shared_ptr<const User>(account, &account->user());
}

bool homeContains(const std::vector<Component>& list, Component c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The components the utilities bring, with the dependents of each one that brings one.
std::vector<Component> homeUtilityComponents(const std::vector<UtilityType>& types) {
    std::vector<Component> out = UtilityTypes::toComponentsRelative(types);
    for (UtilityType type : types) {
        if (!UtilityTypes::relatedComponent(type)) continue;
        for (Component c : UtilityTypes::dependentComponents(type)) {
            if (!homeContains(out, c)) out.push_back(c);
        }
    }
    return out;
}

std::shared_ptr<HomeBloc>& homeCurrentBloc() {
    static std::shared_ptr<HomeBloc> current;
    return current;
}

}  // namespace

HomeBloc::Environment HomeBloc::standardEnvironment() {
    Environment e;
    e.switchedOnUtilityKeys = [] {
        const auto options = homeShopOptions();
        return options ? options->utilities : QStringList();
    };
    e.displaySalesScreen = [] {
        const auto options = homeShopOptions();
        return options ? options->displaySalesScreen : std::int64_t(0);
    };
    e.hasLoginDevice = [] { return CommonFunc::getLoginDevice().has_value(); };
    e.isTablet = [] { return AppDimen::current().isTablet(); };
    e.userRole = []() -> std::optional<std::int64_t> {
        const auto user = homeSignedInUser();
        return user ? user->role : std::nullopt;
    };
    // The order fetch service joins with the order-taking features; until then nothing is fetched.
    e.fetchOrders = [] {};
    // The banner list's server call lands with the system services; until then none are shown.
    e.getListBanners = []() -> QCoro::Task<std::vector<BannerDto>> { co_return {}; };
    e.publishMenuComponentChanged = [](const QString& name) {
        StreamUtils::addData<QString>(StreamType::menuComponentChanged, name);
    };
    e.savedComponentNames = []() -> std::optional<QStringList> {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        return prefs ? prefs->getStringList(QString::fromLatin1(PrefKeys::kFnbComponents))
                     : std::nullopt;
    };
    e.storedBranches = [] {
        auto useCase = ServiceLocator::instance().getOrNull<ShopBranchUseCase>();
        return useCase ? useCase->getAllShopBranchesLocal() : std::vector<ShopBranch>{};
    };
    e.shopId = [] { return CommonFunc::getShopId(); };
    e.branchFromUser = [] {
        const auto user = homeSignedInUser();
        if (!user) return ShopBranch::fromUser(0, std::nullopt, std::nullopt, std::nullopt);
        return ShopBranch::fromUser(user->accountId, user->shopId, user->token, user->shopName);
    };
    return e;
}

ShopBranch HomeBloc::chooseBranch(const std::vector<ShopBranch>& stored,
                                  std::optional<std::int64_t> shopId,
                                  const std::function<ShopBranch()>& fromUser) {
    for (const ShopBranch& b : stored) {
        if (shopId && b.shopId == *shopId) return b;
    }
    if (!stored.empty()) return stored.front();
    return fromUser();
}

namespace {
HomeState homeInitialState(const HomePageAgrs& args, const HomeBloc::Environment& env) {
    HomeState s;
    s.shopBranches = env.storedBranches();
    s.selectedBranches = s.shopBranches;
    s.branch = HomeBloc::chooseBranch(s.shopBranches, env.shopId(), env.branchFromUser);
    s.navbarItems = args.navbarItems;
    s.selectedNavbarItems = args.selectedNavbarItems;
    s.allComponents = args.allComponents;
    s.visibleComponents = args.selectedComponents;
    s.moreComponent = args.moreComponent;
    s.utilities = args.utilities;
    return s;
}
}  // namespace

HomeBloc::HomeBloc(const HomePageAgrs& args, Environment environment, QObject* parent)
    : Bloc<HomeState>(homeInitialState(args, environment), parent),
      environment_(std::move(environment)),
      sourceComponents_(args.allComponents),
      onSelectDevice_(args.onSelectDevice),
      setSecondaryEventHandler_(args.setSecondaryEventHandler) {
    on<HomePageInit>(&HomeBloc::onHomePageInit);
    on<HomePageChanged>(&HomeBloc::onHomePageChanged);
    on<HomeChangeDateFilterOption>(&HomeBloc::onChangeDateFilterOption);
    on<OnChangeSelectedComponents>(&HomeBloc::onChangeSelectedComponents);
    on<OnChangeComponentPage>(&HomeBloc::onChangeMenuPage);
    on<OnChangeComponentFromUtility>(&HomeBloc::onChangeComponentFromUtility);
    on<OnGetBanners>(&HomeBloc::onGetBanners);
    on<OnHideBanner>(&HomeBloc::onHideBanner);
}

void HomeBloc::onHomePageChanged(const HomePageChanged& e, Emitter<HomeState>& emitter) {
    HomeState next = state();
    next.currentIndex = e.index;
    emitter(std::move(next));
}

void HomeBloc::onChangeDateFilterOption(const HomeChangeDateFilterOption& e,
                                        Emitter<HomeState>& emitter) {
    HomeState next = state();
    next.dateFilterOption = e.option;
    emitter(std::move(next));
}

void HomeBloc::onChangeSelectedComponents(const OnChangeSelectedComponents& e,
                                          Emitter<HomeState>& emitter) {
    HomeState next = state();
    next.visibleComponents = e.components;
    emitter(std::move(next));
}

void HomeBloc::onHideBanner(const OnHideBanner& e, Emitter<HomeState>& emitter) {
    HomeState next = state();
    next.dismissedBannerKeys.insert(HomeState::bannerDismissKey(e.type, e.placement));
    emitter(std::move(next));
}

bool HomeBloc::componentNeedsLoginDevice(const QString& name) {
    static const QStringList names = {
        QStringLiteral("atTable"),       QStringLiteral("atCounter"),   QStringLiteral("online"),
        QStringLiteral("exchangeGift"),  QStringLiteral("orderCycle"),  QStringLiteral("reservation"),
        QStringLiteral("quickPayment"),  QStringLiteral("prepaidCard"), QStringLiteral("eInvoice"),
        QStringLiteral("createTreatment")};
    return names.contains(name);
}

bool HomeBloc::needLoginDevice(QWidget* context, const QString& componentName) const {
    if (!componentNeedsLoginDevice(componentName) || environment_.hasLoginDevice()) return false;
    if (onSelectDevice_) onSelectDevice_(context);
    return true;
}

bool HomeBloc::isShowLeftMenu(const QWidget* context, Component component) const {
    if (!environment_.isTablet()) return false;
    const ComponentItem* shown = state().shownItem();
    if (!shown || shown->component != component) return false;
    return ViewUtils::isFirstRoute(context);
}

void HomeBloc::setSecondaryEventHandler() const {
    if (setSecondaryEventHandler_) setSecondaryEventHandler_();
}

void HomeBloc::onHomePageInit(const HomePageInit&, Emitter<HomeState>& emitter) {
    std::vector<UtilityType> switchedOn;
    for (const QString& key : environment_.switchedOnUtilityKeys()) {
        if (const auto type = UtilityTypes::fromKey(key)) switchedOn.push_back(*type);
    }
    const std::vector<Component> enabled = homeUtilityComponents(switchedOn);
    const auto all = enumValues<UtilityType>();
    const std::vector<Component> managed =
        homeUtilityComponents(std::vector<UtilityType>(all.begin(), all.end()));
    const bool taxAllowed = environment_.userRole() == std::optional<std::int64_t>(1);
    const auto keep = [&](const ComponentItem& item) {
        if (homeContains(managed, item.component) && !homeContains(enabled, item.component)) {
            return false;
        }
        return taxAllowed || item.component != Component::taxDeclaration;
    };
    HomeState next = state();
    next.allComponents.clear();
    next.visibleComponents.clear();
    std::copy_if(sourceComponents_.begin(), sourceComponents_.end(),
                 std::back_inserter(next.allComponents), keep);
    std::copy_if(state().visibleComponents.begin(), state().visibleComponents.end(),
                 std::back_inserter(next.visibleComponents), keep);

    const bool tablet = environment_.isTablet();
    if (!tablet) {
        next.currentPage = 0;
    } else if (!environment_.hasLoginDevice()) {
        next.currentPage = -1;
    } else {
        switch (displaySalesScreenFromValue(environment_.displaySalesScreen())) {
        case DisplaySalesScreen::atTable: next.currentPage = 0; break;
        case DisplaySalesScreen::home: next.currentPage = -1; break;
        case DisplaySalesScreen::atCounter: {
            const auto it = std::find_if(
                next.visibleComponents.begin(), next.visibleComponents.end(),
                [](const ComponentItem& i) { return i.component == Component::atCounter; });
            next.currentPage = it == next.visibleComponents.end()
                                   ? 0
                                   : int(it - next.visibleComponents.begin());
            break;
        }
        }
    }
    const bool startsAtTables = tablet && !next.visibleComponents.empty() &&
                                next.visibleComponents.front().component == Component::atTable;
    emitter(std::move(next));
    add(OnGetBanners{});
    // The tables page of a tablet loads its own orders; everything else needs them fetched.
    if (!startsAtTables) environment_.fetchOrders();
}

QCoro::Task<void> HomeBloc::onGetBanners(const OnGetBanners&, Emitter<HomeState>& emitter) {
    std::vector<BannerDto> fetched;
    try {
        fetched = co_await environment_.getListBanners();
    } catch (...) {
        co_return;  // no banners is no error for the user
    }
    const bool tablet = environment_.isTablet();
    std::vector<BannerDto> shown;
    for (BannerDto& b : fetched) {
        if (b.type == BannerType::banner) {
            const auto& image = tablet ? b.largeImageUrl : b.mobileImageUrl;
            if (!image || image->isEmpty()) continue;
        } else if (!b.description2 || b.description2->isEmpty()) {
            continue;
        }
        shown.push_back(std::move(b));
    }
    HomeState next = state();
    next.banners = std::move(shown);
    emitter(std::move(next));
}

void HomeBloc::onChangeMenuPage(const OnChangeComponentPage& event, Emitter<HomeState>& emitter) {
    HomeState next = state();
    if (event.name == QStringLiteral("more")) {
        next.currentPage = -1;
        emitter(std::move(next));
        return;
    }
    const auto& visible = state().visibleComponents;
    const auto it = std::find_if(visible.begin(), visible.end(),
                                 [&](const ComponentItem& i) { return i.name() == event.name; });
    if (it == visible.end()) return;
    if (it->onTap) {
        it->onTap(event.context);
        return;
    }
    if (needLoginDevice(event.context, event.name)) return;
    environment_.publishMenuComponentChanged(event.name);
    next.currentPage = int(it - visible.begin());
    emitter(std::move(next));
}

void HomeBloc::onChangeComponentFromUtility(const OnChangeComponentFromUtility& event,
                                            Emitter<HomeState>& emitter) {
    HomeState next = state();
    std::vector<Component> wanted{event.component};
    wanted.insert(wanted.end(), event.dependentComponents.begin(), event.dependentComponents.end());
    const auto find = [](std::vector<ComponentItem>& list, Component c) {
        return std::find_if(list.begin(), list.end(),
                            [c](const ComponentItem& i) { return i.component == c; });
    };
    if (event.enabled) {
        const QStringList chosen =
            environment_.savedComponentNames().value_or(homeDefaultComponentNames());
        for (Component c : wanted) {
            const auto source = std::find_if(
                sourceComponents_.begin(), sourceComponents_.end(),
                [c](const ComponentItem& i) { return i.component == c; });
            if (source == sourceComponents_.end()) continue;
            if (find(next.allComponents, c) != next.allComponents.end()) continue;
            next.allComponents.push_back(*source);
            if (find(next.visibleComponents, c) == next.visibleComponents.end() &&
                chosen.contains(source->name())) {
                next.visibleComponents.push_back(*source);
            }
        }
    } else {
        for (Component c : wanted) {
            if (auto it = find(next.allComponents, c); it != next.allComponents.end()) {
                next.allComponents.erase(it);
            }
            if (auto it = find(next.visibleComponents, c); it != next.visibleComponents.end()) {
                next.visibleComponents.erase(it);
            }
        }
    }
    emitter(std::move(next));
}

std::shared_ptr<HomeBloc> HomeBloc::current() {
    auto& bloc = homeCurrentBloc();
    if (bloc && bloc->isClosed()) bloc.reset();
    return bloc;
}

void HomeBloc::registerCurrent(std::shared_ptr<HomeBloc> bloc) {
    homeCurrentBloc() = std::move(bloc);
    // Sign-out forgets the machine; the next sign-in's home page registers its own.
    CommonFunc::addLogoutAction([] { homeCurrentBloc().reset(); }, QStringLiteral("resetHomeBloc"));
}

void HomeBloc::unregisterIfCurrent(const HomeBloc* bloc) {
    auto& current = homeCurrentBloc();
    if (current.get() == bloc) current.reset();
}
