#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "common/models/customer_loyalty.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/order/payment_method_dto.h"
#include "data/entities/promotion/voucher_dto.h"

class Clock;
class Debouncer;
class PromotionUseCase;
class TextController;

struct PointVoucherState {
    bool isInit = true;
    std::optional<OrderCustomer> customer;
    std::optional<CustomerLoyalty> customerLoyalty;
    bool applyAllPoint = false;
    bool enabledApplyVoucher = false;
    Order order;
    double total = 0;
    bool enableApplyPoint = false;

    // `customer` and `customerLoyalty` are wrapped twice so that they can be set to none.
    struct Changes {
        std::optional<bool> applyAllPoint;
        std::optional<std::optional<OrderCustomer>> customer;
        std::optional<std::optional<CustomerLoyalty>> customerLoyalty;
        std::optional<bool> enableApplyPoint;
        std::optional<bool> enabledApplyVoucher;
        std::optional<bool> isInit;
    };
    PointVoucherState copyWith(const Changes& changes) const;

    friend bool operator==(const PointVoucherState& a, const PointVoucherState& b);
};

namespace point_voucher {

struct OnInitPointVoucher {
    std::optional<OrderCustomer> customer;
    std::optional<CustomerLoyalty> customerLoyalty;
};
struct OnChangeCustomer {
    std::optional<OrderCustomer> customer;
};
struct OnChangeApplyAllPoint {
    bool value = false;
};
struct OnEnableApplyPoint {};
struct OnEnableApplyVoucher {};
struct OnApplyPoint {};
struct OnApplyVoucher {
    std::optional<QString> code;  // none: the voucher field's text
};

// The outcome of checking a voucher against an order: the detail to pay with, or the message
// that refuses it.
struct VoucherCheck {
    std::optional<VoucherDetail> detail;
    QString error;
};

// The voucher rules of the page, free of any screen: `vouchers` is the server's answer for the
// code, `amountDue` what is left to pay (the value never exceeds it).
VoucherCheck checkVoucher(const std::vector<VoucherDto>& vouchers, const Order& order,
                          const std::optional<OrderCustomer>& customer, double amountDue);

// The usable points of `loyalty` cut to what `total` can absorb, when it carries no applicable
// points yet.
std::optional<CustomerLoyalty> loyaltyForTotal(std::optional<CustomerLoyalty> loyalty,
                                               double total);

// The money value of `points` at the loyalty's rate (0 without a usable rate).
double pointsValue(const std::optional<CustomerLoyalty>& loyalty, double points);

}  // namespace point_voucher

struct PointVoucherEnvironment {
    PromotionUseCase* promotions = nullptr;
    // The customer's points answer, read by SalesUtils::calculateAvailablePoints. Empty until the
    // customer data is wired: a chosen customer then has no usable points.
    std::function<QCoro::Task<Json>(OrderCustomer customer)> customerPoints;
    // Reserves a checked voucher for this order on the server, so that another till cannot
    // spend it meanwhile; throws when it cannot. The server side of reservations is not wired
    // yet, so the standard form answers "locked" at once.
    std::function<QCoro::Task<void>(VoucherDetail voucher, Order order)> lockVoucher;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString& message)> showToastError;
    std::function<void(std::exception_ptr error)> reportError;
    // The clock of the fields' typing pauses; the application's when none.
    Clock* clock = nullptr;

    static PointVoucherEnvironment standard();
};

// The state machine of the points and vouchers page: converts the points the cashier enters and
// checks a voucher code, answering through one of its callbacks. It answers at most once: the
// page closes after the answer, and a second tap on an apply button must not pay twice.
class PointVoucherBloc : public Bloc<PointVoucherState> {
public:
    PointVoucherBloc(PointVoucherEnvironment env, Order order, double total,
                     QObject* parent = nullptr);
    ~PointVoucherBloc() override;

    TextController* pointController() const { return pointController_; }
    TextController* voucherController() const { return voucherController_; }

    std::function<void(std::optional<OrderCustomer>)> onChangeCustomer;
    std::function<void(VoucherDetail)> onApplyVoucher;
    std::function<void(double amount, double points)> onApplyPoint;

    bool hasAnswered() const { return answered_; }
    double currentPoints() const;

private:
    using E = Emitter<PointVoucherState>;
    void onInit(const point_voucher::OnInitPointVoucher& event, E& emitter);
    QCoro::Task<void> onCustomer(const point_voucher::OnChangeCustomer& event, E& emitter);
    void onApplyAll(const point_voucher::OnChangeApplyAllPoint& event, E& emitter);
    void onEnablePoint(const point_voucher::OnEnableApplyPoint& event, E& emitter);
    void onEnableVoucher(const point_voucher::OnEnableApplyVoucher& event, E& emitter);
    void onPoint(const point_voucher::OnApplyPoint& event, E& emitter);
    QCoro::Task<void> onVoucher(const point_voucher::OnApplyVoucher& event, E& emitter);

    PointVoucherEnvironment env_;
    TextController* pointController_;
    TextController* voucherController_;
    // One pause per field: a shared one would drop one field's pending update when the other
    // changes.
    std::unique_ptr<Debouncer> pointDebouncer_;
    std::unique_ptr<Debouncer> voucherDebouncer_;
    bool listening_ = false;
    bool answered_ = false;
    bool checkingVoucher_ = false;
};
