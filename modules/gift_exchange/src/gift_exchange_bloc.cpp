#include "gift_exchange/gift_exchange_bloc.h"

#include <algorithm>

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/permission_ext.h"
#include "common/session/user_manager.h"
#include "common/shift/shift_manager.h"
#include "common/utils/decimal.h"
#include "common/utils/local_ids.h"
#include "data/entities/order/payment_method_dto.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "domain/asset_use_case.h"
#include "domain/customer_use_case.h"
#include "domain/order_engine/create_order_helper.h"
#include "domain/order_engine/order_session.h"
#include "domain/order_use_case.h"
#include "domain/product_use_case.h"
#include "domain/setting_use_case.h"
#include "printing/printing/printing.h"
#include "printing/printing/printing_helper.h"
#include "resources/s.h"
#include "services/save_order_helper.h"

double GiftExchangeState::totalQuantity() const {
    double sum = 0;
    for (const Product& p : selectedProducts) sum += p.amountSelect;
    return sum;
}

double GiftExchangeState::quantityOf(const Product& gift) const {
    for (const Product& p : selectedProducts) {
        if (p.productId == gift.productId) return p.amountSelect;
    }
    return 0;
}

GiftExchangeEnvironment GiftExchangeEnvironment::standard() {
    GiftExchangeEnvironment env;
    env.getCategories = [](GiftExchangeParam param) {
        return ServiceLocator::instance().get<ProductUseCase>()->getGiftExchangeCategorys(param);
    };
    env.getGifts = [](GiftExchangeParam param) {
        return ServiceLocator::instance().get<ProductUseCase>()->getGiftExchangeProducts(param);
    };
    env.getCustomerPoint = [](std::int64_t id) {
        return ServiceLocator::instance().get<CustomerUseCase>()->getCustomerPoint(id);
    };
    env.pointFunds = [] { return ServiceLocator::instance().get<AssetUseCase>()->loadAssetsByType(3); };
    env.newLocalOrder = [] {
        OrderSession session;
        session.shopId = CommonFunc::getShopId();
        session.accountId = CommonFunc::getAccountId().value_or(0);
        if (auto settings = ServiceLocator::instance().getOrNull<SettingUseCase>()) {
            session.tax = OrderTaxSettings::fromShopOptions(settings->getShopOptionsLocal());
        }
        session.now = Clock::instance().now();
        session.newLocalId = [] { return CommonFunc::randomId(); };
        session.newCodePart = [](const QString& seed) { return CommonFunc::generateRandomId(seed); };
        return CreateOrderHelper::newLocalOrder(session);
    };
    env.completedStatusId = []() -> std::optional<std::int64_t> {
        const auto status = ServiceLocator::instance().get<OrderUseCase>()->loadCompletedOrderStatus();
        if (!status) return std::nullopt;
        return status->statusId;
    };
    env.sendOrder = [](Order order) -> QCoro::Task<GiftOrderResult> {
        SaveOrderHelper::Options options;
        options.onlineFlg = true;
        const SaveOrderResult saved = co_await ServiceLocator::instance().get<SaveOrderHelper>()->saveOrder(
            std::move(order), OrderProcessingPriority::ui, OrderSource::ui, options);
        GiftOrderResult result;
        result.isSuccess = saved.isSuccess;
        result.order = saved.order;
        result.errorDetails = saved.errorDetails;
        co_return result;
    };
    env.print = [](const Order& stored) {
        if (PrintingHelper::shouldPrintPaymentCashier()) {
            PrintOrderOptions options;
            options.typePrint = TypePrint::exchangeGift;
            Printing::i().print(stored, options);
        }
        if (PrintingHelper::shouldPrintKitchenWhenPayment(std::nullopt)) {
            PrintOrderOptions options;
            options.typePrint = TypePrint::kitchen;
            Printing::i().print(stored, options);
        }
    };
    env.isGranted = [](Permission p) { return PermissionExt::isGranted(p); };
    env.session = [] {
        GiftExchangeSession session;
        session.shopId = CommonFunc::getShopId();
        if (auto signedIn = UserManager::instance().userAs<SignedInUser>()) {
            session.accountId = signedIn->user().accountId;
            session.accountName = signedIn->user().fullName.value_or(QString());
        }
        session.shiftId = ShiftManager::instance().shiftId();
        if (const auto local = ShiftManager::instance().shiftLocalId()) session.shiftLocalId = QString::number(*local);
        return session;
    };
    env.now = [] { return Clock::instance().now(); };
    env.newLocalId = [] { return CommonFunc::randomId(); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showToastError = [](const QString& m) { ViewUtils::showToastError(m); };
    env.showToastSuccess = [](const QString& m) { ViewUtils::showToastSuccess(m); };
    env.report = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}

GiftExchangeBloc::GiftExchangeBloc(GiftExchangeDto program, std::optional<GiftExchangeEnvironment> env,
                                   QObject* parent)
    : Bloc<GiftExchangeState>(GiftExchangeState{std::move(program)}, parent),
      env_(env ? std::move(*env) : GiftExchangeEnvironment::standard()) {
    setDefaultTransformer(BlocConcurrency::concurrent());
    on<Event::Init>([this](const Event::Init&, Emit& emitter) { return onInit(emitter); });
    on<Event::ChangeCategory>([this](const Event::ChangeCategory& e, Emit& emitter) -> QCoro::Task<void> {
        if (!e.category) co_return;
        const std::optional<std::int64_t> current = state().currentCategory ? state().currentCategory->categoryId
                                                                            : std::nullopt;
        if (e.category->categoryId == current) co_return;
        const Category chosen = *e.category;
        change(emitter, [&](GiftExchangeState& s) { s.currentCategory = chosen; });
        co_await loadGifts(true, emitter);
    });
    // The newest refresh wins: an older one's answer is dropped by its generation.
    on<Event::RefreshProducts>([this](const Event::RefreshProducts&, Emit& emitter) { return loadGifts(true, emitter); });
    on<Event::LoadMoreProducts>([this](const Event::LoadMoreProducts&, Emit& emitter) { return loadGifts(false, emitter); },
                                BlocConcurrency::droppable());
    on<Event::ChangeCustomer>([this](const Event::ChangeCustomer& e, Emit& emitter) { return onChangeCustomer(e, emitter); });
    on<Event::SelectProduct>([this](const Event::SelectProduct& e, Emit& emitter) { onSelectProduct(e, emitter); });
    on<Event::ChangeNote>([this](const Event::ChangeNote& e, Emit& emitter) {
        change(emitter, [&](GiftExchangeState& s) { s.note = e.note; });
    });
    on<Event::ConfirmExchange>([this](const Event::ConfirmExchange& e, Emit& emitter) { return onConfirm(e, emitter); },
                               BlocConcurrency::droppable());
}

GiftExchangeBloc::~GiftExchangeBloc() = default;

QCoro::Task<void> GiftExchangeBloc::onInit(Emit& emitter) {
    try {
        GiftExchangeParam param;
        param.exchangeId = state().program.id;
        param.getCategoryList = 1;
        const std::vector<Category> found = co_await env_.getCategories(param);
        QList<Category> categories(found.begin(), found.end());
        if (!categories.isEmpty()) {
            Category all;
            all.categoryId = 0;
            all.categoryName = S::current().all();
            categories.push_front(all);
        }
        change(emitter, [&](GiftExchangeState& s) {
            s.categories = categories;
            s.currentCategory = categories.isEmpty() ? std::nullopt : std::optional<Category>(categories.front());
        });
        if (!categories.isEmpty()) co_await loadGifts(true, emitter);
    } catch (...) {
        env_.report(std::current_exception());
    }
}

QCoro::Task<void> GiftExchangeBloc::loadGifts(bool refresh, Emit& emitter) {
    if (!refresh && (state().giftsFull || state().giftsLoading)) co_return;
    const std::uint64_t generation = refresh ? ++giftGeneration_ : giftGeneration_;
    const int page = refresh ? 1 : page_ + 1;
    if (refresh) {
        change(emitter, [](GiftExchangeState& s) {
            s.giftsLoading = true;
            s.giftsError = false;
        });
    }
    GiftExchangeParam param;
    param.exchangeId = state().program.id;
    if (state().currentCategory) param.categoryId = state().currentCategory->categoryId.value_or(0);
    param.page = page;
    param.limit = kPageSize;
    try {
        const PagedList<Product> result = co_await env_.getGifts(param);
        if (generation != giftGeneration_) co_return;
        page_ = page;
        const bool last = result.totalPage == 1 || result.currentPage >= result.totalPage;
        change(emitter, [&](GiftExchangeState& s) {
            if (refresh) s.gifts.clear();
            for (const Product& gift : result.items) {
                const bool seen = std::any_of(s.gifts.begin(), s.gifts.end(), [&](const Product& p) {
                    return p.productId.value_or(-1) == gift.productId.value_or(-1);
                });
                if (!seen) s.gifts.push_back(gift);
            }
            s.giftsLoading = false;
            s.giftsFull = last;
            s.giftsError = false;
        });
    } catch (...) {
        if (generation != giftGeneration_) co_return;
        change(emitter, [](GiftExchangeState& s) {
            s.giftsLoading = false;
            s.giftsError = true;
        });
        env_.report(std::current_exception());
    }
}

QCoro::Task<void> GiftExchangeBloc::onChangeCustomer(const Event::ChangeCustomer& e, Emit& emitter) {
    std::optional<EarnPointsDto> points;
    if (e.customer) {
        env_.showLoading();
        try {
            points = co_await env_.getCustomerPoint(e.customer->id.value_or(0));
        } catch (...) {
            env_.closeLoading();
            env_.report(std::current_exception());
            co_return;
        }
        env_.closeLoading();
    }
    const std::optional<Customer> customer = e.customer;
    change(emitter, [&](GiftExchangeState& s) {
        s.customer = customer;
        s.earnPoints = points;
        if (!customer) {
            s.selectedProducts.clear();
            s.totalPoint = 0;
        }
    });
}

QString GiftExchangeBloc::eligibility(const GiftExchangeState& s, double balance) const {
    const S texts = S::current();
    if (!s.customer) return texts.pleaseSelectCustomer();
    const std::vector<std::int64_t>& ranks = s.program.rankApplies;
    if (!ranks.empty()) {
        const std::optional<std::int64_t> rank =
            s.earnPoints && s.earnPoints->memberCard ? s.earnPoints->memberCard->id : std::nullopt;
        if (!rank || std::find(ranks.begin(), ranks.end(), *rank) == ranks.end()) {
            return texts.customerNotEligibleForRank();
        }
    }
    if (balance == 0) return texts.notEnoughPointsToExchange();
    return {};
}

void GiftExchangeBloc::onSelectProduct(const Event::SelectProduct& e, Emit& emitter) {
    const GiftExchangeState& s = state();
    const double balance = s.earnPoints ? s.earnPoints->totalPoint : 0;
    if (const QString refused = eligibility(s, balance); !refused.isEmpty()) {
        env_.showToastError(refused);
        return;
    }
    QList<Product> cart;
    bool found = false;
    for (const Product& entry : s.selectedProducts) {
        if (entry.productId == e.gift.productId) {
            found = true;
            if (e.quantity == 0) continue;
            Product changed = entry;
            changed.amountSelect = e.quantity;
            cart.push_back(changed);
        } else {
            cart.push_back(entry);
        }
    }
    if (!found && e.quantity != 0) {
        Product added = e.gift;
        added.amountSelect = e.quantity;
        cart.push_back(added);
    }
    Decimal total;
    for (const Product& entry : cart) total += toDec(entry.point.value_or(0)) * toDec(entry.amountSelect);
    if (toDec(balance) < total) {
        env_.showToastError(S::current().insufficientPointsToExchange());
        return;
    }
    const double newTotal = total.toDouble();
    change(emitter, [&](GiftExchangeState& next) {
        next.selectedProducts = cart;
        next.totalPoint = newTotal;
    });
}

Order GiftExchangeBloc::buildOrder(const Asset& pointFund, double currentPoint) const {
    const GiftExchangeState& s = state();
    const GiftExchangeSession session = env_.session();
    const std::int64_t statusId = env_.completedStatusId().value_or(-1);
    const QDateTime nowTime = env_.now();
    const QString now = nowTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Order order = env_.newLocalOrder();

    Json info = Json::object();
    info["currentPoint"] = currentPoint;
    info["pointAfter"] = (toDec(currentPoint) - toDec(s.totalPoint)).toDouble();
    info["customerCode"] = s.customer && s.customer->code ? Json(s.customer->code->toStdString()) : Json();
    GiftLineSession lines;
    lines.shopId = session.shopId;
    lines.accountId = session.accountId;
    lines.accountName = session.accountName;
    lines.now = nowTime;
    lines.newLocalId = env_.newLocalId;
    std::vector<OrderItem> items;
    for (const Product& gift : s.selectedProducts) {
        OrderItem item = GiftExchangeUtils::convertGiftExchangeProductToOrderItem(gift, order.localId, lines);
        item.status = statusId;
        item.orderProductVersionCode = 1;
        info[item.orderProductLocalId.toStdString()] = gift.point ? Json(*gift.point) : Json();
        items.push_back(std::move(item));
    }

    PaymentMethodDto payment;
    payment.transactionLocalId = env_.newLocalId();
    payment.masterShopId = pointFund.shopId;
    payment.assetId = pointFund.assetId;
    payment.assetName = pointFund.name;
    payment.assetType = pointFund.type.value_or(3);
    payment.noRevenueFlg = pointFund.noRevenueFlg.value_or(0);
    payment.pay = 0.0;
    payment.amount = 0;
    payment.debt = 0;
    payment.paydate = now;
    payment.paytype = 1;
    payment.note = QStringLiteral("from_payment");
    payment.versionCode = 1;
    payment.customerId = s.customer ? s.customer->id.value_or(0) : 0;
    payment.customerName = s.customer ? s.customer->name.value_or(QString()) : QString();
    payment.customerUsedPoint = s.totalPoint;
    payment.customerTreatmentCardId = pointFund.cardId.value_or(0);
    payment.voucherDetail = pointFund.voucherDetail;
    payment.ewalletType = pointFund.eWalletType.value_or(0);
    payment.ewalletTransactionLocalId = pointFund.ewalletTransactionLocalId.value_or(QString());
    payment.prepaidCardChargedId = pointFund.prepaidCardChargedId.value_or(QString());
    payment.prepaidCardDebtAmount = pointFund.prepaidCardDebtAmount;

    order.orderItems.set(std::move(items));
    order.multipayMethod = QStringLiteral("[]");
    OrderPaymentMethodExt::addPaymentMethods(order, {payment});
    order.status = statusId;
    order.versionCode = 1;
    order.type = 1;
    order.synFlag = 1;
    order.paymentStatus = 3;
    order.cashierId = QString::number(session.accountId);
    order.cashierName = session.accountName;
    order.lastUpdate = now;
    order.lastUpdateLocal = now;
    order.shiftId = session.shiftId;
    order.shiftLocalId = session.shiftLocalId;
    order.shiftName = session.shiftName;
    order.customerId = s.customer ? s.customer->id : std::nullopt;
    order.customerName = s.customer ? s.customer->name.value_or(QString()) : QString();
    order.customerPhoneNumber = s.customer ? s.customer->tel.value_or(QString()) : QString();
    order.customerAddress = s.customer ? s.customer->address.value_or(QString()) : QString();
    order.note = s.note;
    order.exchangeGift = QString::fromStdString(GiftExchangeUtils::exchangeGift(s.totalPoint).dump());
    order.billInfo = QString::fromStdString(GiftExchangeUtils::billInfo(info).dump());
    return order;
}

QCoro::Task<void> GiftExchangeBloc::onConfirm(const Event::ConfirmExchange& e, Emit& emitter) {
    const S texts = S::current();
    if (!env_.isGranted(kPermission)) {
        env_.showToastError(texts.doNotHavePermission());
        co_return;
    }
    if (state().selectedProducts.isEmpty() || !state().customer) co_return;
    const QList<Asset> funds = env_.pointFunds();
    if (funds.isEmpty()) {
        env_.showToastError(texts.noPointFundAccount());
        co_return;
    }
    const Asset fund = funds.front();
    change(emitter, [](GiftExchangeState& s) { s.isExchanging = true; });
    env_.showLoading();
    try {
        // The balance the bar showed may be old: the points are read again before any order.
        const EarnPointsDto fresh = co_await env_.getCustomerPoint(state().customer->id.value_or(0));
        change(emitter, [&](GiftExchangeState& s) { s.earnPoints = fresh; });
        QString refused = eligibility(state(), fresh.totalPoint);
        if (refused.isEmpty() && toDec(fresh.totalPoint) < toDec(state().totalPoint)) {
            refused = texts.insufficientPointsToExchange();
        }
        if (!refused.isEmpty()) {
            env_.showToastError(refused);
        } else {
            // The same cart for the same customer and balance sends the order made before.
            QStringList parts;
            parts << QString::number(state().customer->id.value_or(0)) << QString::number(fresh.totalPoint, 'g', 17)
                  << state().note;
            for (const Product& p : state().selectedProducts) {
                parts << QString::number(p.productId.value_or(-1)) + QLatin1Char('x') + QString::number(p.amountSelect);
            }
            const QString key = parts.join(QLatin1Char('|'));
            if (!prepared_ || preparedKey_ != key) {
                prepared_ = buildOrder(fund, fresh.totalPoint);
                preparedKey_ = key;
            }
            const Order order = *prepared_;
            const GiftOrderResult result = co_await env_.sendOrder(order);
            if (result.isSuccess) {
                prepared_.reset();
                preparedKey_.clear();
                env_.print(result.order ? *result.order : order);
                env_.showToastSuccess(texts.exchangeGiftSuccess());
                if (e.onDone) e.onDone();
                change(emitter, [](GiftExchangeState& s) {
                    s.selectedProducts.clear();
                    s.totalPoint = 0;
                    s.customer.reset();
                    s.earnPoints.reset();
                    s.note.clear();
                });
            } else {
                env_.showToastError(result.errorDetails.value_or(texts.exchangeGiftFailed()));
            }
        }
    } catch (...) {
        env_.report(std::current_exception());
    }
    change(emitter, [](GiftExchangeState& s) { s.isExchanging = false; });
    env_.closeLoading();
}
