#include "prepaid_card/top_up_bloc.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/decimal.h"
#include "common/utils/local_ids.h"
#include "common/utils/number_format_utils.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "domain/asset_use_case.h"
#include "domain/customer_use_case.h"
#include "domain/order_use_case.h"
#include "domain/product_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shop_device_use_case.h"
#include "prepaid_card/prepaid_card_lookup.h"
#include "prepaid_card_support.h"
#include "printing/printing/printing.h"
#include "resources/s.h"

namespace {

constexpr const char* kTopUpFundsKey = "topUpCashFund";
constexpr const char* kTopUpPendingKey = "pendingTopUp";

QString topUpText(const Json& map, const char* key) {
    return ParseUtils::getString(map.is_object() && map.contains(key) ? map[key] : Json()).value_or(QString());
}

double topUpReal(const Json& map, const char* key) {
    return ParseUtils::getDouble(map.is_object() && map.contains(key) ? map[key] : Json()).value_or(0);
}

std::int64_t topUpInt(const Json& map, const char* key) {
    return ParseUtils::getInt(map.is_object() && map.contains(key) ? map[key] : Json()).value_or(0);
}

}  // namespace

// ---- PendingTopUp ----

Json PendingTopUp::toJson() const {
    Json map = Json::object();
    map["line"] = line.toJson();
    map["customer_id"] = customerId;
    map["card_record_id"] = cardRecordId;
    map["card_id"] = cardId.toStdString();
    map["scan_card_id"] = scanCardId.toStdString();
    map["customer_name"] = customerName.toStdString();
    map["customer_tel"] = customerTel.toStdString();
    map["customer_username"] = customerUsername.toStdString();
    map["old_balance"] = oldBalance;
    map["asset_id"] = assetId;
    map["asset_name"] = assetName.toStdString();
    map["paid_at_provider"] = paidAtProvider;
    map["payment_transaction_id"] = paymentTransactionId.toStdString();
    map["bonus"] = bonus;
    map["new_balance"] = newBalance;
    map["to_pay"] = toPay;
    map["tax_percent"] = taxPercent;
    map["tax_price"] = taxPrice;
    map["tax_settings"] = taxSettings;
    map["revenue_calculate_when_use_card"] = revenueCalculateWhenUseCard;
    map["department_id"] = departmentId ? Json(*departmentId) : Json();
    return map;
}

std::optional<PendingTopUp> PendingTopUp::fromJson(const Json& map) {
    if (!map.is_object() || !map.contains("line") || !map["line"].is_object()) return std::nullopt;
    PendingTopUp p;
    p.line = TopUpData::fromJson(map["line"]);
    if (p.line.localId.isEmpty()) return std::nullopt;
    p.customerId = topUpInt(map, "customer_id");
    p.cardRecordId = topUpInt(map, "card_record_id");
    p.cardId = topUpText(map, "card_id");
    p.scanCardId = topUpText(map, "scan_card_id");
    p.customerName = topUpText(map, "customer_name");
    p.customerTel = topUpText(map, "customer_tel");
    p.customerUsername = topUpText(map, "customer_username");
    p.oldBalance = topUpReal(map, "old_balance");
    p.assetId = topUpInt(map, "asset_id");
    p.assetName = topUpText(map, "asset_name");
    p.paidAtProvider = ParseUtils::getBool(map.value("paid_at_provider", Json())).value_or(true);
    p.paymentTransactionId = topUpText(map, "payment_transaction_id");
    p.bonus = topUpReal(map, "bonus");
    p.newBalance = topUpReal(map, "new_balance");
    p.toPay = topUpReal(map, "to_pay");
    p.taxPercent = topUpReal(map, "tax_percent");
    p.taxPrice = topUpReal(map, "tax_price");
    if (map.contains("tax_settings") && map["tax_settings"].is_object()) p.taxSettings = map["tax_settings"];
    p.revenueCalculateWhenUseCard =
        ParseUtils::getBool(map.value("revenue_calculate_when_use_card", Json())).value_or(false);
    p.departmentId = ParseUtils::getInt(map.value("department_id", Json()));
    return p;
}

TopUpParams PendingTopUp::toParams() const {
    TopUpParams params;
    params.customerId = customerId;
    params.customerTreatmentCardId = cardRecordId;
    params.assetId = assetId;
    params.topup = line.toJson();
    params.taxSetting = taxSettings;
    params.taxPercent = taxPercent;
    params.taxPrice = taxPrice;
    params.revenueCalculateWhenUseCard = revenueCalculateWhenUseCard;
    params.departmentId = departmentId;
    params.requestId = line.localId;
    return params;
}

// ---- TopUpState ----

double TopUpState::amount() const {
    return NumberFormatUtils::parseDouble(amountText).value_or(0);
}

double TopUpState::amountToPay() const {
    return TopUpAmounts::amountToPay(amount(), taxPrice, taxSettings, revenueCalculateWhenUseCard);
}

TopUpState TopUpState::next() const {
    TopUpState copy = *this;
    copy.recalcRemainder = false;
    copy.rebuildAmount = false;
    return copy;
}

// ---- environment ----

TopUpEnvironment TopUpEnvironment::standard() {
    TopUpEnvironment env;
    env.getListTopup = [] { return ServiceLocator::instance().get<ProductUseCase>()->getListTopup(); };
    env.getAllAssets = [] { return ServiceLocator::instance().get<AssetUseCase>()->getAllAssets(); };
    env.lookupCards = prepaid_card_support::standardLookup();
    env.selectCard = prepaid_card_support::standardSelectCard();
    env.savedFunds = [] {
        return ServiceLocator::instance().get<AppPreferences>()->getStringList(QString::fromLatin1(kTopUpFundsKey));
    };
    env.storeFunds = [](QStringList ids) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<AppPreferences>()->setStringList(QString::fromLatin1(kTopUpFundsKey),
                                                                                ids);
    };
    env.updateDeviceOptions = [](Json options) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<ShopDeviceUseCase>()->updateDeviceOptions(std::move(options));
    };
    env.deviceCode = []() -> std::optional<QString> {
        const auto device = CommonFunc::getLoginDevice();
        if (!device) return std::nullopt;
        return device->deviceCode;
    };
    env.shopId = [] { return CommonFunc::getShopId(); };
    env.shopOptions = [] { return ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal(); };
    env.newLocalOrder = [] { return prepaid_card_support::newLocalOrder(); };
    env.pay = [](Asset fund, Order order, double amount) -> QCoro::Task<TopUpPayment> {
        const auto& step = TopUpEnvironment::paymentStep();
        if (!step) throw std::runtime_error("no payment step is installed for top-ups");
        co_return co_await step(std::move(fund), std::move(order), amount);
    };
    env.sendTopUp = [](TopUpParams params) -> QCoro::Task<bool> {
        co_return co_await ServiceLocator::instance().get<OrderUseCase>()->topUpPrepaidCard(std::move(params));
    };
    env.loadPending = []() -> std::optional<Json> {
        const std::optional<QString> text =
            ServiceLocator::instance().get<AppPreferences>()->getString(QString::fromLatin1(kTopUpPendingKey));
        if (!text || text->isEmpty()) return std::nullopt;
        Json parsed = Json::parse(text->toStdString(), nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    };
    env.storePending = [](const std::optional<Json>& pending) {
        auto prefs = ServiceLocator::instance().get<AppPreferences>();
        // Awaited by nobody: the preferences write is synchronous up to the file's save.
        if (pending) {
            prefs->setString(QString::fromLatin1(kTopUpPendingKey), QString::fromStdString(pending->dump()));
        } else {
            prefs->remove(QString::fromLatin1(kTopUpPendingKey));
        }
    };
    env.eInvoiceLookupLink = [](const QString& localId) { return prepaid_card_support::eInvoiceLookupLink(localId); };
    env.print = [](PrintData data) { prepaid_card_support::printDirect(std::move(data)); };
    env.now = [] { return Clock::instance().now(); };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    prepaid_card_support::bindUi(env);
    env.log = &prepaid_card_support::logQuietly;
    return env;
}

TopUpEnvironment::PaymentStep& TopUpEnvironment::paymentStep() {
    static PaymentStep step;
    return step;
}

// ---- state machine ----

TopUpBloc::TopUpBloc(std::optional<TopUpEnvironment> env, QObject* parent)
    : Bloc<TopUpState>(TopUpState{}, parent), env_(env ? std::move(*env) : TopUpEnvironment::standard()) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<Event::Init>([this](const Event::Init& e, Emit& emitter) { return onInit(e, emitter); });
    on<Event::Scanned>([this](const Event::Scanned& e, Emit& emitter) { return onScanned(e, emitter); });
    on<Event::ChangeProduct>([this](const Event::ChangeProduct& e, Emit& emitter) {
        if (state().pending) return;
        TopUpState next = state().next();
        next.amountText = NumberFormatUtils::format(e.product.price);
        next.currentProduct = e.product;
        emitAndRecalc(emitter, std::move(next));
    });
    on<Event::ChangePrice>([this](const Event::ChangePrice& e, Emit& emitter) {
        if (state().pending) return;
        TopUpState next = state().next();
        next.amountText = NumberFormatUtils::format(e.price);
        emitAndRecalc(emitter, std::move(next));
    });
    on<Event::ChangeTax>([this](const Event::ChangeTax& e, Emit& emitter) {
        if (state().pending) return;
        TopUpState next = state().next();
        next.taxPercent = e.percent;
        emitAndRecalc(emitter, std::move(next));
    });
    on<Event::ChangeAsset>([this](const Event::ChangeAsset& e, Emit& emitter) {
        if (state().pending) return;
        TopUpState next = state().next();
        next.currentAsset = e.asset;
        emitter(std::move(next));
    });
    on<Event::RecalcRemainder>([this](const Event::RecalcRemainder&, Emit& emitter) { onRecalc(emitter); });
    on<Event::SelectedAssets>([this](const Event::SelectedAssets& e, Emit& emitter) {
        TopUpState next = state().next();
        if (next.selectedAssets.contains(e.asset.assetId)) {
            next.selectedAssets.removeAll(e.asset.assetId);
        } else {
            next.selectedAssets.push_back(e.asset.assetId);
        }
        emitter(std::move(next));
    });
    on<Event::SaveConfig>([this](const Event::SaveConfig& e, Emit&) { return onSaveConfig(e); },
                          BlocConcurrency::droppable());
    on<Event::TopUp>([this](const Event::TopUp& e, Emit& emitter) { return onTopUp(e, emitter); },
                     BlocConcurrency::droppable());
    on<Event::DiscardPending>([this](const Event::DiscardPending&, Emit& emitter) {
        // Money a provider took cannot be handed back here: only a retry settles it.
        if (!state().pending || state().pending->paidAtProvider || state().isSubmitting) return;
        env_.storePending(std::nullopt);
        TopUpState next = state().next();
        next.pending.reset();
        emitter(std::move(next));
    });
}

TopUpBloc::~TopUpBloc() = default;

void TopUpBloc::emitAndRecalc(Emit& emitter, TopUpState next) {
    next.recalcRemainder = true;
    emitter(std::move(next));
    add(Event::RecalcRemainder{});
}

QCoro::Task<void> TopUpBloc::onInit(const Event::Init& e, Emit& emitter) {
    if (e.isViewBalance) {
        TopUpState next = state().next();
        next.isInit = false;
        next.readOnly = true;
        emitter(std::move(next));
        co_return;
    }
    try {
        auto productsTask = env_.getListTopup();
        auto assetsTask = env_.getAllAssets();
        const std::vector<Product> products = co_await std::move(productsTask);
        const QList<Asset> allAssets = co_await std::move(assetsTask);
        TopUpState next = state().next();
        next.products = QList<Product>(products.begin(), products.end());
        next.assets = prepaid_card_support::offeredFunds(allAssets);
        next.selectedAssets.clear();
        for (const Asset& asset : next.assets) next.selectedAssets.push_back(asset.assetId);
        if (const std::optional<QStringList> saved = env_.savedFunds(); saved && !saved->isEmpty()) {
            next.selectedAssets.clear();
            for (const QString& id : *saved) {
                bool ok = false;
                const std::int64_t value = id.toLongLong(&ok);
                if (ok) next.selectedAssets.push_back(value);
            }
        }
        if (!next.products.isEmpty()) {
            next.currentProduct = next.products.front();
            next.amountText = NumberFormatUtils::format(next.products.front().price);
        }
        next.currentAsset = prepaid_card_support::defaultFund(next.assets);
        order_ = env_.newLocalOrder();
        const ShopOptions options = env_.shopOptions();
        next.printOption = PrintOptionDto::parseJsonToObject(options.printOption);
        next.taxSettings = prepaid_card_support::taxSettings(options);
        next.revenueCalculateWhenUseCard = options.revenueCalculateWhenUseCard;
        next.taxPercent = options.typeTaxCalculation == 1
                              ? NumberFormatUtils::parseDouble(options.taxPercent).value_or(0)
                              : 0;
        if (const std::optional<Json> stored = env_.loadPending()) {
            next.pending = PendingTopUp::fromJson(*stored);
        }
        next.isInit = false;
        next.readOnly = false;
        emitAndRecalc(emitter, std::move(next));
    } catch (...) {
        TopUpState next = state().next();
        next.isInit = false;
        emitter(std::move(next));
        env_.log(std::current_exception());
    }
}

QCoro::Task<void> TopUpBloc::onScanned(const Event::Scanned& e, Emit& emitter) {
    if (state().pending) co_return;
    const bool asks = !e.code.isEmpty() || !e.customerUserName.isEmpty();
    if (asks) env_.showLoading();
    try {
        const std::optional<PrepaidCardLookup::Found> found =
            co_await PrepaidCardLookup::find(env_.lookupCards, env_.selectCard, e.code, e.customerUserName,
                                             PrepaidCardLookup::Purpose::topUp, env_.showToastError);
        if (found) {
            TopUpState next = state().next();
            next.prepaidCard = found->card;
            next.customerUsername = found->customerUsername;
            next.departmentId = found->departmentId;
            emitAndRecalc(emitter, std::move(next));
        }
    } catch (...) {
        env_.log(std::current_exception());
    }
    if (asks) env_.closeLoading();
}

void TopUpBloc::onRecalc(Emit& emitter) {
    const TopUpState& s = state();
    if (!s.currentProduct) return;
    TopUpAmounts::Input input;
    input.amount = s.amount();
    input.oldBalance = s.prepaidCard ? s.prepaidCard->cardAmountBalance : 0;
    input.taxPercent = s.taxPercent;
    input.revenueCalculateWhenUseCard = s.revenueCalculateWhenUseCard;
    input.tax = s.taxSettings;
    const TopUpAmounts amounts = TopUpAmounts::calculate(*s.currentProduct, input);
    TopUpState next = s.next();
    next.newBalance = amounts.newBalance;
    next.totalPricePromotion = amounts.bonus;
    next.taxPercent = amounts.taxPercent;
    next.taxPrice = amounts.taxPrice;
    next.rebuildAmount = true;
    emitter(std::move(next));
}

QCoro::Task<void> TopUpBloc::onSaveConfig(const Event::SaveConfig& e) {
    env_.showLoading();
    try {
        QStringList ids;
        for (std::int64_t id : state().selectedAssets) ids << QString::number(id);
        Json options = Json::object();
        Json list = Json::array();
        for (const QString& id : ids) list.push_back(id.toStdString());
        options["topup_cash_fund"] = list;
        const std::optional<QString> device = env_.deviceCode();
        options["device_code"] = device ? Json(device->toStdString()) : Json();
        const std::optional<std::int64_t> shop = env_.shopId();
        options["shop_id"] = shop ? Json(*shop) : Json();
        co_await env_.updateDeviceOptions(std::move(options));
        co_await env_.storeFunds(ids);
        env_.showToastSuccess(S::current().saveSettingsSuccess());
        if (e.onSaved) e.onSaved();
    } catch (...) {
        env_.log(std::current_exception());
    }
    env_.closeLoading();
}

QCoro::Task<void> TopUpBloc::onTopUp(const Event::TopUp& e, Emit& emitter) {
    if (state().isSubmitting || state().readOnly) co_return;
    const S s = S::current();
    if (state().pending) {
        // Money already taken: only the same top-up is sent again, never a second payment.
        const PendingTopUp pending = *state().pending;
        const bool done = co_await sendPending(pending, emitter);
        if (done && e.onDone) e.onDone();
        co_return;
    }
    const TopUpState start = state();
    if (!start.prepaidCard) {
        env_.showToastError(s.pleaseSelectCustomer());
        co_return;
    }
    if (!start.currentAsset) {
        env_.showToastError(s.pleaseSelectAsset());
        co_return;
    }
    if (!start.currentProduct) {
        env_.showToastError(s.pleaseSelectTopupCard());
        co_return;
    }
    if (!(start.amount() > 0)) {
        env_.showToastError(s.pleaseEnterAmount());
        co_return;
    }
    TopUpState submitting = state().next();
    submitting.isSubmitting = true;
    emitter(std::move(submitting));

    const double toPay = start.amountToPay();
    const Asset fund = *start.currentAsset;
    const bool providerStep = fund.needPaymentProcess();
    TopUpPayment payment;
    payment.paid = true;
    try {
        if (providerStep) {
            if (!order_) order_ = env_.newLocalOrder();
            const Order order = *order_;
            payment = co_await env_.pay(fund, order, toPay);
        }
    } catch (...) {
        env_.log(std::current_exception());
        payment.paid = false;
    }
    if (!payment.paid) {
        TopUpState idle = state().next();
        idle.isSubmitting = false;
        emitter(std::move(idle));
        co_return;
    }

    // From here the money is taken: the top-up is written down before it is sent.
    const PrepaidCard& card = *start.prepaidCard;
    PendingTopUp pending;
    const QString localId = env_.newLocalId();
    pending.line.productId = start.currentProduct->productId.value_or(0);
    pending.line.localId = localId;
    pending.line.externalTransactionLocalId = localId;
    pending.line.price = start.amount();
    pending.line.cardAmount = (toDec(start.amount()) + toDec(start.totalPricePromotion)).toDouble();
    pending.line.productPrice = start.currentProduct->price;
    pending.customerId = card.customerId;
    pending.cardRecordId = card.id;
    pending.cardId = card.cardId;
    pending.scanCardId = card.scanCardId;
    pending.customerName = card.customerName;
    pending.customerTel = card.customerTel;
    pending.customerUsername = start.customerUsername.value_or(QString());
    pending.oldBalance = card.cardAmountBalance;
    pending.assetId = fund.assetId;
    pending.assetName = fund.name;
    pending.paidAtProvider = providerStep;
    pending.paymentTransactionId = payment.transactionId;
    pending.bonus = start.totalPricePromotion;
    pending.newBalance = start.newBalance;
    pending.toPay = toPay;
    pending.taxPercent = start.taxPercent;
    pending.taxPrice = start.taxPrice;
    pending.taxSettings = start.taxSettings.map;
    pending.revenueCalculateWhenUseCard = start.revenueCalculateWhenUseCard;
    pending.departmentId = start.departmentId;
    env_.storePending(pending.toJson());
    TopUpState recorded = state().next();
    recorded.pending = pending;
    emitter(std::move(recorded));

    const bool done = co_await sendPending(pending, emitter);
    if (done && e.onDone) e.onDone();
}

QCoro::Task<bool> TopUpBloc::sendPending(PendingTopUp pending, Emit& emitter) {
    const S s = S::current();
    TopUpState submitting = state().next();
    submitting.isSubmitting = true;
    emitter(std::move(submitting));
    env_.showLoading();
    bool confirmed = false;
    try {
        confirmed = co_await env_.sendTopUp(pending.toParams());
    } catch (...) {
        env_.log(std::current_exception());
    }
    if (confirmed) {
        env_.storePending(std::nullopt);
        env_.showToastSuccess(s.topUpSuccess());
        const TopUpState& now = state();
        if (now.printOption && now.printOption->printBillTopUp == 1) env_.print(receipt(pending));
    } else {
        // The money stays recorded: the same top-up is offered again, nothing is lost.
        env_.showToastError(s.topUpFailed());
    }
    TopUpState idle = state().next();
    idle.isSubmitting = false;
    if (confirmed) idle.pending.reset();
    emitter(std::move(idle));
    env_.closeLoading();
    co_return confirmed;
}

PrintData TopUpBloc::receipt(const PendingTopUp& topUp) const {
    PrintData data(TypePrint::topUp);
    data.timeCreated = env_.now().toString(QStringLiteral("dd/MM/yyyy, HH:mm"));
    data.customerName = topUp.customerName;
    data.customerPhone = topUp.customerTel;
    data.taxPrice = topUp.taxPrice;
    data.taxPercent = topUp.taxPercent;
    data.totalPrice = topUp.line.price;
    data.totalPay = topUp.toPay;
    data.moneyBalance = topUp.oldBalance;
    data.moneyDeposit = topUp.line.price;
    data.moneyDiscount = topUp.bonus;
    data.moneyBalanceAfter = topUp.newBalance;
    data.taxSetting = QString::fromStdString(topUp.taxSettings.dump());
    const ShopOptions options = env_.shopOptions();
    if (options.allowCustomerSelfIssueTaxInvoice) {
        data.eInvoiceLookup = env_.eInvoiceLookupLink(topUp.line.localId);
        data.issueDeadlineMinutes = options.customerInvoiceIssuanceDeadlineMinutes;
        data.autoIssueTaxInvoiceTime = options.autoPublishEinvoiceTime;
    }
    data.customerUserName = topUp.customerUsername;
    data.timesPrint = 1;
    data.orderHaveTable = false;
    return data;
}
