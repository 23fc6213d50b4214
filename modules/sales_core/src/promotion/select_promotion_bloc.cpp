#include "sales_core/promotion/select_promotion_bloc.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/enums/edition_enums.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "domain/promotion_use_case.h"
#include "domain/setting_use_case.h"
#include "common/di/service_locator.h"
#include "promotion/promotion_screen_support.h"
#include "resources/s.h"

using namespace select_promotion;

namespace {

// The channel an order without one is sold through.
constexpr std::int64_t kSelectPromotionDefaultChannel = 10;

std::int64_t selectPromotionAppId(AppIdentifyEnum app) {
    return enumId(app);
}

void selectPromotionEnsureChannel(std::vector<SaleChannel>& channels, AppIdentifyEnum app,
                                  const QString& name) {
    const std::int64_t id = selectPromotionAppId(app);
    for (const SaleChannel& c : channels) {
        if (c.channelId == id) return;
    }
    SaleChannel channel;
    channel.channelId = id;
    channel.shopId = 0;
    channel.name = name;
    channel.isHidden = false;
    channel.discount = 0;
    channel.isDiscountPercent = 0;
    channel.isPayAfterDiscount = 0;
    channel.autoAcceptOrder = 0;
    channels.push_back(std::move(channel));
}


}  // namespace

// A coroutine frame keeps it, so it lives outside the anonymous namespace.
namespace promotion_screen_detail {
// Shows the loading layer for one code application and closes it on every way out.
class SelectPromotionLoading {
public:
    explicit SelectPromotionLoading(const SelectPromotionEnvironment& env) : env_(env) {
        if (env_.showLoading) env_.showLoading();
    }
    ~SelectPromotionLoading() {
        if (env_.closeLoading) env_.closeLoading();
    }
    SelectPromotionLoading(const SelectPromotionLoading&) = delete;
    SelectPromotionLoading& operator=(const SelectPromotionLoading&) = delete;

private:
    const SelectPromotionEnvironment& env_;
};
}  // namespace promotion_screen_detail

SelectPromotionEnvironment SelectPromotionEnvironment::standard() {
    SelectPromotionEnvironment env;
    env.promotions = promotionScreenUseCase();
    env.loadAllSaleChannels = []() -> std::vector<SaleChannel> {
        auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>();
        return settings ? settings->loadAllSaleChannels() : std::vector<SaleChannel>{};
    };
    env.moneyContext = promotionScreenMoneyContext;
    env.session = promotionScreenSession;
    env.lockPromotionCode = [](std::optional<OrderCustomer> customer, Order order,
                               Promotion promotion) -> QCoro::Task<void> {
        PromotionUseCase* promotions = promotionScreenUseCase();
        if (!promotions) co_return;
        co_await promotions->lockPromotionCode(std::move(customer), std::move(order), std::move(promotion));
    };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

SelectPromotionBloc::SelectPromotionBloc(SelectPromotionEnvironment env, Order order,
                                         QObject* parent)
    : Bloc<SelectPromotionState>(SelectPromotionState{}, parent),
      env_(std::move(env)),
      order_(std::move(order)),
      searchController_(new TextController({}, this)),
      codeController_(new TextController({}, this)) {
    on<OnInitSelectPromotion>(&SelectPromotionBloc::onInit);
    on<OnChangeTab>(&SelectPromotionBloc::onChangeTab);
    on<OnRefreshPromotions>(&SelectPromotionBloc::onRefresh);
    on<OnSelectPromotion>(&SelectPromotionBloc::onSelect);
    on<OnValidatePromotions>(&SelectPromotionBloc::onValidate);
    // A double tap or a second scan while a code is being checked does nothing.
    on<OnApplyPromotionByCode>(&SelectPromotionBloc::onApplyByCode,
                               BlocConcurrency::droppable());
    on<OnEnableApplyButton>(&SelectPromotionBloc::onEnableApplyButton,
                            BlocConcurrency::restartable());
}

SelectPromotionBloc::~SelectPromotionBloc() = default;

void SelectPromotionBloc::toastError(const QString& message) const {
    if (env_.showToastError) env_.showToastError(message);
}

ValidPromotionResult SelectPromotionBloc::validate(const Promotion& promotion,
                                                   const std::vector<Promotion>& applied,
                                                   std::optional<std::int64_t> customerId,
                                                   std::optional<std::int64_t> customerGroupId,
                                                   ValidatePromotionOptions options) const {
    if (!env_.promotions) return {};
    const OrderMoneyContext money = env_.moneyContext ? env_.moneyContext() : OrderMoneyContext{};
    const OrderSession session = env_.session ? env_.session() : OrderSession{};
    const PromotionEngineContext context{money, session, *env_.promotions};
    return PromotionHelper::validatePromotion(
        context, applied, order_.channelId.value_or(kSelectPromotionDefaultChannel), customerId,
        customerGroupId, order_.orderDate.value_or(QString()), order_.orderItems.items(),
        order_.grandTotal, promotion, options);
}

void SelectPromotionBloc::onInit(const OnInitSelectPromotion& event, E& emitter) {
    order_ = event.args.order;
    customer_ = event.args.customer;

    std::vector<SaleChannel> channels;
    const std::vector<SaleChannel> stored =
        env_.loadAllSaleChannels ? env_.loadAllSaleChannels() : std::vector<SaleChannel>{};
    const std::int64_t atStore = selectPromotionAppId(AppIdentifyEnum::atStore);
    const std::int64_t takeaway = selectPromotionAppId(AppIdentifyEnum::takeaway);
    for (const SaleChannel& c : stored) {
        const bool keepHidden = c.channelId && (*c.channelId == atStore || *c.channelId == takeaway ||
                                                c.channelId == order_.channelId);
        if (!c.isHidden || keepHidden) channels.push_back(c);
    }
    selectPromotionEnsureChannel(channels, AppIdentifyEnum::atStore, S::current().atShop());
    selectPromotionEnsureChannel(channels, AppIdentifyEnum::takeaway, S::current().takeAway());

    std::vector<Promotion> candidates;
    if (env_.promotions) {
        const QString orderDate = order_.orderDate.value_or(QString());
        // One present moment for the whole list, the one validation reads too.
        const QDateTime now = env_.moneyContext ? env_.moneyContext().now : Clock::instance().now();
        for (Promotion& p : env_.promotions->loadAllPromotions(false)) {
            if (event.args.onlyOrderPromotions && !PromotionExt::isOrderPromotion(p)) continue;
            if (PromotionExt::promotionTypeEnum(p) == PromotionTypeEnum::discountShipping) continue;
            if (order_.orderDate && !PromotionExt::validateTime(p, orderDate, now)) continue;
            candidates.push_back(std::move(p));
        }
    }

    SelectPromotionState next;
    next.isLoaded = true;
    next.rebuildCategories = true;
    next.rebuildItems = true;
    next.needRefresh = true;
    next.saleChannels = std::move(channels);
    next.tabIndex = 0;
    next.promotions = std::move(candidates);
    next.selectedPromotions = event.args.selectedPromotions;
    emitter(std::move(next));

    if (!listeningToCode_) {
        listeningToCode_ = true;
        QObject::connect(codeController_, &TextController::textChanged, this,
                         [this] { add(OnEnableApplyButton{}); });
    }
}

void SelectPromotionBloc::onChangeTab(const OnChangeTab& event, E& emitter) {
    emitter(state().copyWith(
        {.needRefresh = true, .rebuildCategories = true, .tabIndex = event.index}));
}

void SelectPromotionBloc::onRefresh(const OnRefreshPromotions&, E& emitter) {
    const SelectPromotionState& s = state();
    const QString query = searchController_->text().toLower();
    std::vector<Promotion> shown;
    for (const Promotion& p : s.promotions) {
        if (!query.isEmpty() && !p.promotionName.value_or(QString()).toLower().contains(query) &&
            !p.promotionCode.value_or(QString()).toLower().contains(query))
            continue;
        shown.push_back(p);
    }
    if (s.tabIndex > 0) {
        const std::size_t at = static_cast<std::size_t>(s.tabIndex - 1);
        if (at >= s.saleChannels.size() || !s.saleChannels[at].channelId) {
            shown.clear();
        } else {
            const std::int64_t channelId = *s.saleChannels[at].channelId;
            std::erase_if(shown, [channelId](const Promotion& p) {
                return !PromotionExt::validateSaleChannel(p, channelId);
            });
        }
    }
    emitter(s.copyWith({.displayPromotions = std::move(shown), .rebuildItems = true}));
}

void SelectPromotionBloc::onSelect(const OnSelectPromotion& event, E& emitter) {
    const Promotion& tapped = event.promotion;
    std::vector<Promotion> chosen = state().selectedPromotions;
    const bool isParent = PromotionExt::isItemParent(tapped);
    const auto found = std::find_if(chosen.begin(), chosen.end(), [&](const Promotion& p) {
        return p.promotionId == tapped.promotionId ||
               (isParent && tapped.promotionId && p.mainPromotionId == tapped.promotionId);
    });
    if (found != chosen.end()) {
        chosen.erase(found);
    } else {
        if (tapped.promotionId && state().mapDisables.count(*tapped.promotionId)) return;
        chosen.push_back(tapped);
    }
    emitter(state().copyWith({.rebuildItems = true, .selectedPromotions = std::move(chosen)}));
    if (event.onDone) event.onDone();
}

void SelectPromotionBloc::onValidate(const OnValidatePromotions&, E& emitter) {
    const SelectPromotionState& s = state();
    const std::optional<std::int64_t> customerId =
        customer_ ? std::optional<std::int64_t>(customer_->id) : std::nullopt;
    const std::optional<std::int64_t> groupId = customer_ ? customer_->groupId : std::nullopt;
    std::map<std::int64_t, ValidPromotionResult> disables;
    for (const Promotion& candidate : s.promotions) {
        if (!candidate.promotionId) continue;
        ValidPromotionResult result = validate(candidate, s.selectedPromotions, customerId, groupId);
        if (!result.isValid) disables.emplace(*candidate.promotionId, std::move(result));
    }
    emitter(s.copyWith({.mapDisables = std::move(disables), .rebuildItems = true}));
}

void SelectPromotionBloc::onEnableApplyButton(const OnEnableApplyButton&, E& emitter) {
    emitter(state().copyWith({.isEnabledApplyButton = !codeController_->text().isEmpty()}));
}

QCoro::Task<void> SelectPromotionBloc::onApplyByCode(const OnApplyPromotionByCode& event,
                                                     E& emitter) {
    const QString entered = event.code.value_or(codeController_->text());
    if (entered.isEmpty()) {
        toastError(S::current().invalidPromotionCode());
        co_return;
    }
    promotion_screen_detail::SelectPromotionLoading loading(env_);
    if (order_.orderItems.items().empty()) {
        toastError(S::current().noProductInOrder());
        co_return;
    }
    if (!env_.promotions) co_return;
    try {
        const std::optional<std::int64_t> ownCustomerId =
            customer_ ? std::optional<std::int64_t>(customer_->id) : std::nullopt;
        const ValidatedPromotionCode found =
            co_await env_.promotions->validatePromotionCode(entered, ownCustomerId, order_.localId);
        if (emitter.isDone()) co_return;
        if (!found.promotion || !found.promotion->promotionId) {
            toastError(S::current().promotionCodeNotFound());
            co_return;
        }
        Promotion promotion = *found.promotion;
        std::optional<OrderCustomer> bound;
        if (found.customerId.value_or(0) != 0) {
            promotion.promotionCodeCustomerId = found.customerId;
            OrderCustomer c;
            c.id = *found.customerId;
            c.groupId = found.customerGroupId;
            if (found.customer) {
                if (std::optional<OrderCustomer> sent = OrderCustomer::fromJson(*found.customer))
                    c = *sent;
            }
            bound = c;
        }
        const std::optional<std::int64_t> customerId =
            bound ? std::optional<std::int64_t>(bound->id) : ownCustomerId;
        const std::optional<std::int64_t> groupId =
            bound ? bound->groupId : (customer_ ? customer_->groupId : std::nullopt);
        // The same promotion may not be added twice by a code.
        const ValidPromotionResult valid =
            validate(promotion, state().selectedPromotions, customerId, groupId,
                     {.allowExistingAppliedInstance = false});
        if (!valid.isValid) {
            toastError(valid.message);
            co_return;
        }
        const QString own = promotion.promotionCode.value_or(QString());
        promotion.promotionCode = own.isEmpty() ? entered : own;
        promotion.promotionCodeCacheFlg = true;
        PromotionExt::refreshCompositeId(promotion);
        if (env_.lockPromotionCode) {
            co_await env_.lockPromotionCode(bound ? bound : customer_, order_, promotion);
            if (emitter.isDone()) co_return;
        }
        env_.promotions->insertPromotions({promotion});
        if (event.onApplied) event.onApplied(promotion, bound);
    } catch (...) {
        if (env_.reportError) env_.reportError(std::current_exception());
    }
}
