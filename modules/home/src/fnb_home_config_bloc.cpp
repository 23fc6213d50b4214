#include "home/fnb_home_config_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "data/app_preferences.h"
#include "data/pref_keys.h"
#include "domain/setting_use_case.h"
#include "home/home_bloc.h"

namespace {

constexpr char kFnbHomeConfigAccountOption[] = "fnbComponents";

std::vector<ComponentItem> fnbHomeConfigCurrent(bool visible) {
    const auto home = HomeBloc::current();
    if (!home) return {};
    return visible ? home->state().visibleComponents : home->state().allComponents;
}

QString fnbHomeConfigNotStoredText() {
    return Texts::text({"homeLayoutNotSaved", "Chưa lưu được bố cục trang chủ trên thiết bị này"});
}

// The server's copy of the layout, after the local one is stored. Runs detached from the page:
// it only needs the environment's functions, which it holds by copy.
QCoro::Task<void> fnbHomeConfigServerSave(FnbHomeConfigBloc::Environment env, QStringList names) {
    bool ok = true;
    try {
        Json list = Json::array();
        for (const QString& n : names) list.push_back(n.toStdString());
        ok = co_await env.updateAccountOptions(QString::fromLatin1(kFnbHomeConfigAccountOption),
                                               QString::fromStdString(list.dump()));
    } catch (...) {
        ok = false;
    }
    Json changes = Json::object();
    changes["display_sales_screen"] = 0;
    try {
        co_await env.updateShopOptions(std::move(changes));
    } catch (...) {
        ok = false;
    }
    if (!ok && env.reportServerSaveFailed) env.reportServerSaveFailed();
}

}  // namespace

bool FnbHomeConfigState::isPinned(Component component) const {
    return std::any_of(visibleComponents.begin(), visibleComponents.end(),
                       [component](const ComponentItem& i) { return i.component == component; });
}

FnbHomeConfigState FnbHomeConfigState::copyWith(
    std::optional<FnbHomeConfigSections> allMapItemsValue,
    std::optional<std::vector<ComponentItem>> visibleValue,
    std::optional<std::vector<ComponentItem>> oldVisibleValue,
    std::optional<bool> expandedValue) const {
    FnbHomeConfigState next = *this;
    if (allMapItemsValue) next.allMapItems = std::move(*allMapItemsValue);
    if (visibleValue) next.visibleComponents = std::move(*visibleValue);
    if (oldVisibleValue) next.oldVisibleComponents = std::move(*oldVisibleValue);
    if (expandedValue) next.expanded = *expandedValue;
    return next;
}

bool FnbHomeConfigState::operator==(const FnbHomeConfigState& other) const {
    return allMapItems == other.allMapItems && visibleComponents == other.visibleComponents &&
           oldVisibleComponents == other.oldVisibleComponents && expanded == other.expanded;
}

FnbHomeConfigBloc::Environment FnbHomeConfigBloc::standardEnvironment() {
    Environment e;
    e.allComponents = [] { return fnbHomeConfigCurrent(false); };
    e.visibleComponents = [] { return fnbHomeConfigCurrent(true); };
    e.storeComponentNames = [](QStringList names) -> QCoro::Task<bool> {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        if (!prefs) co_return false;
        co_return co_await prefs->setStringList(QString::fromLatin1(PrefKeys::kFnbComponents),
                                                names);
    };
    e.updateAccountOptions = [](QString name, QString value) -> QCoro::Task<bool> {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        if (!settings) co_return false;
        co_return co_await settings->updateAccountOptions(std::move(name), std::move(value));
    };
    e.updateShopOptions = [](Json changes) -> QCoro::Task<void> {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        if (!settings) throw std::runtime_error("no shop settings service");
        co_await settings->updateShopOptions(std::move(changes));
    };
    e.showLoading = [] { ViewUtils::showLoading(); };
    e.closeLoading = [] { ViewUtils::closeLoading(); };
    e.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    e.reportServerSaveFailed = [] {
        ViewUtils::showToastError(Texts::text(
            {"savedLocallyButSyncFailed",
             "Đã lưu trên thiết bị này nhưng chưa đồng bộ lên tài khoản/cửa hàng"}));
    };
    return e;
}

FnbHomeConfigSections FnbHomeConfigBloc::groupBySection(const std::vector<ComponentItem>& items) {
    return groupByMenuSection(items, [](const ComponentItem& i) { return i.section; });
}

QStringList FnbHomeConfigBloc::componentNames(const std::vector<ComponentItem>& items) {
    QStringList names;
    for (const ComponentItem& i : items) names << i.name();
    return names;
}

namespace {
FnbHomeConfigState fnbHomeConfigInitial(const FnbHomeConfigBloc::Environment& env) {
    FnbHomeConfigState s;
    s.allMapItems = FnbHomeConfigBloc::groupBySection(env.allComponents ? env.allComponents()
                                                                        : std::vector<ComponentItem>{});
    s.visibleComponents = env.visibleComponents ? env.visibleComponents()
                                                : std::vector<ComponentItem>{};
    s.oldVisibleComponents = s.visibleComponents;
    return s;
}
}  // namespace

FnbHomeConfigBloc::FnbHomeConfigBloc(Environment environment, QObject* parent)
    : Bloc<FnbHomeConfigState>(fnbHomeConfigInitial(environment), parent),
      environment_(std::move(environment)) {
    on<OnUpdateAllMapItems>(&FnbHomeConfigBloc::onUpdateAllMapItems);
    on<ExpandedPressed>(&FnbHomeConfigBloc::onExpandedPressed);
    on<OnItemPressed>(&FnbHomeConfigBloc::onItemPressed);
    on<OnReorderItems>(&FnbHomeConfigBloc::onReorderItems);
    on<OnSaveComponents>(&FnbHomeConfigBloc::onSaveComponents);
}

bool FnbHomeConfigBloc::isActionComponent(Component c) {
    return c == Component::sync || c == Component::buyPaper || c == Component::share ||
           c == Component::handbook || c == Component::promotion;
}

std::optional<std::pair<int, int>> FnbHomeConfigBloc::reorderRequest(
    const std::vector<ComponentItem>& pinned, int oldIndex, int newIndex) {
    const int count = int(pinned.size());
    if (oldIndex < 0 || oldIndex >= count) return std::nullopt;
    if (newIndex >= count) newIndex = count - 1;
    if (newIndex < 0) newIndex = 0;
    if (newIndex == 0 && isActionComponent(pinned[size_t(oldIndex)].component)) newIndex = 1;
    if (newIndex == 0 && isActionComponent(pinned.front().component)) newIndex = 1;
    // A list of one action component has no second place to go to.
    if (newIndex >= count) return std::nullopt;
    return std::make_pair(oldIndex, newIndex);
}

void FnbHomeConfigBloc::onUpdateAllMapItems(const OnUpdateAllMapItems&,
                                            Emitter<FnbHomeConfigState>& emitter) {
    emitter(state().copyWith(groupBySection(
        environment_.allComponents ? environment_.allComponents() : std::vector<ComponentItem>{})));
}

void FnbHomeConfigBloc::onExpandedPressed(const ExpandedPressed&,
                                          Emitter<FnbHomeConfigState>& emitter) {
    emitter(state().copyWith(std::nullopt, std::nullopt, std::nullopt, !state().expanded));
}

void FnbHomeConfigBloc::onItemPressed(const OnItemPressed& event,
                                      Emitter<FnbHomeConfigState>& emitter) {
    std::vector<ComponentItem> list = state().visibleComponents;
    const auto found = std::find_if(list.begin(), list.end(), [&](const ComponentItem& i) {
        return i.component == event.item.component;
    });
    if (found == list.end()) {
        list.push_back(event.item);
    } else {
        list.erase(found);
    }
    emitter(state().copyWith(std::nullopt, std::move(list)));
}

void FnbHomeConfigBloc::onReorderItems(const OnReorderItems& event,
                                       Emitter<FnbHomeConfigState>& emitter) {
    std::vector<ComponentItem> list = state().visibleComponents;
    const int count = int(list.size());
    // Indices come from a drag on the page; anything outside the list is a stale gesture.
    if (event.oldIndex < 0 || event.oldIndex >= count || event.newIndex < 0 ||
        event.newIndex >= count) {
        return;
    }
    ComponentItem moved = list[size_t(event.oldIndex)];
    list.erase(list.begin() + event.oldIndex);
    list.insert(list.begin() + event.newIndex, std::move(moved));
    emitter(state().copyWith(std::nullopt, std::move(list)));
}

QCoro::Task<void> FnbHomeConfigBloc::onSaveComponents(const OnSaveComponents& event,
                                                      Emitter<FnbHomeConfigState>& emitter) {
    // Held by copy: the page may close while the write is in flight.
    const Environment env = environment_;
    const OnSaveComponents save = event;
    const std::vector<ComponentItem> saved = state().visibleComponents;
    const QStringList names = componentNames(saved);
    if (env.showLoading) env.showLoading();
    std::exception_ptr failure;
    try {
        bool stored = false;
        if (env.storeComponentNames) stored = co_await env.storeComponentNames(names);
        if (!stored) {
            throw std::runtime_error(fnbHomeConfigNotStoredText().toStdString());
        }
        if (save.keepAsSaved) {
            emitter(state().copyWith(std::nullopt, std::nullopt, saved));
        }
        if (save.onSaved) save.onSaved(saved);
    } catch (...) {
        failure = std::current_exception();
    }
    if (env.closeLoading) env.closeLoading();
    if (failure) {
        if (env.reportError) env.reportError(failure);
        co_return;
    }
    runGuarded(fnbHomeConfigServerSave(env, names), "FnbHomeConfigBloc.serverSave");
}
