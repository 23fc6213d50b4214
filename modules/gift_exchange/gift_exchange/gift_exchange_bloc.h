#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "common/models/paged_list.h"
#include "data/catalogue/product_read_params.h"
#include "data/customer/customer_points.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/customer/customer.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "gift_exchange/gift_exchange_utils.h"

struct GiftExchangeState {
    GiftExchangeDto program;
    QList<Category> categories;
    std::optional<Category> currentCategory;
    QList<Product> gifts;
    bool giftsLoading = true;
    bool giftsFull = false;
    bool giftsError = false;
    std::optional<Customer> customer;
    std::optional<EarnPointsDto> earnPoints;
    QList<Product> selectedProducts;
    double totalPoint = 0;
    QString note;
    bool isExchanging = false;

    // The number of gift units in the cart.
    double totalQuantity() const;
    // The cart quantity of a gift (0 when not chosen).
    double quantityOf(const Product& gift) const;
};

struct GiftExchangeEvent {
    struct Init {};
    struct ChangeCategory { std::optional<Category> category; };
    struct RefreshProducts {};
    struct LoadMoreProducts {};
    struct ChangeCustomer { std::optional<Customer> customer; };
    struct SelectProduct { Product gift; double quantity = 0; };
    struct ChangeNote { QString note; };
    struct ConfirmExchange { std::function<void()> onDone; };
};

// Who exchanges: the shop, the acting account and its shift.
struct GiftExchangeSession {
    std::optional<std::int64_t> shopId;
    std::int64_t accountId = 0;
    QString accountName;
    std::optional<std::int64_t> shiftId;
    QString shiftLocalId;
    QString shiftName;
};

// How sending the exchange order ended.
struct GiftOrderResult {
    bool isSuccess = false;
    std::optional<Order> order;
    std::optional<QString> errorDetails;
};

struct GiftExchangeEnvironment {
    std::function<QCoro::Task<std::vector<Category>>(GiftExchangeParam param)> getCategories;
    std::function<QCoro::Task<PagedList<Product>>(GiftExchangeParam param)> getGifts;
    std::function<QCoro::Task<EarnPointsDto>(std::int64_t customerId)> getCustomerPoint;
    std::function<QList<Asset>()> pointFunds;
    std::function<Order()> newLocalOrder;
    std::function<std::optional<std::int64_t>()> completedStatusId;
    // Sends the order to the server at once and stores the server's copy only on success.
    std::function<QCoro::Task<GiftOrderResult>(Order order)> sendOrder;
    // Queues the gift receipt and, when the shop prints them at payment, the kitchen ticket.
    std::function<void(const Order& stored)> print;
    std::function<bool(Permission)> isGranted;
    std::function<GiftExchangeSession()> session;
    std::function<QDateTime()> now;
    std::function<QString()> newLocalId;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    // Logged and shown with the failure's own message.
    std::function<void(std::exception_ptr)> report;

    static GiftExchangeEnvironment standard();
};

// One gift exchange: the customer, the cart within the customer's points and the programme's
// card ranks, and the completed order that records it.
//
// Confirming needs the order right (the exchange is a completed order) and reads the customer's
// points again from the server, so the cost is checked against the balance as it stands, not as
// the bar showed it; the order carries the points used, the balances and its settled status for
// the server to check. The order made for a cart is kept until the server accepted it, so a
// retry after a failure or a lost answer sends the same order (same local id), never a second
// one; a tap while one is being sent is dropped.
class GiftExchangeBloc : public Bloc<GiftExchangeState> {
    Q_OBJECT
public:
    using Event = GiftExchangeEvent;
    static constexpr std::int64_t kPageSize = 20;
    static constexpr Permission kPermission = Permission::addEditOrder;

    GiftExchangeBloc(GiftExchangeDto program, std::optional<GiftExchangeEnvironment> env = std::nullopt,
                     QObject* parent = nullptr);
    ~GiftExchangeBloc() override;

    // The exchange order of the current cart for a balance and a point fund.
    Order buildOrder(const Asset& pointFund, double currentPoint) const;

private:
    using Emit = Emitter<GiftExchangeState>;
    QCoro::Task<void> onInit(Emit& emitter);
    QCoro::Task<void> loadGifts(bool refresh, Emit& emitter);
    QCoro::Task<void> onChangeCustomer(const Event::ChangeCustomer& e, Emit& emitter);
    void onSelectProduct(const Event::SelectProduct& e, Emit& emitter);
    QCoro::Task<void> onConfirm(const Event::ConfirmExchange& e, Emit& emitter);
    // The message that refuses a cart for a balance, empty when it may be exchanged.
    QString eligibility(const GiftExchangeState& s, double balance) const;
    template <class F>
    void change(Emit& emitter, F&& mutate) {
        GiftExchangeState next = state();
        mutate(next);
        emitter(std::move(next));
    }

    GiftExchangeEnvironment env_;
    int page_ = 0;
    std::uint64_t giftGeneration_ = 0;
    // The order prepared for the cart as it was, until the server accepts it.
    std::optional<Order> prepared_;
    QString preparedKey_;
};
