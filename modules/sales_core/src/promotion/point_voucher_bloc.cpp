#include "sales_core/promotion/point_voucher_bloc.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>

#include "common/bloc/debouncer.h"
#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/input/text_controller.h"
#include "common/services/log_utils.h"
#include "common/utils/decimal.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_item_attributes.h"
#include "common/di/service_locator.h"
#include "data/customer/customer_points.h"
#include "domain/customer_use_case.h"
#include "domain/promotion_use_case.h"
#include "promotion/promotion_screen_support.h"
#include "resources/s.h"
#include "sales_core/utils/sales_utils.h"

using namespace point_voucher;

namespace {

constexpr std::chrono::milliseconds kPointVoucherTypingPause{500};

// The voucher type and subtype whose price is an amount, not a percentage.
constexpr std::int64_t kPointVoucherAmountType = 7;
constexpr std::int64_t kPointVoucherAmountSubtype = 1;

bool pointVoucherGroupListed(const QString& list, std::int64_t group) {
    const QStringList ids = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return std::any_of(ids.begin(), ids.end(), [group](const QString& id) {
        return id.trimmed() == QString::number(group);
    });
}


}  // namespace

// A coroutine frame keeps it, so it lives outside the anonymous namespace.
namespace promotion_screen_detail {
// Shows the loading layer for as long as it lives: it closes on every way out.
class PointVoucherLoading {
public:
    explicit PointVoucherLoading(const PointVoucherEnvironment& env) : env_(env) {
        if (env_.showLoading) env_.showLoading();
    }
    ~PointVoucherLoading() {
        if (env_.closeLoading) env_.closeLoading();
    }
    PointVoucherLoading(const PointVoucherLoading&) = delete;
    PointVoucherLoading& operator=(const PointVoucherLoading&) = delete;

private:
    const PointVoucherEnvironment& env_;
};
}  // namespace promotion_screen_detail

namespace point_voucher {

VoucherCheck checkVoucher(const std::vector<VoucherDto>& vouchers, const Order& order,
                          const std::optional<OrderCustomer>& customer, double amountDue) {
    if (vouchers.empty()) return {std::nullopt, QStringLiteral("Mã voucher không tồn tại")};
    const VoucherDto& v = vouchers.front();
    if (v.isInvalid()) return {std::nullopt, QStringLiteral("Mã voucher không hợp lệ")};
    if (v.voucherConditionFlag == 1 && order.grandTotal < v.voucherConditionDetail.value_or(0))
        return {std::nullopt, QStringLiteral("Giá trị đơn hàng không đủ để áp dụng voucher")};
    if (v.targetType == 1) {
        const bool groupRefused =
            !customer || !customer->groupId ||
            (v.targetDetailtype && !v.targetDetailtype->isEmpty() &&
             !pointVoucherGroupListed(*v.targetDetailtype, *customer->groupId));
        if (groupRefused) return {std::nullopt, S::current().promotionInvalidCustomerGroup()};
    }
    std::vector<const OrderItem*> lines;
    for (const OrderItem& line : order.orderItems.items()) {
        if (v.voucherConditionProductCategoryIds.isEmpty() ||
            (line.orderProductCategoryId &&
             v.voucherConditionProductCategoryIds.contains(*line.orderProductCategoryId)))
            lines.push_back(&line);
    }
    if (lines.empty())
        return {std::nullopt, QStringLiteral("Voucher không áp dụng cho nhóm sản phẩm này")};

    double value = v.price.value_or(0);
    if (v.voucherType != kPointVoucherAmountType && v.voucherSubtype != kPointVoucherAmountSubtype) {
        Decimal sum;
        for (const OrderItem* line : lines) {
            if (OrderItemAttributeExt::isValid(*line)) sum += Decimal::fromDouble(line->grandTotal);
        }
        value = (Decimal::fromDouble(value) * (sum / Decimal(100))).toDouble();
    }
    // A voucher worth more than what is left to pay pays only that: the rest would be a payment
    // line above the bill.
    value = std::min(value, std::max(amountDue, 0.0));

    VoucherDetail detail;
    detail.voucherCode = v.code;
    detail.voucherId = v.id;
    detail.voucherPrice = value;
    detail.voucherPublisherId = v.voucherPublisherId;
    detail.voucherPublisherName = v.voucherPublisherName;
    return {detail, {}};
}

std::optional<CustomerLoyalty> loyaltyForTotal(std::optional<CustomerLoyalty> loyalty,
                                               double total) {
    if (!loyalty || loyalty->applicablePoint.value_or(0) != 0) return loyalty;
    const double price = loyalty->availablePrice.value_or(0);
    const double points = loyalty->availablePoint.value_or(0);
    // Without points there is no rate to cut by.
    if (!(total < price) || points <= 0) return loyalty;
    const Decimal perPoint = Decimal::fromDouble(price) / Decimal::fromDouble(points);
    const double usable = std::floor((Decimal::fromDouble(total) / perPoint).toDouble());
    loyalty->availablePoint = usable;
    loyalty->availablePrice = (perPoint * Decimal::fromDouble(usable)).toDouble();
    return loyalty;
}

double pointsValue(const std::optional<CustomerLoyalty>& loyalty, double points) {
    const double available = loyalty ? loyalty->availablePoint.value_or(0) : 0;
    if (available <= 0) return 0;
    const Decimal perPoint =
        Decimal::fromDouble(loyalty->availablePrice.value_or(0)) / Decimal::fromDouble(available);
    return (perPoint * Decimal::fromDouble(points)).toDouble();
}

}  // namespace point_voucher

PointVoucherState PointVoucherState::copyWith(const Changes& changes) const {
    PointVoucherState next = *this;
    if (changes.applyAllPoint) next.applyAllPoint = *changes.applyAllPoint;
    if (changes.customer) next.customer = *changes.customer;
    if (changes.customerLoyalty) next.customerLoyalty = *changes.customerLoyalty;
    if (changes.enableApplyPoint) next.enableApplyPoint = *changes.enableApplyPoint;
    if (changes.enabledApplyVoucher) next.enabledApplyVoucher = *changes.enabledApplyVoucher;
    if (changes.isInit) next.isInit = *changes.isInit;
    return next;
}

bool operator==(const PointVoucherState& a, const PointVoucherState& b) {
    return a.isInit == b.isInit && a.customer == b.customer &&
           a.customerLoyalty == b.customerLoyalty && a.applyAllPoint == b.applyAllPoint &&
           a.enabledApplyVoucher == b.enabledApplyVoucher && a.order == b.order &&
           a.total == b.total && a.enableApplyPoint == b.enableApplyPoint;
}

namespace {

// Holds the use case by value: the page may close while the points are on their way.
QCoro::Task<Json> pointVoucherCustomerPoints(std::shared_ptr<CustomerUseCase> customers,
                                             std::int64_t customerId) {
    if (customerId <= 0) co_return Json::object();
    const EarnPointsDto points = co_await customers->getCustomerPoint(customerId);
    co_return points.toJson();
}

}  // namespace

PointVoucherEnvironment PointVoucherEnvironment::standard() {
    PointVoucherEnvironment env;
    env.promotions = promotionScreenUseCase();
    env.lockVoucher = [](VoucherDetail, Order) -> QCoro::Task<void> { co_return; };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.reportError = [](std::exception_ptr error) { LogUtils::error(error); };
    if (auto customers = ServiceLocator::instance().getOrNull<CustomerUseCase>()) {
        env.customerPoints = [customers](OrderCustomer customer) -> QCoro::Task<Json> {
            return pointVoucherCustomerPoints(customers, customer.id);
        };
    }
    return env;
}

PointVoucherBloc::PointVoucherBloc(PointVoucherEnvironment env, Order order, double total,
                                   QObject* parent)
    : Bloc<PointVoucherState>(
          [&] {
              PointVoucherState initial;
              initial.order = std::move(order);
              initial.total = total;
              return initial;
          }(),
          parent),
      env_(std::move(env)),
      pointController_(new TextController({}, this)),
      voucherController_(new TextController({}, this)) {
    Clock& clock = env_.clock ? *env_.clock : Clock::instance();
    pointDebouncer_ = std::make_unique<Debouncer>(kPointVoucherTypingPause, clock);
    voucherDebouncer_ = std::make_unique<Debouncer>(kPointVoucherTypingPause, clock);
    on<OnInitPointVoucher>(&PointVoucherBloc::onInit);
    // A newer customer replaces the one whose points are still loading.
    on<OnChangeCustomer>(&PointVoucherBloc::onCustomer, BlocConcurrency::restartable());
    on<OnChangeApplyAllPoint>(&PointVoucherBloc::onApplyAll);
    on<OnEnableApplyPoint>(&PointVoucherBloc::onEnablePoint);
    on<OnEnableApplyVoucher>(&PointVoucherBloc::onEnableVoucher);
    on<OnApplyPoint>(&PointVoucherBloc::onPoint);
    on<OnApplyVoucher>(&PointVoucherBloc::onVoucher, BlocConcurrency::droppable());
    connect(this, &BlocBase::closed, this, [this] {
        pointDebouncer_->cancel();
        voucherDebouncer_->cancel();
    });
}

PointVoucherBloc::~PointVoucherBloc() = default;

double PointVoucherBloc::currentPoints() const {
    return NumberFormatUtils::parseDouble(pointController_->text()).value_or(0);
}

void PointVoucherBloc::onInit(const OnInitPointVoucher& event, E& emitter) {
    if (!listening_) {
        listening_ = true;
        connect(voucherController_, &TextController::textChanged, this, [this] {
            voucherDebouncer_->run([this] { add(OnEnableApplyVoucher{}); });
        });
        connect(pointController_, &TextController::textChanged, this, [this] {
            pointDebouncer_->run([this] { add(OnEnableApplyPoint{}); });
        });
    }
    emitter(state().copyWith({.customer = event.customer,
                              .customerLoyalty = loyaltyForTotal(event.customerLoyalty,
                                                                 state().total),
                              .isInit = false}));
}

QCoro::Task<void> PointVoucherBloc::onCustomer(const OnChangeCustomer& event, E& emitter) {
    if (onChangeCustomer) onChangeCustomer(event.customer);
    if (!event.customer) {
        emitter(state().copyWith(
            {.customer = std::optional<OrderCustomer>(), .customerLoyalty = std::optional<CustomerLoyalty>()}));
        co_return;
    }
    promotion_screen_detail::PointVoucherLoading loading(env_);
    try {
        std::optional<CustomerLoyalty> loyalty;
        if (env_.customerPoints) {
            const Json points = co_await env_.customerPoints(*event.customer);
            loyalty = SalesUtils::calculateAvailablePoints(points, state().total);
        }
        emitter(state().copyWith({.customer = event.customer, .customerLoyalty = loyalty}));
    } catch (...) {
        if (!emitter.isDone() && env_.reportError) env_.reportError(std::current_exception());
    }
}

void PointVoucherBloc::onApplyAll(const OnChangeApplyAllPoint& event, E& emitter) {
    if (event.value) {
        const double usable =
            state().customerLoyalty ? state().customerLoyalty->availablePoint.value_or(0) : 0;
        NumberFormatOptions plain;
        plain.isCurrency = false;
        plain.isReduce = false;
        plain.showUnit = false;
        pointController_->setText(NumberFormatUtils::format(usable, plain));
    }
    emitter(state().copyWith({.applyAllPoint = event.value}));
}

void PointVoucherBloc::onEnablePoint(const OnEnableApplyPoint&, E& emitter) {
    emitter(state().copyWith({.enableApplyPoint = currentPoints() > 0}));
}

void PointVoucherBloc::onEnableVoucher(const OnEnableApplyVoucher&, E& emitter) {
    emitter(state().copyWith({.enabledApplyVoucher = !voucherController_->text().trimmed().isEmpty()}));
}

void PointVoucherBloc::onPoint(const OnApplyPoint&, E&) {
    if (answered_ || checkingVoucher_) return;
    const std::optional<CustomerLoyalty>& loyalty = state().customerLoyalty;
    // The field clamps what is typed; the rule holds without the field too.
    const double usable = loyalty ? loyalty->availablePoint.value_or(0) : 0;
    const double points = std::clamp(currentPoints(), 0.0, std::max(usable, 0.0));
    if (points <= 0) return;
    answered_ = true;
    if (onApplyPoint) onApplyPoint(pointsValue(loyalty, points), points);
}

QCoro::Task<void> PointVoucherBloc::onVoucher(const OnApplyVoucher& event, E& emitter) {
    if (answered_ || checkingVoucher_) co_return;
    const QString code = event.code.value_or(voucherController_->text().trimmed());
    if (!env_.promotions) co_return;
    // Points tapped meanwhile wait for this answer rather than pay beside the voucher.
    checkingVoucher_ = true;
    try {
        promotion_screen_detail::PointVoucherLoading loading(env_);
        const std::vector<VoucherDto> vouchers = co_await env_.promotions->validateVoucher(code);
        if (emitter.isDone()) {
            checkingVoucher_ = false;
            co_return;
        }
        const VoucherCheck check =
            checkVoucher(vouchers, state().order, state().customer, state().total);
        if (!check.detail) {
            checkingVoucher_ = false;
            if (env_.showToastError) env_.showToastError(check.error);
            co_return;
        }
        if (env_.lockVoucher) co_await env_.lockVoucher(*check.detail, state().order);
        checkingVoucher_ = false;
        if (emitter.isDone()) co_return;
        answered_ = true;
        if (onApplyVoucher) onApplyVoucher(*check.detail);
    } catch (...) {
        checkingVoucher_ = false;
        if (!emitter.isDone() && env_.reportError) env_.reportError(std::current_exception());
    }
}
