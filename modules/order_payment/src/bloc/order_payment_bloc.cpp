// Building the checkout, starting it fresh or from its drafts, the amount field and closing.

#include "order_payment/bloc/order_payment_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_info_ext.h"
#include "domain/order_engine/order_recalculation.h"
#include "draftor/draftor.h"
#include "order_payment/bloc/order_payment_scan_mode.h"
#include "resources/s.h"

namespace {

constexpr auto kOrderPaymentOrderDebounce = std::chrono::milliseconds(1000);

std::optional<QString> orderPaymentDraftText(const DraftMixin::DraftMap& values, const char* key) {
    const auto it = values.find(QString::fromLatin1(key));
    if (it == values.end() || !it->second.is_string()) return std::nullopt;
    return QString::fromStdString(it->second.get<std::string>());
}

std::optional<Json> orderPaymentDraftValue(const DraftMixin::DraftMap& values, const char* key) {
    const auto it = values.find(QString::fromLatin1(key));
    if (it == values.end() || it->second.is_null()) return std::nullopt;
    return it->second;
}

bool orderPaymentDraftFlag(const DraftMixin::DraftMap& values, const char* key, bool fallback) {
    const std::optional<Json> value = orderPaymentDraftValue(values, key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace

OrderPaymentBloc::OrderPaymentBloc(OrderPaymentEnvironment environment, std::optional<Order> order,
                                   bool onlineFlg, QObject* parent)
    : BlocEventTrackerMixin<OrderPaymentState>(OrderPaymentState::initial(std::move(order)),
                                               parent),
      env_(std::move(environment)),
      onlineFlg_(onlineFlg),
      drafts_(QString::fromLatin1(kDraftOwner), {},
              [this](std::exception_ptr error) {
                  try {
                      std::rethrow_exception(error);
                  } catch (const std::exception& e) {
                      if (env_.log) env_.log(QStringLiteral("checkout draft: %1").arg(e.what()));
                  }
              },
              env_.draftBox) {
    on<OnInitOrderPayment>(&OrderPaymentBloc::onInit);
    on<OnSetStatePayment>(&OrderPaymentBloc::onSetState);
    on<OnUpdateOrderPayment>(&OrderPaymentBloc::onUpdateOrder);
    on<OnToggleOrderReflexingPayment>(&OrderPaymentBloc::onToggleWatch);
    on<OnSelectNewAsset>(&OrderPaymentBloc::onSelectNewAsset, BlocConcurrency::droppable());
    on<OnRemoveCurrentAsset>(&OrderPaymentBloc::onRemoveCurrentAsset);
    on<OnRemoveAssetByType>(&OrderPaymentBloc::onRemoveAssetByType);
    on<OnPrepareExternalPayment>(&OrderPaymentBloc::onPrepareExternalPayment);
    // A pay tap that arrives while a commit runs is dropped: two commits from one state would
    // save, bill and send kitchen tickets twice.
    on<OnPayOrder>(&OrderPaymentBloc::onPayOrder, BlocConcurrency::droppable());
    on<OnUpdateOrderInfoAfterDistributon>(&OrderPaymentBloc::onUpdateAfterDistribution);
    registerAdjustmentHandlers();
}

OrderPaymentBloc::~OrderPaymentBloc() = default;

bool OrderPaymentBloc::kitchenOnPayment(const Order& order, const PrintOptionDto& print) {
    return order.tableId.value_or(0) != 0 ? print.isPrintKitchenWhenPaymentTable
                                          : print.isPrintKitchenWhenPayment;
}

void OrderPaymentBloc::takeShopSwitches(OrderPaymentState& s, const ShopOptions& options,
                                        const PrintOptionDto& print) {
    s.typeTaxCalculation = options.typeTaxCalculation;
    s.printOption = print;
    s.quickChangePrintPayment = options.quickChangeStatePrintPayment;
    s.quickChangePrintKitchen = options.showQuickChangeStatePrintKitchen == 1;
    s.quickChangePrintStamp = print.onOffPrintStampWhenSelling;
    s.scanModes = OrderPaymentScanModes::parseOrderPaymentScanModes(options.orderPaymentScanModes);
    // The shop's choice to show the bill once paid; the screens read it from the state.
    s.displayOrderInfoAfterPayment = options.displayOrderInfoAfterPayment == 1;
}

bool OrderPaymentBloc::mounted() const {
    return !isClosed() && (!env_.pageMounted || env_.pageMounted());
}

void OrderPaymentBloc::toastError(const QString& message) const {
    if (env_.showToastError) env_.showToastError(message);
}

void OrderPaymentBloc::saveDraft(const QString& key, Json value, bool debounced) {
    drafts_.saveToDraft(key, std::move(value), {},
                        debounced ? std::optional(kOrderPaymentOrderDebounce) : std::nullopt);
}

ObjectState<Order> OrderPaymentBloc::wrapOrder(Order order) {
    ObjectState<Order> holder;
    holder.data = std::make_shared<Order>(std::move(order));
    holder.onChanged = [this](const std::shared_ptr<Order>& changed) {
        saveDraft(QStringLiteral("order"), changed->toJson().toStdString(), true);
    };
    return holder;
}

void OrderPaymentBloc::setAmountText(const QString& text) {
    const bool changed = text != amountText_;
    amountText_ = text;
    updateChangeAmount();
    if (changed) emit amountTextChanged(amountText_);
}

double OrderPaymentBloc::currentAmount() const {
    return NumberFormatUtils::parseDouble(amountText_).value_or(0);
}

void OrderPaymentBloc::writeAmount(double amount) {
    setAmountText(NumberFormatUtils::formatInput(amount));
}

void OrderPaymentBloc::updateChangeAmount() {
    const double typed = currentAmount();
    saveDraft(QStringLiteral("currentAmount"), typed);
    const OrderPaymentState& s = state();
    const double change = std::max(0.0, s.legitAmount() + typed - s.getTotalAmount());
    if (change != changeAmount_) {
        changeAmount_ = change;
        emit changeAmountChanged(change);
    }
}

void OrderPaymentBloc::updateRemainAmount(const OrderPaymentState& s) {
    writeAmount(s.remainAmount());
}

QList<AssetOrGroup> OrderPaymentBloc::buildPicker(const Order& order, bool shouldComplete,
                                                  bool forReopen,
                                                  std::optional<Asset>* defaultAsset) const {
    const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions{};
    std::set<std::int64_t> off;
    if (env_.disabledWallets) {
        for (const QString& id : env_.disabledWallets()) {
            bool ok = false;
            const qint64 value = id.trimmed().toLongLong(&ok);
            if (ok) off.insert(value);
        }
    }
    auto passes = [&off](const Asset& a) {
        const std::int64_t type = a.type.value_or(0);
        return !off.count(a.assetId) && type != 3 && type != 7;
    };
    const std::optional<std::int64_t> channelAsset =
        env_.saleChannelAssetId ? env_.saleChannelAssetId(order.channelId.value_or(10))
                                : std::nullopt;
    auto isDefault = [&channelAsset](const Asset& a) {
        return channelAsset ? a.assetId == *channelAsset : a.defaultFlg == 1;
    };
    auto consider = [&](const Asset& a) {
        if (defaultAsset && !*defaultAsset && isDefault(a)) *defaultAsset = a;
    };
    QList<AssetOrGroup> entries;
    if (options.displayAssetGroup == 1 && env_.assetGroups) {
        for (const AssetGroup& group : env_.assetGroups()) {
            QList<Asset> passing;
            for (const Asset& a : group.assets()) {
                if (passes(a)) passing << a;
            }
            if (!group.assetGroupName.value_or(QString()).trimmed().isEmpty()) {
                if (forReopen) {
                    AssetGroup kept;
                    kept.assetGroupId = group.assetGroupId;
                    kept.assetGroupName = group.assetGroupName;
                    Json list = Json::array();
                    for (const Asset& a : passing) list.push_back(a.toJson());
                    kept.jsonAssets = QString::fromStdString(list.dump());
                    entries << AssetOrGroup::fromGroup(kept);
                } else {
                    entries << AssetOrGroup::fromGroup(group);
                }
            } else {
                for (const Asset& a : passing) entries << AssetOrGroup::fromAsset(a);
            }
            for (const Asset& a : passing) consider(a);
        }
    } else if (env_.assets) {
        for (const Asset& a : env_.assets()) {
            if (!passes(a)) continue;
            entries << AssetOrGroup::fromAsset(a);
            consider(a);
        }
    }
    const bool mayCreateDebt = !env_.canCreateDebt || env_.canCreateDebt();
    if (mayCreateDebt && shouldComplete) {
        const std::int64_t shopId = env_.session ? env_.session().shopId.value_or(0) : 0;
        entries << AssetOrGroup::fromAsset(Asset::debt(shopId));
    }
    return entries;
}

QCoro::Task<void> OrderPaymentBloc::onInit(const OnInitOrderPayment& event, E& emitter) {
    const OrderPaymentPageArgs args = event.args;
    if (args.reopenDraft) {
        if (std::optional<OrderPaymentState> reopened = reopenFromDrafts()) {
            emitter(*reopened);
            if (pendingReopenAmount_) {
                writeAmount(*pendingReopenAmount_);
                pendingReopenAmount_.reset();
            }
            if (!providerDrafts().empty()) {
                co_await handlePaymentCoreRecovery(emitter);
            } else if (!reopened->mposPaymentIdentifier.value_or(QString()).isEmpty()) {
                co_await handleMposPaymentRecovery(*reopened->mposPaymentIdentifier, emitter,
                                                   reopened->mposPaymentAmount.value_or(0));
            }
            co_return;
        }
    } else {
        drafts_.clearDraft();
    }
    if (!args.order) co_return;
    Order order = *args.order;
    if (env_.moneyContext) order = recalculate(order, env_.moneyContext());
    const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions{};
    loadAdjustmentSetup(options);
    discountReasonText = order.discountReason.value_or(QString());
    surchargeReasonText = order.surchargeReason.value_or(QString());
    commissionReasonText.clear();

    std::optional<OrderCustomer> customer = args.customer;
    if (!customer && order.customerId.value_or(0) != 0 && env_.loadCustomer) {
        customer = co_await env_.loadCustomer(*order.customerId);
    }

    std::optional<Asset> defaultAsset;
    const QList<AssetOrGroup> entries =
        buildPicker(order, args.shouldCompleteOrderAfterPayment, false, &defaultAsset);

    const PrintOptionDto print = PrintOptionDto::parseJsonToObject(options.printOption);
    const bool kitchen = kitchenOnPayment(order, print);
    EInvoiceState invoice;
    invoice.isSelected = options.autoExportVAT == 1;

    OrderPaymentState first = state();
    first.isInited = false;
    first.rebuildAppBar = first.rebuildPromotions = first.rebuildAdjustment = true;
    first.rebuildMethods = first.rebuildTags = first.rebuildEInvoiceInfo = true;
    first.rebuildTipPaymentInfo = true;
    first.rebuildFreeGift = false;
    first.orderState = wrapOrder(order);
    first.customer = customer;
    first.assetOrGroups = entries;
    first.oldMethods = OrderPaymentMethodExt::getPaymentMethods(order);
    first.addedMethods.clear();
    first.currentAsset.reset();
    first.eInvoiceState = invoice;
    first.appliedPromotions = promotionsAppliedFrom(order);
    first.freeGiftPromotions.clear();
    first.commisionExpenseState = commissionExpenseInfo(options);
    takeShopSwitches(first, options, print);
    if (env_.denominations) first.denominations = env_.denominations();
    first.displayPartnerPayment = options.displayPartnerPayment;
    first.printKitchen = first.printStamp = kitchen;
    first.printLaundryTicket = false;
    first.autoIssueCardSelling = OrderInfoExt::isExistPrepaidCard(order);
    first.isHouseHoldTax = options.houseHoldTax;
    first.offAutoIds = args.offAutoIds;
    first.shouldCompleteOrderAfterPayment = args.shouldCompleteOrderAfterPayment;
    first.stateVersion = 0;
    emitter(first);

    saveDraft(QStringLiteral("order"), order.toJson().toStdString());
    saveDraft(QStringLiteral("customer"), customer ? customer->toJson() : Json());
    saveDraft(QStringLiteral("eInvoiceState"), invoice.toJson());
    saveDraft(QStringLiteral("printKitchen"), kitchen);
    saveDraft(QStringLiteral("printStamp"), kitchen);
    saveDraft(QStringLiteral("printLaundryTicket"), false);
    saveDraft(QStringLiteral("commissionReason"), "");
    Json off = Json::array();
    for (std::int64_t id : args.offAutoIds) off.push_back(id);
    saveDraft(QStringLiteral("offAutoIds"), off);
    saveDraft(QStringLiteral("shouldCompleteOrderAfterPayment"),
              args.shouldCompleteOrderAfterPayment);

    applyInitialTax(*args.order, options, emitter);
    if (!mounted()) co_return;
    if (defaultAsset) {
        // Named, not braced inside the co_await: g++ 12 destroys such temporaries twice.
        const std::optional<QString> noScan;
        co_await applyAssetSelection(*defaultAsset, emitter, std::nullopt, true, noScan);
    }
    emitter(state().copyWith({.isInited = true}));
    if (!state().order().localId.isEmpty()) add(OnToggleOrderReflexingPayment{true});
}

std::optional<OrderPaymentState> OrderPaymentBloc::reopenFromDrafts() {
    return drafts_.reopenDraft<OrderPaymentState>(
        [this](const DraftMixin::DraftMap& values) -> std::optional<OrderPaymentState> {
            const std::optional<QString> orderText = orderPaymentDraftText(values, "order");
            if (!orderText) return std::nullopt;
            Order order = Order::fromJson(*orderText);
            std::optional<OrderCustomer> customer;
            if (auto json = orderPaymentDraftValue(values, "customer"))
                customer = OrderCustomer::fromJson(*json);
            const bool shouldComplete =
                orderPaymentDraftFlag(values, "shouldCompleteOrderAfterPayment", true);
            const ShopOptions options = env_.shopOptions ? env_.shopOptions() : ShopOptions{};
            const PrintOptionDto print = PrintOptionDto::parseJsonToObject(options.printOption);

            OrderPaymentState s = OrderPaymentState::initial(order);
            s.orderState = wrapOrder(order);
            const QList<AssetOrGroup> entries = buildPicker(order, shouldComplete, true, nullptr);

            s.isInited = true;
            s.rebuildAppBar = s.rebuildPromotions = s.rebuildAdjustment = s.rebuildMethods = true;
            s.rebuildTags = s.rebuildFreeGift = s.rebuildEInvoiceInfo = true;
            s.rebuildTipPaymentInfo = true;
            s.customer = customer;
            s.assetOrGroups = entries;
            s.oldMethods = OrderPaymentMethodExt::getPaymentMethods(order);
            if (auto added = orderPaymentDraftText(values, "addedMethods")) {
                const Json list = Json::parse(added->toStdString());
                for (const Json& line : list) s.addedMethods << PaymentMethodDto::fromJson(line);
            }
            if (auto asset = orderPaymentDraftValue(values, "currentAsset"))
                s.currentAsset = Asset::fromJson(*asset);
            if (auto invoice = orderPaymentDraftValue(values, "eInvoiceState")) {
                s.eInvoiceState = EInvoiceState::fromJson(*invoice);
            } else {
                s.eInvoiceState.isSelected = options.autoExportVAT == 1;
            }
            takeShopSwitches(s, options, print);
            if (env_.denominations) s.denominations = env_.denominations();
            s.displayPartnerPayment = options.displayPartnerPayment;
            s.printKitchen = orderPaymentDraftFlag(values, "printKitchen", false);
            s.printStamp = orderPaymentDraftFlag(values, "printStamp", false);
            s.printLaundryTicket = orderPaymentDraftFlag(values, "printLaundryTicket", false);
            s.mposPaymentIdentifier = orderPaymentDraftText(values, "mposPaymentIdentifier");
            if (auto amount = orderPaymentDraftValue(values, "mposPaymentAmount");
                amount && amount->is_number())
                s.mposPaymentAmount = amount->get<double>();
            s.autoIssueCardSelling = OrderInfoExt::isExistPrepaidCard(order);
            if (auto off = orderPaymentDraftValue(values, "offAutoIds"); off && off->is_array()) {
                for (const Json& id : *off) {
                    if (id.is_number_integer()) s.offAutoIds.insert(id.get<std::int64_t>());
                }
            }
            s.shouldCompleteOrderAfterPayment = shouldComplete;
            s.appliedPromotions = promotionsAppliedFrom(order);
            // The automatic promotions the cashier switched off stay off after the reopen.
            if (shouldComplete) {
                const ApplyPromotionResult pass =
                    autoApplyPromotion(order, s.appliedPromotions, customer, s.offAutoIds);
                s.orderState = wrapOrder(pass.order);
                s.freeGiftPromotions = pass.freeGiftPromotions;
            }
            discountReasonText = order.discountReason.value_or(QString());
            surchargeReasonText = order.surchargeReason.value_or(QString());
            commissionReasonText = orderPaymentDraftText(values, "commissionReason").value_or(QString());
            s.commisionExpenseState = commissionExpenseInfo(options);
            if (auto amount = orderPaymentDraftValue(values, "currentAmount");
                amount && amount->is_number() && amount->get<double>() != 0) {
                // Written once the state is in place, so the change reads the reopened methods.
                pendingReopenAmount_ = amount->get<double>();
            }
            return s;
        });
}

DraftMixin::DraftMap OrderPaymentBloc::providerDrafts() const {
    DraftMixin provider(QString::fromLatin1(kProviderDraftOwner), {}, {}, env_.draftBox);
    return provider
        .reopenDraft<DraftMixin::DraftMap>(
            [](const DraftMixin::DraftMap& values) -> std::optional<DraftMixin::DraftMap> {
                return values;
            })
        .value_or(DraftMixin::DraftMap{});
}

void OrderPaymentBloc::clearProviderDrafts() const {
    DraftMixin provider(QString::fromLatin1(kProviderDraftOwner), {}, {}, env_.draftBox);
    provider.clearDraft();
}

void OrderPaymentBloc::onSetState(const OnSetStatePayment& event, E& emitter) {
    emitter(event.state);
    updateRemainAmount(state());
}

void OrderPaymentBloc::onUpdateOrder(const OnUpdateOrderPayment& event, E& emitter) {
    auto next = std::make_shared<Order>(event.order);
    ObjectState<Order> holder = event.isSync ? state().orderState.sync(next)
                                             : state().orderState.update([next](auto&) {
                                                   return next;
                                               });
    emitter(state().copyWith({.rebuildPromotions = true,
                              .rebuildAdjustment = true,
                              .rebuildMethods = true,
                              .orderState = holder}));
    updateRemainAmount(state());
}

void OrderPaymentBloc::onToggleWatch(const OnToggleOrderReflexingPayment& event, E&) {
    if (event.on) {
        if (env_.startWatching && !isClosed()) env_.startWatching(state().order().localId);
    } else if (env_.stopWatching) {
        env_.stopWatching();
    }
}

void OrderPaymentBloc::onUpdateAfterDistribution(const OnUpdateOrderInfoAfterDistributon& event,
                                                 E& emitter) {
    auto next = std::make_shared<Order>(event.order);
    emitter(state().copyWith(
        {.rebuildAdjustment = true,
         .rebuildMethods = true,
         .orderState = state().orderState.update([next](auto&) { return next; })}));
    if (event.replace || event.currentPay == 0) {
        updateRemainAmount(state());
    } else {
        writeAmount(event.currentPay);
    }
}

void OrderPaymentBloc::closeCheckout() {
    drafts_.clearDraft();
    if (env_.stopWatching) env_.stopWatching();
    close();
}
