#include "dual_display/dual_display_bloc.h"

#include <stdexcept>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/utils/parse_utils.h"
#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/category_use_case.h"
#include "domain/order_engine/order_item_factory.h"
#include "domain/product_use_case.h"

namespace dual_display_page {
namespace {

template <class T>
T pageOr(const std::optional<T>& changed, const T& current) {
    return changed ? *changed : current;
}

std::shared_ptr<const Order> pageOrderOf(const Json& payload) {
    const auto it = payload.find("order");
    if (it == payload.end()) return nullptr;
    std::optional<Json> map = ParseUtils::getMap(*it);
    if (!map) return nullptr;
    return std::make_shared<const Order>(Order::fromMap(*map));
}

template <class E>
E pageEnumNamed(const Json& payload, const char* key) {
    const auto it = payload.find(key);
    const std::optional<QString> name = it == payload.end() ? std::nullopt : ParseUtils::getString(*it);
    std::optional<E> value = name ? enumFromName<E>(*name) : std::nullopt;
    if (!value) throw std::invalid_argument(std::string("no ") + key + " of that name");
    return *value;
}

}  // namespace

DualDisplaySettingDto DualDisplayState::builtInSettings() {
    DualDisplaySettingDto s;
    s.enableSelectProduct = false;
    s.enableShowPrice = true;
    s.itemPerRow = 4;
    s.greeting.clear();
    return s;
}

DualDisplayState DualDisplayState::initial() {
    DualDisplayState s;
    s.dualDisplaySetting = builtInSettings();
    return s;
}

DualDisplayState DualDisplayState::copyWith(const Changes& c) const {
    DualDisplayState n = *this;
    n.isInit = pageOr(c.isInit, isInit);
    n.dualDisplayMode = pageOr(c.dualDisplayMode, dualDisplayMode);
    n.dualDisplaySetting = pageOr(c.dualDisplaySetting, dualDisplaySetting);
    n.currentTab = pageOr(c.currentTab, currentTab);
    n.allCategories = pageOr(c.allCategories, allCategories);
    n.products = pageOr(c.products, products);
    n.rebuildCategories = c.rebuildCategories;
    n.rebuildProducts = c.rebuildProducts;
    n.needLoadProducts = c.needLoadProducts;
    n.policy = pageOr(c.policy, policy);
    n.order = pageOr(c.order, order);
    n.rebuildOrderItems = c.rebuildOrderItems;
    n.rebuildBody = c.rebuildBody;
    n.qrData = pageOr(c.qrData, qrData);
    n.isQRTimeout = pageOr(c.isQRTimeout, isQRTimeout);
    n.rebuildQrOrImage = c.rebuildQrOrImage;
    n.paymentState = pageOr(c.paymentState, paymentState);
    n.message = pageOr(c.message, message);
    n.qrDeadlineMs = pageOr(c.qrDeadlineMs, qrDeadlineMs);
    return n;
}

std::vector<OrderItem> DualDisplayState::getOrderItems() const {
    std::vector<OrderItem> out;
    if (!order) return out;
    for (const OrderItem& line : order->orderItems.items()) {
        if (OrderItemAttributeExt::isValid(line)) out.push_back(line);
    }
    return out;
}

double DualDisplayState::getTotalQuantity() const {
    double total = 0;
    if (!order) return total;
    for (const OrderItem& line : order->orderItems.items()) {
        const std::int64_t status = line.status.value_or(0);
        if (status == 5 || status == 8 || !OrderItemAttributeExt::isParent(line)) continue;
        total += line.number;
    }
    return total;
}

bool DualDisplayState::operator==(const DualDisplayState& o) const {
    const auto same = [](const auto& a, const auto& b) { return a == b || (a && b && *a == *b); };
    return isInit == o.isInit && dualDisplayMode == o.dualDisplayMode &&
           dualDisplaySetting == o.dualDisplaySetting && currentTab == o.currentTab &&
           allCategories == o.allCategories && products == o.products &&
           rebuildCategories == o.rebuildCategories && rebuildProducts == o.rebuildProducts &&
           needLoadProducts == o.needLoadProducts && same(policy, o.policy) && same(order, o.order) &&
           rebuildOrderItems == o.rebuildOrderItems && rebuildBody == o.rebuildBody &&
           qrData == o.qrData && isQRTimeout == o.isQRTimeout &&
           rebuildQrOrImage == o.rebuildQrOrImage && paymentState == o.paymentState &&
           message == o.message && qrDeadlineMs == o.qrDeadlineMs;
}

DualDisplayBlocEnvironment DualDisplayBlocEnvironment::standard() {
    DualDisplayBlocEnvironment env;
    env.loadCategories = [] {
        auto categories = ServiceLocator::instance().getOrNull<CategoryUseCase>();
        if (!categories) return std::vector<Category>{};
        LoadCategoriesParam param;
        param.onlyWithProducts = true;
        param.resellerFlg = 1;
        return categories->loadCategories(param);
    };
    env.loadProducts = [](std::int64_t categoryId) {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        if (!products) return std::vector<Product>{};
        LoadProductsParam param;
        param.categoryId = categoryId;
        param.resellerFlg = 1;
        return products->loadProducts(param);
    };
    env.applyPricing = [](const CommissionDetail* policy, const std::vector<Product>& products) {
        return ProductHelper::applyPricingPolicyToProducts(policy, products);
    };
    return env;
}

std::vector<Product> DualDisplayBloc::adjustProductsPrice(const std::vector<Product>& products) const {
    const DualDisplayState& s = state();
    if (!s.policy || !env_.applyPricing) return products;
    return env_.applyPricing(s.policy.get(), products);
}

DualDisplayBloc::DualDisplayBloc(DualDisplayBlocEnvironment environment, QObject* parent)
    : Bloc<DualDisplayState>(DualDisplayState::initial(), parent), env_(std::move(environment)) {
    using Em = Emitter<DualDisplayState>;
    on<OnInitDualDisplayPage>([this](const OnInitDualDisplayPage& e, Em& emitter) {
        const bool picking = e.settings.enableSelectProduct;
        std::vector<Category> categories;
        if (picking && env_.loadCategories) categories = env_.loadCategories();
        DualDisplayState::Changes c;
        c.isInit = false;
        c.dualDisplaySetting = e.settings;
        c.allCategories = std::make_shared<const std::vector<Category>>(std::move(categories));
        c.rebuildCategories = picking;
        c.needLoadProducts = picking;
        // The body is drawn afresh for the received settings.
        c.rebuildBody = true;
        emitter(state().copyWith(c));
    });
    on<OnChangeCategoryTab>([this](const OnChangeCategoryTab& e, Em& emitter) {
        DualDisplayState::Changes c;
        c.currentTab = e.index;
        c.rebuildCategories = true;
        c.needLoadProducts = true;
        emitter(state().copyWith(c));
    });
    on<OnLoadProductsByTab>([this](const OnLoadProductsByTab&, Em& emitter) {
        const DualDisplayState& s = state();
        std::vector<Product> products;
        if (s.currentTab >= 0 && s.currentTab < static_cast<int>(s.allCategories->size())) {
            const std::optional<std::int64_t> id = (*s.allCategories)[s.currentTab].id;
            if (id && env_.loadProducts) products = adjustProductsPrice(env_.loadProducts(*id));
        }
        DualDisplayState::Changes c;
        c.products = std::make_shared<const std::vector<Product>>(std::move(products));
        c.rebuildProducts = true;
        emitter(state().copyWith(c));
    });
    on<OnUpdateOrder>([this](const OnUpdateOrder& e, Em& emitter) {
        DualDisplayState::Changes c;
        c.order = e.order;
        c.rebuildOrderItems = true;
        c.rebuildProducts = true;
        emitter(state().copyWith(c));
    });
    on<OnChangeDualMode>([this](const OnChangeDualMode& e, Em& emitter) {
        DualDisplayState::Changes c;
        c.dualDisplayMode = e.mode;
        c.order = e.order;
        if (e.mode != DualDisplayMode::payment) {
            c.qrData = std::optional<QrDataDto>();
            c.qrDeadlineMs = std::optional<qint64>();
        }
        c.paymentState = DualDisplayPaymentState::process;
        c.rebuildBody = true;
        c.rebuildOrderItems = true;
        c.rebuildQrOrImage = true;
        emitter(state().copyWith(c));
    });
    on<OnChangeQrData>([this](const OnChangeQrData& e, Em& emitter) {
        DualDisplayState::Changes c;
        c.qrData = e.qrData;
        if (e.qrData) {
            c.dualDisplayMode = DualDisplayMode::payment;
            c.qrDeadlineMs = Clock::instance().nowMs() + kQrValidityMs;
        } else {
            c.qrDeadlineMs = std::optional<qint64>();
        }
        c.rebuildBody = e.qrData.has_value();
        c.isQRTimeout = false;
        c.rebuildQrOrImage = true;
        emitter(state().copyWith(c));
    });
    on<OnQrTimeout>([this](const OnQrTimeout&, Em& emitter) {
        if (state().isQRTimeout) return;  // a second time-out is no new state
        DualDisplayState::Changes c;
        c.isQRTimeout = true;
        c.rebuildQrOrImage = true;
        emitter(state().copyWith(c));
    });
    on<OnChangeCommission>([this](const OnChangeCommission& e, Em& emitter) {
        DualDisplayState::Changes c;
        c.policy = e.policy;
        c.needLoadProducts = true;
        emitter(state().copyWith(c));
    });
    on<OnChangePaymentPrepaidCardState>([this](const OnChangePaymentPrepaidCardState& e, Em& emitter) {
        if (e.state != DualDisplayPaymentState::process) {
            Clock::instance().singleShot(kOutcomeShownFor, this, [this] {
                add(OnChangePaymentPrepaidCardState{DualDisplayPaymentState::process, std::nullopt});
            });
        }
        DualDisplayState::Changes c;
        c.paymentState = e.state;
        c.message = e.message.value_or(QString());
        c.rebuildQrOrImage = true;
        emitter(state().copyWith(c));
    });
}

void addDisplayAction(DualDisplayBloc& bloc, const QString& method, const Json& payload) {
    if (method == QLatin1String("onInitDualDisplayPage")) {
        bloc.add(OnInitDualDisplayPage{DualDisplaySettingDto::fromJsonDualDisplay(payload)});
    } else if (method == QLatin1String("onUpdateOrder")) {
        bloc.add(OnUpdateOrder{pageOrderOf(payload)});
    } else if (method == QLatin1String("onChangeDualMode")) {
        const auto mode = pageEnumNamed<DualDisplayMode>(payload, "mode");
        bloc.add(OnChangeDualMode{mode, pageOrderOf(payload)});
    } else if (method == QLatin1String("onChangeQrData")) {
        const auto it = payload.find("qrData");
        std::optional<Json> map = it == payload.end() ? std::nullopt : ParseUtils::getMap(*it);
        bloc.add(OnChangeQrData{map ? std::optional(QrDataDto::fromJson(*map)) : std::nullopt});
    } else if (method == QLatin1String("onChangeCommission")) {
        const auto it = payload.find("commission");
        std::optional<Json> map = it == payload.end() ? std::nullopt : ParseUtils::getMap(*it);
        bloc.add(OnChangeCommission{
            map ? std::make_shared<const CommissionDetail>(CommissionDetail::fromJson(*map)) : nullptr});
    } else if (method == QLatin1String("onChangePaymentPrepaidCardState")) {
        const auto state = pageEnumNamed<DualDisplayPaymentState>(payload, "paymentState");
        const auto it = payload.find("message");
        bloc.add(OnChangePaymentPrepaidCardState{
            state, it == payload.end() ? std::nullopt : ParseUtils::getString(*it)});
    }
}

}  // namespace dual_display_page
