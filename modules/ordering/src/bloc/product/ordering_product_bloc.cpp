#include "ordering/product/ordering_product_bloc.h"

#include <QCoro/QCoroTask>
#include <QDebug>

#include <algorithm>
#include <chrono>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/enums/permission.h"
#include "common/enums/tax_promotion_enums.h"
#include "common/session/user_manager.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/catalogue/catalogue_list_repository.h"
#include "data/entities/order/order_item.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/category_use_case.h"
#include "domain/order_engine/order_item_setup.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/product_use_case.h"
#include "domain/setting_use_case.h"
#include "ordering/product/grid_price_rules.h"
#include "ordering/product/menu_schedule.h"
#include "resources/s.h"

namespace {

using std::chrono::milliseconds;

const QString kGridDraftPrefix = QStringLiteral("OrderingProductBloc.");
const QStringList kGridDraftNames = {"tabIndex",       "mapQuantity", "saleChannelId",
                                     "saleChannelName", "policyId",    "canChangePolicy"};

constexpr std::int64_t kGridAtShopChannel = 10;
constexpr std::int64_t kGridTakeAwayChannel = 24;

// The text of a key in the current language; the Vietnamese text before any language is loaded
// (tests, the developer tools).
QString gridText(const char* key, const char* vietnamese) {
    QString text;
    try {
        text = S::textByName(QString::fromLatin1(key));
    } catch (const std::exception&) {
    }
    return text.isEmpty() ? QString::fromUtf8(vietnamese) : text;
}

SelectModel gridTab(QString value, QString title, std::int64_t numericId,
                    std::optional<QString> subtitle) {
    SelectModel tab;
    tab.id = std::move(value);
    tab.title = std::move(title);
    QVariantMap data{{"id", QVariant::fromValue<qlonglong>(numericId)}};
    if (subtitle) data.insert("subtitle", *subtitle);
    tab.data = data;
    return tab;
}

SaleChannel gridChannel(std::int64_t id, std::optional<QString> name, std::int64_t percentFlags) {
    SaleChannel channel;
    channel.channelId = id;
    channel.name = std::move(name);
    channel.shopId = 0;
    channel.isHidden = false;
    channel.isDiscountPercent = percentFlags;
    channel.isPayAfterDiscount = percentFlags;
    channel.autoAcceptOrder = 0;
    if (percentFlags == 0) channel.discount = 0;
    return channel;
}

bool gridIsNumber(const QString& value) {
    bool ok = false;
    value.toLongLong(&ok);
    return ok;
}

bool gridHasPromotion(const std::vector<Promotion>& list, const Promotion& promotion) {
    return std::any_of(list.begin(), list.end(), [&](const Promotion& p) {
        return p.promotionId == promotion.promotionId;
    });
}

void gridDetach(QCoro::Task<bool> task) {
    [](QCoro::Task<bool> started) -> QCoro::Task<void> {
        try {
            co_await std::move(started);
        } catch (...) {
        }
    }(std::move(task));
}

// Limited to time slots of the day (a list, or the older comma-separated text).
bool gridIsTimeSlotPromotion(const Promotion& promotion) {
    const QString slotText = promotion.promotionTimeSlots.value_or(QString()).trimmed();
    return !slotText.isEmpty() && slotText != QStringLiteral("[]");
}

std::optional<PromotionTypeEnum> gridPromotionKind(const Promotion& promotion) {
    return PromotionExt::promotionTypeEnum(promotion);
}

}  // namespace

// --- events' factories ---

OnAdjustProductQuantity OnAdjustProductQuantity::one(std::int64_t productId, double quantity) {
    return OnAdjustProductQuantity{{{productId, quantity}}, false, {}};
}

OnAdjustProductQuantity OnAdjustProductQuantity::batch(
    const std::vector<std::pair<Product, std::optional<OrderItemSpec>>>& entries,
    std::function<void()> onFinished) {
    OnAdjustProductQuantity out;
    for (const auto& [product, setup] : entries) {
        if (!product.productId) continue;
        out.quantities.emplace_back(*product.productId, setup ? setup->quantity : 1.0);
    }
    out.onFinished = std::move(onFinished);
    return out;
}

OnAdjustProductQuantity OnAdjustProductQuantity::reset(const std::vector<std::int64_t>& productIds) {
    OnAdjustProductQuantity out;
    for (std::int64_t id : productIds) out.quantities.emplace_back(id, 0.0);
    out.isReset = true;
    return out;
}

OnAdjustProductQuantity OnAdjustProductQuantity::fromRemovedOrderItems(
    const std::vector<OrderItem>& lines) {
    OnAdjustProductQuantity out;
    for (const OrderItem& line : lines) out.quantities.emplace_back(line.productId, -line.number);
    return out;
}

// --- environment ---

OrderingProductEnvironment OrderingProductEnvironment::standard() {
    OrderingProductEnvironment env;
    auto& locator = ServiceLocator::instance();
    auto products = locator.get<ProductUseCase>();
    auto categories = locator.get<CategoryUseCase>();
    auto settings = locator.get<SettingUseCase>();
    auto preferences = locator.getOrNull<AppPreferences>();
    env.loadProducts = [products](LoadProductsParam param) -> QCoro::Task<std::vector<Product>> {
        co_return products->loadProducts(param);
    };
    env.loadCategories = [categories] {
        LoadCategoriesParam param;
        param.onlyWithProducts = true;
        param.resellerFlg = 1;
        return categories->loadCategories(param);
    };
    env.hasLikedProducts = [products] {
        LoadProductsParam param;
        param.likeFlg = 1;
        param.resellerFlg = 1;
        param.excludeSerialTrackingTypes = true;
        param.limit = 1;
        param.offset = 0;
        return !products->loadProducts(param).empty();
    };
    env.shopOptions = [settings] { return settings->getShopOptionsLocal(); };
    env.canQuickCreateItem = [] { return UserManager::instance().has(Permission::quickCreateItem); };
    env.loadAllSaleChannels = [settings] { return settings->loadAllSaleChannels(); };
    // Price lists are not stored on this device yet: the grid then prices by the catalogue.
    env.loadCommissionDetails = [] { return std::vector<CommissionDetail>{}; };
    env.loadAllMenus = [settings] { return settings->loadAllMenus(); };
    env.deviceMenus = [preferences]() -> std::optional<QStringList> {
        return preferences ? preferences->getStringList(QStringLiteral("menusByDevice"))
                           : std::nullopt;
    };
    env.syncProducts = [products] { return products->syncProducts(); };
    env.syncMenus = [settings] { return settings->syncMenus(); };
    env.loadProductById = [products](std::int64_t id) { return products->loadProduct(id); };
    env.productDetail = [](std::int64_t) -> QCoro::Task<std::optional<Product>> {
        co_return std::nullopt;
    };
    env.comboProducts = [products](const Promotion& promotion) {
        return PromotionHelper::applyPromotionCombo(promotion, *products);
    };
    env.readDraft = [preferences](const QString& name) -> std::optional<Json> {
        if (!preferences) return std::nullopt;
        const auto text = preferences->getString(kGridDraftPrefix + name);
        if (!text) return std::nullopt;
        Json value = Json::parse(text->toStdString(), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    };
    env.writeDraft = [preferences](const QString& name, const Json& value) {
        if (!preferences) return;
        gridDetach(preferences->setString(kGridDraftPrefix + name,
                                          QString::fromStdString(value.dump())));
    };
    env.clearDrafts = [preferences] {
        if (!preferences) return;
        for (const QString& name : kGridDraftNames) {
            gridDetach(preferences->remove(kGridDraftPrefix + name));
        }
    };
    return env;
}

// --- state machine ---

OrderingProductBloc::OrderingProductBloc(OrderingProductEnvironment environment, bool pickerMode,
                                         std::optional<std::int64_t> tableId, QObject* parent)
    : Bloc(OrderingProductState{}, parent),
      env_(std::move(environment)),
      pickerMode_(pickerMode),
      tableId_(tableId) {
    const auto concurrent = BlocConcurrency::concurrent();
    on<OnInitOrderingProduct>(&OrderingProductBloc::onInit, concurrent);
    on<OnChangeTab>(&OrderingProductBloc::onChangeTab, concurrent);
    on<OnLoadProductsByTab>(&OrderingProductBloc::onLoadProductsByTab, concurrent);
    on<OnLoadMoreProducts>(&OrderingProductBloc::onLoadMoreProducts, concurrent);
    on<OnRefreshProducts>(&OrderingProductBloc::onRefreshProducts, concurrent);
    on<OnReloadMenus>(&OrderingProductBloc::onReloadMenus, concurrent);
    on<OnSelectSubMenu>(&OrderingProductBloc::onSelectSubMenu, concurrent);
    on<OnBackToMenu>(&OrderingProductBloc::onBackToMenu, concurrent);
    on<OnSelectSaleChannel>(&OrderingProductBloc::onSelectSaleChannel, concurrent);
    on<OnSelectPolicy>(&OrderingProductBloc::onSelectPolicy, concurrent);
    on<OnAdjustProductQuantity>(&OrderingProductBloc::onAdjustProductQuantity, concurrent);
    on<OnReplaceAllProductQuantity>(&OrderingProductBloc::onReplaceAllProductQuantity,
                                    concurrent);
    on<OnRestoreSaleChannelAndPolicy>(&OrderingProductBloc::onRestoreSaleChannelAndPolicy,
                                      concurrent);
    on<OnChangePricingPolicyAfterCustomerChanged>(
        &OrderingProductBloc::onChangePricingPolicyAfterCustomerChanged, concurrent);
    on<OnSetSpcbDisabled>(&OrderingProductBloc::onSetSpcbDisabled, concurrent);
    on<OnScheduleSpcbPromotions>(&OrderingProductBloc::onScheduleSpcbPromotions, concurrent);
    // An on and an off of one promotion added together must leave it off.
    on<OnTriggerSpcbPromotions>(&OrderingProductBloc::onTriggerSpcbPromotions,
                                BlocConcurrency::sequential());
    connect(this, &BlocBase::closed, this, [this] {
        cancelMenuTimers();
        cancelPromotionTimers();
        menus_.clear();
        shownRaw_.clear();
        comboProducts_.reset();
        if (!pickerMode_ && env_.clearDrafts) env_.clearDrafts();
    });
}

OrderingProductBloc::~OrderingProductBloc() = default;

void OrderingProductBloc::closeGrid() { close(); }

void OrderingProductBloc::onError(std::exception_ptr error) {
    // The grid keeps its last state; the failure is only worth a line in the log.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning() << "OrderingProductBloc error:" << e.what();
    } catch (...) {
        qWarning() << "OrderingProductBloc error";
    }
}

Clock& OrderingProductBloc::clock() const { return env_.clock ? *env_.clock : Clock::instance(); }

void OrderingProductBloc::writeDraft(const QString& name, const Json& value) {
    if (pickerMode_ || isClosed() || !env_.writeDraft) return;
    env_.writeDraft(name, value);
}

std::optional<OrderingProductState> OrderingProductBloc::draftExtractor(
    const std::function<std::optional<Json>(const QString&)>& readDraft) {
    if (!readDraft) return std::nullopt;
    std::map<QString, Json> values;
    for (const QString& name : kGridDraftNames) {
        if (auto value = readDraft(name)) values[name] = *value;
    }
    if (values.empty()) return std::nullopt;
    const auto at = [&](const char* name) {
        auto it = values.find(QString::fromLatin1(name));
        return it == values.end() ? Json() : it->second;
    };
    OrderingProductState state;
    state.tabIndex = static_cast<int>(ParseUtils::getInt(at("tabIndex")).value_or(0));
    Json quantities = at("mapQuantity");
    if (quantities.is_string()) {
        quantities = Json::parse(quantities.get<std::string>(), nullptr, false);
    }
    if (quantities.is_object()) {
        for (const auto& [key, value] : quantities.items()) {
            bool ok = false;
            const qlonglong id = QString::fromStdString(key).toLongLong(&ok);
            const auto quantity = ParseUtils::getDouble(value);
            if (ok && quantity) state.mapQuantity[id] = *quantity;
        }
    }
    const Json name = at("saleChannelName");
    state.saleChannel = gridChannel(0, std::nullopt, 1);
    state.saleChannel->channelId = ParseUtils::getInt(at("saleChannelId"));
    if (name.is_string()) state.saleChannel->name = QString::fromStdString(name.get<std::string>());
    CommissionDetail stored;
    stored.commisisionMasterId = ParseUtils::getInt(at("policyId")).value_or(0);
    state.policy = stored;
    const Json canChange = at("canChangePolicy");
    state.canChangePolicy = canChange.is_boolean() ? canChange.get<bool>() : true;
    return state;
}

std::vector<Product> OrderingProductBloc::adjustProductsPrice(
    const std::vector<Product>& products,
    const std::optional<std::optional<CommissionDetail>>& policy) const {
    const OrderingProductState& s = state();
    return GridPriceRules::adjustProductsPrice(products, policy ? *policy : s.policy,
                                               s.activeSpcbPromotions, s.spcbDisabled);
}

std::vector<ProductOrMenu> OrderingProductBloc::priceEntries(
    const std::vector<ProductOrMenu>& raw,
    const std::optional<std::optional<CommissionDetail>>& policy) const {
    std::vector<ProductOrMenu> out;
    std::vector<Product> products;
    for (const ProductOrMenu& entry : raw) {
        if (entry.menu) out.push_back(entry);
        if (entry.product) products.push_back(*entry.product);
    }
    for (Product& product : adjustProductsPrice(products, policy)) {
        out.push_back(ProductOrMenu::ofProduct(std::move(product)));
    }
    return out;
}

std::vector<ProductOrMenu> OrderingProductBloc::repricedShown(
    const std::optional<CommissionDetail>& policy) const {
    if (!shownPriced_) return state().items;
    return priceEntries(shownRaw_, policy);
}

QCoro::Task<std::optional<Product>> OrderingProductBloc::getAdjustedProductById(
    std::int64_t productId) {
    try {
        std::optional<Product> product =
            env_.loadProductById ? env_.loadProductById(productId) : std::nullopt;
        if (!product && env_.productDetail) product = co_await env_.productDetail(productId);
        if (!product) co_return std::nullopt;
        std::vector<Product> priced = adjustProductsPrice({*product});
        if (priced.empty()) co_return std::nullopt;
        co_return priced.front();
    } catch (const std::exception& e) {
        qWarning() << "OrderingProductBloc: product" << productId << "not priced:" << e.what();
    }
    co_return std::nullopt;
}

// --- initialisation ---

void OrderingProductBloc::onInit(const OnInitOrderingProduct& event,
                                 Emitter<OrderingProductState>& emitter) {
    nextGeneration();
    cancelMenuTimers();
    cancelPromotionTimers();
    menus_.clear();
    shownRaw_.clear();
    shownPriced_ = true;
    comboProducts_.reset();

    std::map<std::int64_t, double> mapQuantity;
    std::optional<std::int64_t> wantedId =
        event.channelId ? event.channelId
                        : std::optional<std::int64_t>(event.isTakeAway ? kGridTakeAwayChannel
                                                                       : kGridAtShopChannel);
    std::optional<QString> wantedName = event.channelName;
    std::optional<std::int64_t> wantedPolicyId = event.policyId;
    bool canChangePolicy = event.policyId ? event.canChangePolicy : true;
    std::optional<int> draftTab;
    if (event.draftFlg) {
        if (!pickerMode_) {
            if (auto draft = draftExtractor(env_.readDraft)) {
                draftTab = draft->tabIndex;
                mapQuantity = draft->mapQuantity;
                wantedId = draft->saleChannel ? draft->saleChannel->channelId : std::nullopt;
                wantedName = draft->saleChannel ? draft->saleChannel->name : std::nullopt;
                wantedPolicyId = draft->policy ? draft->policy->commisisionMasterId.value_or(0) : 0;
                canChangePolicy = draft->canChangePolicy;
            }
        }
    } else if (!pickerMode_ && env_.clearDrafts) {
        env_.clearDrafts();
    }

    const ShopOptions options = env_.shopOptions();
    OrderingProductState next;
    next.isInited = true;
    next.rebuildTabs = true;
    next.needLoadItems = true;
    next.mapQuantity = mapQuantity;
    next.canChangePolicy = canChangePolicy;
    next.useMenu = options.enableShowMenu == 1 || options.enableShowMenu == 3;
    next.customSort = options.customSort == 1;
    next.displayAsList = options.showListView == 1;
    next.showQuickAdd = !options.hideQuickAddProductButton &&
                        (env_.canQuickCreateItem ? env_.canQuickCreateItem() : false);
    next.showStock = options.showWarehouse == 1;
    menuSource_ = options.enableShowMenu;

    if (next.useMenu) {
        menus_ = loadMenuList(/*atInit=*/true);
        armMenuTimers();
        next.allTabs = menuTabs();
    } else {
        for (const Category& category : env_.loadCategories()) {
            next.allTabs.push_back(gridTab(
                category.categoryId ? QString::number(*category.categoryId) : QString(),
                category.categoryName.value_or(QString()), category.categoryGroup.value_or(-1),
                category.thumbnail));
        }
        if (next.displayAsList) {
            next.allTabs.prepend(gridTab(GridTabValue::kAll, gridText("all", "Tất cả"), -1, {}));
        }
        if (env_.hasLikedProducts && env_.hasLikedProducts()) {
            next.allTabs.prepend(gridTab(GridTabValue::kFavourites,
                                         gridText("favoriteCategory", "Yêu thích"), -1, {}));
        }
    }

    // Sale channels: the shown ones, the two that always exist and the wanted one.
    std::vector<SaleChannel> channels;
    for (const SaleChannel& c : env_.loadAllSaleChannels()) {
        if (!c.isHidden || c.channelId == kGridAtShopChannel ||
            c.channelId == kGridTakeAwayChannel || (wantedId && c.channelId == wantedId)) {
            channels.push_back(c);
        }
    }
    const auto hasChannel = [&](std::int64_t id) {
        return std::any_of(channels.begin(), channels.end(),
                           [id](const SaleChannel& c) { return c.channelId == id; });
    };
    if (!hasChannel(kGridAtShopChannel)) {
        channels.push_back(gridChannel(kGridAtShopChannel, gridText("atShop", "Tại cửa hàng"), 0));
    }
    if (!hasChannel(kGridTakeAwayChannel)) {
        channels.push_back(gridChannel(kGridTakeAwayChannel, gridText("takeAway", "Mang đi"), 0));
    }
    if (wantedId && !hasChannel(*wantedId)) channels.push_back(gridChannel(*wantedId, wantedName, 1));
    std::stable_sort(channels.begin(), channels.end(), [](const SaleChannel& a, const SaleChannel& b) {
        return a.name.value_or(QString()) < b.name.value_or(QString());
    });
    const std::int64_t headFallback =
        wantedId == kGridTakeAwayChannel ? kGridTakeAwayChannel : kGridAtShopChannel;
    auto head = std::find_if(channels.begin(), channels.end(),
                             [&](const SaleChannel& c) { return wantedId && c.channelId == wantedId; });
    if (head == channels.end()) {
        head = std::find_if(channels.begin(), channels.end(),
                            [&](const SaleChannel& c) { return c.channelId == headFallback; });
    }
    if (head != channels.end()) std::rotate(channels.begin(), head, head + 1);
    next.allSaleChannels = channels;
    next.saleChannel = channels.front();

    const std::vector<CommissionDetail> lists = env_.loadCommissionDetails();
    next.allRetailPolicies = GridPriceRules::ofType(lists, GridPriceRules::kRetailPolicyType);
    next.allChannelPolicies = GridPriceRules::ofType(lists, GridPriceRules::kChannelPolicyType);
    next.currChannelPolicies =
        GridPriceRules::channelPolicies(next.allChannelPolicies, next.saleChannel->channelId);
    if (wantedPolicyId) {
        for (const CommissionDetail& p : lists) {
            if (p.commisisionMasterId == wantedPolicyId) {
                next.policy = p;
                break;
            }
        }
    } else {
        if (tableId_) next.policy = GridPriceRules::tablePolicy(next.allRetailPolicies, *tableId_);
        if (!next.policy) next.policy = GridPriceRules::defaultRetailPolicy(next.allRetailPolicies);
        if (!next.policy && !next.currChannelPolicies.empty()) {
            next.policy = next.currChannelPolicies.front();
        }
    }

    next.visibleTabIds = GridPriceRules::visibleTabIds(next.policy, next.useMenu);
    next.tabIndex = draftTab.value_or(state().tabIndex);
    if (next.visibleTabIds && next.tabIndex >= 0 && next.tabIndex < next.allTabs.size() &&
        !next.visibleTabIds->contains(next.allTabs[next.tabIndex].id)) {
        for (int i = 0; i < next.allTabs.size(); ++i) {
            if (next.visibleTabIds->contains(next.allTabs[i].id)) {
                next.tabIndex = i;
                break;
            }
        }
    }
    emitter(next);
    writeDraft(QStringLiteral("canChangePolicy"), canChangePolicy);
}

// --- tabs and pages ---

LoadProductsParam OrderingProductBloc::tabQuery(const QString& value, int offset) const {
    LoadProductsParam param;
    const bool favourites = value == GridTabValue::kFavourites;
    if (!favourites && value != GridTabValue::kAll) param.categoryId = value.toLongLong();
    if (favourites) param.likeFlg = 1;
    param.resellerFlg = 1;
    param.productType = std::vector<std::int64_t>{1, 5, 3, 10, 2};
    param.excludeSerialTrackingTypes = true;
    param.sort = state().customSort;
    param.limit = kPageSize;
    param.offset = offset;
    return param;
}

void OrderingProductBloc::onChangeTab(const OnChangeTab& event,
                                      Emitter<OrderingProductState>& emitter) {
    nextGeneration();
    emitter(state().copyWith(
        {.needLoadProducts = true, .rebuildTabs = true, .tabIndex = event.index}));
    writeDraft(QStringLiteral("tabIndex"), event.index);
}

QCoro::Task<void> OrderingProductBloc::onLoadProductsByTab(const OnLoadProductsByTab&,
                                                           Emitter<OrderingProductState>& emitter) {
    const std::uint64_t generation = nextGeneration();
    const std::optional<QString> value = state().selectedTabValue();
    std::vector<ProductOrMenu> raw;
    bool priced = true;
    bool full = true;
    if (value == GridTabValue::kCombo) {
        raw = ProductOrMenu::fromProducts(comboProducts_.value_or(std::vector<Product>{}));
        priced = false;
    } else if (!value || (!gridIsNumber(*value) && *value != GridTabValue::kAll)) {
        // Nothing to list.
    } else if (state().useMenu) {
        const auto menu = std::find_if(menus_.begin(), menus_.end(), [&](const Menu& m) {
            return m.menuId && QString::number(*m.menuId) == *value;
        });
        if (menu != menus_.end()) raw = co_await menuEntries(*menu);
    } else {
        std::vector<Product> products = co_await env_.loadProducts(tabQuery(*value, 0));
        full = products.size() < static_cast<std::size_t>(kPageSize);
        raw = ProductOrMenu::fromProducts(products);
    }
    if (generation != generation_) co_return;
    shownRaw_ = raw;
    shownPriced_ = priced;
    emitter(state().copyWith({.isFull = full,
                              .items = priced ? priceEntries(raw) : raw,
                              .menuBackStack = std::vector<Menu>{},
                              .rebuildItems = true}));
}

QCoro::Task<void> OrderingProductBloc::onLoadMoreProducts(const OnLoadMoreProducts&,
                                                          Emitter<OrderingProductState>& emitter) {
    const std::optional<QString> value = state().selectedTabValue();
    // Menus and the combo tab come whole: there is no next page to query.
    if (state().useMenu || value == GridTabValue::kCombo) co_return;
    if (!value || (!gridIsNumber(*value) && *value != GridTabValue::kAll)) {
        emitter(state().copyWith({.items = std::vector<ProductOrMenu>{}, .rebuildItems = true}));
        co_return;
    }
    const std::uint64_t generation = nextGeneration();
    // The offset counts loaded products, not entries: a price list that sells only its own
    // products shows fewer entries than were read.
    const int offset = static_cast<int>(shownRaw_.size());
    std::vector<Product> products = co_await env_.loadProducts(tabQuery(*value, offset));
    if (generation != generation_) co_return;
    const bool full = products.size() < static_cast<std::size_t>(kPageSize);
    std::vector<ProductOrMenu> page = ProductOrMenu::fromProducts(products);
    shownRaw_.insert(shownRaw_.end(), page.begin(), page.end());
    std::vector<ProductOrMenu> items = state().items;
    for (ProductOrMenu& entry : priceEntries(page)) items.push_back(std::move(entry));
    emitter(state().copyWith({.isFull = full,
                              .items = std::move(items),
                              .menuBackStack = std::vector<Menu>{},
                              .rebuildItems = true}));
}

QCoro::Task<void> OrderingProductBloc::onRefreshProducts(const OnRefreshProducts&,
                                                         Emitter<OrderingProductState>& emitter) {
    try {
        co_await env_.syncProducts();
        if (state().useMenu) {
            co_await env_.syncMenus();
            menus_ = loadMenuList(/*atInit=*/false);
            armMenuTimers();
            QList<SelectModel> tabs = menuTabs();
            // The tab stays the menu it was, wherever the new row puts it.
            const std::optional<QString> selected = state().selectedTabValue();
            int index = 0;
            for (int i = 0; i < tabs.size(); ++i) {
                if (selected && tabs[i].id == *selected) index = i;
            }
            emitter(state().copyWith({.allTabs = tabs,
                                      .needLoadProducts = true,
                                      .rebuildTabs = true,
                                      .refreshCompleted = true,
                                      .tabIndex = index}));
        } else {
            emitter(state().copyWith({.needLoadProducts = true, .refreshCompleted = true}));
        }
    } catch (const std::exception& e) {
        qWarning() << "OrderingProductBloc: refresh failed:" << e.what();
        emitter(state().copyWith({.refreshCompleted = true}));
    }
}

// --- menus ---

std::vector<Menu> OrderingProductBloc::loadMenuList(bool atInit) {
    if (menuSource_ == 1) return env_.loadAllMenus();
    std::vector<Menu> out;
    const std::optional<QStringList> texts = env_.deviceMenus ? env_.deviceMenus() : std::nullopt;
    for (const QString& text : texts.value_or(QStringList{})) {
        const Json json = Json::parse(text.toStdString(), nullptr, false);
        if (!json.is_object()) continue;
        try {
            out.push_back(Menu::fromMenuDto(MenuDto::fromJson(json)));
        } catch (const std::exception&) {
            // An unreadable entry is skipped.
        }
    }
    if (out.empty() && !atInit) return menus_;
    return out;
}

QList<SelectModel> OrderingProductBloc::menuTabs() const {
    QList<SelectModel> tabs;
    const QDateTime now = clock().now();
    for (const Menu& menu : menus_) {
        if (menu.parentId.value_or(0) != 0 || !MenuSchedule::isValidAt(menu, now)) continue;
        tabs.push_back(gridTab(menu.menuId ? QString::number(*menu.menuId) : QString(),
                               menu.name.value_or(QString()), -1, menu.thumbnail));
    }
    return tabs;
}

void OrderingProductBloc::cancelMenuTimers() { menuTimers_.clear(); }
void OrderingProductBloc::cancelPromotionTimers() { promotionTimers_.clear(); }

void OrderingProductBloc::armMenuTimers() {
    cancelMenuTimers();
    for (const Menu& menu : menus_) {
        const auto next = MenuSchedule::nextChange(menu, clock().now());
        if (!next) continue;
        std::unique_ptr<ClockTimer> timer = clock().createTimer();
        timer->setSingleShot(true);
        ClockTimer* raw = timer.get();
        // Each firing arms the menu's next edge, so a lunch menu comes back every day on a
        // screen left open.
        connect(raw, &ClockTimer::timeout, this, [this, raw, menu] {
            if (isClosed()) return;
            const QDateTime now = clock().now();
            if (const auto again = MenuSchedule::nextChange(menu, now)) {
                raw->start(milliseconds(std::max<qint64>(0, now.msecsTo(*again))));
            }
            add(OnReloadMenus{});
        });
        raw->start(milliseconds(std::max<qint64>(0, clock().now().msecsTo(*next))));
        menuTimers_.push_back(std::move(timer));
    }
}

QCoro::Task<std::vector<ProductOrMenu>> OrderingProductBloc::menuEntries(Menu menu) {
    std::vector<ProductOrMenu> out;
    for (const Menu& sub : menus_) {
        if (menu.menuId && sub.parentId == menu.menuId) out.push_back(ProductOrMenu::ofMenu(sub));
    }
    LoadProductsParam param;
    param.productIds = std::vector<std::int64_t>(menu.productIds.begin(), menu.productIds.end());
    param.resellerFlg = 1;
    param.excludeSerialTrackingTypes = true;
    for (Product& product : co_await env_.loadProducts(param)) {
        out.push_back(ProductOrMenu::ofProduct(std::move(product)));
    }
    co_return out;
}

void OrderingProductBloc::onReloadMenus(const OnReloadMenus&,
                                        Emitter<OrderingProductState>& emitter) {
    QList<SelectModel> tabs = menuTabs();
    const std::optional<QString> selected = state().selectedTabValue();
    int index = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (selected && tabs[i].id == *selected) index = i;
    }
    emitter(state().copyWith({.allTabs = tabs,
                              .needLoadProducts = index < 0,
                              .rebuildTabs = true,
                              .tabIndex = std::max(index, 0)}));
}

QCoro::Task<void> OrderingProductBloc::onSelectSubMenu(const OnSelectSubMenu& event,
                                                       Emitter<OrderingProductState>& emitter) {
    const std::uint64_t generation = nextGeneration();
    std::vector<ProductOrMenu> raw = co_await menuEntries(event.menu);
    if (generation != generation_) co_return;
    shownRaw_ = raw;
    shownPriced_ = true;
    std::vector<Menu> stack = state().menuBackStack;
    stack.push_back(event.menu);
    emitter(state().copyWith(
        {.items = priceEntries(raw), .menuBackStack = std::move(stack), .rebuildItems = true}));
}

QCoro::Task<void> OrderingProductBloc::onBackToMenu(const OnBackToMenu& event,
                                                    Emitter<OrderingProductState>& emitter) {
    const std::vector<Menu> stack = state().menuBackStack;
    if (event.index < -1 || event.index >= static_cast<int>(stack.size())) co_return;
    if (event.index == -1) {
        add(OnLoadProductsByTab{});
        co_return;
    }
    const std::uint64_t generation = nextGeneration();
    std::vector<ProductOrMenu> raw = co_await menuEntries(stack[event.index]);
    if (generation != generation_) co_return;
    shownRaw_ = raw;
    shownPriced_ = true;
    emitter(state().copyWith(
        {.items = priceEntries(raw),
         .menuBackStack = std::vector<Menu>(stack.begin(), stack.begin() + event.index + 1),
         .rebuildItems = true}));
}

// --- channel, price list and badges ---

void OrderingProductBloc::onSelectSaleChannel(const OnSelectSaleChannel& event,
                                              Emitter<OrderingProductState>& emitter) {
    const OrderingProductState& s = state();
    std::vector<CommissionDetail> lists =
        GridPriceRules::channelPolicies(s.allChannelPolicies, event.saleChannel.channelId);
    std::optional<CommissionDetail> policy =
        lists.empty() ? GridPriceRules::defaultRetailPolicy(s.allRetailPolicies)
                      : std::optional<CommissionDetail>(lists.front());
    std::vector<ProductOrMenu> items = repricedShown(policy);
    emitter(s.copyWith({.currChannelPolicies = std::move(lists),
                        .items = std::move(items),
                        .policy = PolicyChoice{policy},
                        .rebuildItems = true,
                        .rebuildTabs = true,
                        .saleChannel = std::optional<SaleChannel>(event.saleChannel)}));
    writeDraft(QStringLiteral("saleChannelId"),
               event.saleChannel.channelId ? Json(*event.saleChannel.channelId) : Json());
    writeDraft(QStringLiteral("saleChannelName"),
               event.saleChannel.name ? Json(event.saleChannel.name->toStdString()) : Json());
    writeDraft(QStringLiteral("policyId"),
               policy && policy->commisisionMasterId ? Json(*policy->commisisionMasterId) : Json());
}

void OrderingProductBloc::onSelectPolicy(const OnSelectPolicy& event,
                                         Emitter<OrderingProductState>& emitter) {
    std::vector<ProductOrMenu> items = repricedShown(event.policy);
    emitter(state().copyWith({.items = std::move(items),
                              .policy = PolicyChoice{event.policy},
                              .rebuildItems = true,
                              .rebuildTabs = true}));
    writeDraft(QStringLiteral("policyId"), event.policy && event.policy->commisisionMasterId
                                               ? Json(*event.policy->commisisionMasterId)
                                               : Json());
}

void OrderingProductBloc::onAdjustProductQuantity(const OnAdjustProductQuantity& event,
                                                  Emitter<OrderingProductState>& emitter) {
    std::map<std::int64_t, double> quantities = state().mapQuantity;
    for (const auto& [id, quantity] : event.quantities) {
        if (event.isReset) {
            quantities.erase(id);
        } else {
            quantities[id] += quantity;
        }
    }
    Json draft = Json::object();
    for (const auto& [id, quantity] : quantities) draft[std::to_string(id)] = quantity;
    emitter(state().copyWith({.mapQuantity = std::move(quantities), .rebuildItems = true}));
    writeDraft(QStringLiteral("mapQuantity"), draft.dump());
    if (event.onFinished) event.onFinished();
}

void OrderingProductBloc::onReplaceAllProductQuantity(const OnReplaceAllProductQuantity& event,
                                                      Emitter<OrderingProductState>& emitter) {
    emitter(state().copyWith({.mapQuantity = event.mapQuantity}));
}

void OrderingProductBloc::onRestoreSaleChannelAndPolicy(const OnRestoreSaleChannelAndPolicy& event,
                                                        Emitter<OrderingProductState>& emitter) {
    const OrderingProductState& s = state();
    std::vector<CommissionDetail> lists = GridPriceRules::channelPolicies(
        s.allChannelPolicies,
        event.saleChannel ? event.saleChannel->channelId : std::nullopt);
    std::vector<ProductOrMenu> items = repricedShown(event.policy);
    emitter(s.copyWith({.currChannelPolicies = std::move(lists),
                        .items = std::move(items),
                        .policy = PolicyChoice{event.policy},
                        .rebuildItems = true,
                        .rebuildTabs = true,
                        .saleChannel = event.saleChannel}));
}

void OrderingProductBloc::onChangePricingPolicyAfterCustomerChanged(
    const OnChangePricingPolicyAfterCustomerChanged& event,
    Emitter<OrderingProductState>& emitter) {
    const OrderingProductState& s = state();
    if (!s.canChangePolicy) return;
    if (s.policy && !GridPriceRules::isBoundToCustomerGroups(*s.policy)) return;
    std::optional<CommissionDetail> policy =
        GridPriceRules::customerGroupPolicy(s.allRetailPolicies, event.customerGroupId);
    std::vector<ProductOrMenu> items = repricedShown(policy);
    emitter(s.copyWith({.items = std::move(items),
                        .policy = PolicyChoice{policy},
                        .rebuildItems = true,
                        .rebuildTabs = true}));
}

// --- timed promotions ---

void OrderingProductBloc::onSetSpcbDisabled(const OnSetSpcbDisabled& event,
                                            Emitter<OrderingProductState>& emitter) {
    if (event.disabled == state().spcbDisabled) return;
    emitter(state().copyWith({.needLoadProducts = true, .spcbDisabled = event.disabled}));
}

void OrderingProductBloc::armPromotionTimer(const Promotion& promotion, bool isOn,
                                            milliseconds delay) {
    if (delay <= milliseconds(0)) {
        add(OnTriggerSpcbPromotions{promotion, isOn});
        return;
    }
    std::unique_ptr<ClockTimer> timer = clock().createTimer();
    timer->setSingleShot(true);
    connect(timer.get(), &ClockTimer::timeout, this, [this, promotion, isOn] {
        if (!isClosed()) add(OnTriggerSpcbPromotions{promotion, isOn});
    });
    timer->start(delay);
    promotionTimers_.push_back(std::move(timer));
}

void OrderingProductBloc::onScheduleSpcbPromotions(const OnScheduleSpcbPromotions& event,
                                                   Emitter<OrderingProductState>&) {
    cancelPromotionTimers();
    for (const Promotion& active : state().activeSpcbPromotions) {
        if (!gridHasPromotion(event.promotions, active)) {
            add(OnTriggerSpcbPromotions{active, false});
        }
    }
    const QDateTime now = clock().now();
    for (const Promotion& promotion : event.promotions) {
        const auto kind = gridPromotionKind(promotion);
        if (kind != PromotionTypeEnum::samePrice && kind != PromotionTypeEnum::combo) continue;
        if (gridIsTimeSlotPromotion(promotion)) {
            // The delays are those the order engine's validation left on the promotion.
            if (promotion.secondsToStart) {
                armPromotionTimer(promotion, true, std::chrono::seconds(*promotion.secondsToStart));
            } else if (promotion.secondsToEnd) {
                add(OnTriggerSpcbPromotions{promotion, true});
            }
            if (promotion.secondsToEnd) {
                armPromotionTimer(promotion, false, std::chrono::seconds(*promotion.secondsToEnd));
            }
            continue;
        }
        add(OnTriggerSpcbPromotions{promotion, true});
        if (const auto end = DateTimeUtils::tryParse(promotion.endDate)) {
            const QDateTime lastMoment(end->date(), QTime(23, 59, 59, 999));
            armPromotionTimer(promotion, false, milliseconds(now.msecsTo(lastMoment)));
        }
    }
}

void OrderingProductBloc::onTriggerSpcbPromotions(const OnTriggerSpcbPromotions& event,
                                                  Emitter<OrderingProductState>& emitter) {
    const OrderingProductState& s = state();
    std::vector<Promotion> active = s.activeSpcbPromotions;
    const auto samePromotion = [&](const Promotion& p) {
        return p.promotionId == event.promotion.promotionId;
    };
    const auto kind = gridPromotionKind(event.promotion);
    if (kind == PromotionTypeEnum::samePrice) {
        if (event.isOn) {
            if (!gridHasPromotion(active, event.promotion)) active.push_back(event.promotion);
        } else {
            active.erase(std::remove_if(active.begin(), active.end(), samePromotion), active.end());
        }
        emitter(s.copyWith({.activeSpcbPromotions = std::move(active), .needLoadProducts = true}));
        return;
    }
    if (kind != PromotionTypeEnum::combo) return;
    QList<SelectModel> tabs = s.allTabs;
    const auto isCombo = [](const SelectModel& t) { return t.id == GridTabValue::kCombo; };
    const bool hadCombo = std::any_of(tabs.begin(), tabs.end(), isCombo);
    tabs.removeIf(isCombo);
    comboProducts_.reset();
    if (event.isOn && env_.comboProducts) {
        std::vector<Product> products = env_.comboProducts(event.promotion);
        if (!products.empty()) comboProducts_ = std::move(products);
    }
    if (comboProducts_) tabs.prepend(gridTab(GridTabValue::kCombo, QStringLiteral("Combo KM"), -1, {}));
    int index = s.tabIndex;
    if (hadCombo && !comboProducts_) --index;
    if (!hadCombo && comboProducts_) ++index;
    if (index < 0 || index >= tabs.size()) index = 0;
    active.erase(std::remove_if(active.begin(), active.end(),
                                [](const Promotion& p) {
                                    return gridPromotionKind(p) == PromotionTypeEnum::combo;
                                }),
                 active.end());
    if (event.isOn) active.push_back(event.promotion);
    emitter(s.copyWith({.activeSpcbPromotions = std::move(active),
                        .allTabs = std::move(tabs),
                        .needLoadProducts = true,
                        .rebuildTabs = true,
                        .tabIndex = index}));
}
