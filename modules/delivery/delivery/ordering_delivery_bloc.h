#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "common/json.h"
#include "delivery/ordering_delivery_state.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "network/models/registration_dtos.h"
#include "printing/enum/type_print.h"
#include "services/save_order_helper.h"

class PaymentProviderPage;
class CardTerminal;

// Everything the delivery order machine reaches outside itself. `standard()` binds the
// application's services; tests fill it by hand. An empty function means "not available": no
// toast, no print, every permission granted, the shift always open.
struct OrderingDeliveryEnvironment {
    std::function<OrderSession()> session;
    std::function<OrderMoneyContext()> moneyContext;
    // Re-applies the automatic promotions to a changed order; the order as given when empty.
    std::function<Order(const Order& order, const std::optional<Customer>& customer,
                        const QSet<std::int64_t>& offAutoIds)>
        autoApplyPromotion;
    std::function<bool()> canOrder;
    // Permission check that tells the user about a refusal.
    std::function<bool(Permission)> checkAndNoti;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<std::optional<std::int64_t>()> newOrderStatusId;
    std::function<std::vector<Asset>()> assets;
    std::function<QCoro::Task<SaveOrderResult>(Order order, bool onlineFlg)> saveOrder;
    PaymentProviderPage* providerPage = nullptr;
    CardTerminal* cardTerminal = nullptr;
    std::function<QCoro::Task<bool>(double paid, double total)> askPartialPayment;
    std::function<QCoro::Task<bool>(QString customerName, double amount)> askDebit;
    std::function<QCoro::Task<std::optional<Customer>>()> selectCustomer;
    std::function<void(Order order, TypePrint kind, std::optional<Json> qrData)> print;
    std::function<bool()> printPaymentBill;
    std::function<void(std::map<std::int64_t, double> changes, bool savedFlg)> commitStock;
    // The durable record of money a provider or terminal took for an order that is not stored
    // yet; it outlives a crash so that the payment is neither lost nor taken twice.
    std::function<void(const Json& record)> keepTakenPayment;
    std::function<std::optional<Json>()> loadTakenPayment;
    std::function<void()> clearTakenPayment;
    // "/api/maps/address-autocomplete" with {"query", "limit"}; throws ErrorHandler on failure.
    std::function<QCoro::Task<QList<AddressAutocompleteDto>>(Json map)> addressAutocomplete;
    std::function<void(const Order& stored)> openDetail;
    std::function<QDateTime()> now;

    static OrderingDeliveryEnvironment standard();
};

namespace OrderingDeliveryEvents {
struct OnInitDelivery {};
struct OnChangeOrderItemDelivery {
    std::vector<DeliveryPickedProduct> items;  // line ids are filled by the machine
};
struct OnUpdateOrderItemDelivery {
    OrderItem line;
    std::optional<OrderItemSpec> spec;
    std::optional<Product> product;
};
struct OnDeleteOrderItemDelivery {
    OrderItem line;
};
struct OnChangeCustomerDelivery {
    std::optional<Customer> customer;
};
struct OnSaveAddressDelivery {
    DeliveryAddress address;
    std::optional<double> lat;
    std::optional<double> lng;
};
struct OnGetAddressAutocomplete {
    QString text;
    std::function<void(QList<AddressAutocompleteDto>)> onResult;
};
struct OnChangeOrderTypeDelivery {
    std::int64_t type = 4;  // 2 pick-up, 4 shop delivery
};
struct OnChangeNoteDelivery {
    QString note;
};
struct OnUpdateOrderShippingDelivery {
    Order order;
};
struct OnRemoveOrderShippingDelivery {
    std::optional<std::int64_t> type;
};
struct OnChangeOrderShippingPrice {
    double fee = 0;
};
struct OnChangePaymentMethodDelivery {
    OrderDeliveryPaymentType paymentType = OrderDeliveryPaymentType::cod;
};
struct OnChangeOrderDiscountDelivery {
    QList<DischargeDto> entries;
};
struct OnChangeOrderSurchargeDelivery {
    QList<DischargeDto> entries;
};
struct OnChangeOrderTaxDelivery {
    double percent = 0;
};
struct OnSelectNewAssetDelivery {
    Asset asset;
    std::optional<CustomerLoyalty> loyalty;
};
struct OnRemoveCurrentAssetDelivery {};
// Drops the points (3) or voucher (7) payment.
struct OnRemoveAssetByTypeDelivery {
    std::int64_t type = 3;
};
struct OnSaveOrderDelivery {};
struct OnCreateOrderDelivery {
    bool isDebt = false;
};
}  // namespace OrderingDeliveryEvents

// The delivery order screen's machine: builds one new delivery (or pick-up) order with its
// customer, address, lines, adjustments, carrier and fee, then saves it unpaid (paid on
// delivery) or creates it paid in advance or on the customer's account. The order reaches the
// store only through the direct save; a failed save leaves the screen as it was.
class OrderingDeliveryBloc : public Bloc<OrderingDeliveryState> {
public:
    explicit OrderingDeliveryBloc(OrderingDeliveryEnvironment environment,
                                  QObject* parent = nullptr);

    // The amount being typed for the current fund, as the amount field holds it.
    double currentAmount() const { return currentAmount_; }
    void setCurrentAmount(double amount);
    double changeAmount() const { return changeAmount_; }
    // The checks of the bottom bar before saving or creating; false after an error toast.
    bool isValidField() const;
    // Closes the screen after a creation.
    std::function<void()> afterCreate;

private:
    using E = Emitter<OrderingDeliveryState>;
    void registerPaymentHandlers();
    Order recalc(const Order& order) const;
    Order autoApply(const Order& order, const std::optional<Customer>& customer) const;
    void emitOrder(E& emitter, Order order, OrderingDeliveryState next);
    void calculateShippingFee(E& emitter);
    void applyDefaultDeliveryPartner(Order& order) const;
    OrderDelivery freshRecord(const Order& order, const QString& address, bool isNew) const;
    std::optional<PaymentMethodDto> currentPaymentMethod(const std::optional<Asset>& asset) const;
    void updateRemainAmount();
    QString nowText() const;
    void toastError(const QString& text) const;

    QCoro::Task<void> onUpdateItem(OrderingDeliveryEvents::OnUpdateOrderItemDelivery event, E& emitter);
    QCoro::Task<void> onSelectAsset(OrderingDeliveryEvents::OnSelectNewAssetDelivery event, E& emitter);
    QCoro::Task<void> handlePaymentDebt(QList<PaymentMethodDto> added, double amount, E& emitter);
    QCoro::Task<void> onSave(E& emitter);
    // The direct save under the loading overlay; an error comes back as a failed result.
    QCoro::Task<SaveOrderResult> saveOnline(Order order);
    QCoro::Task<void> onCreate(bool isDebt, E& emitter);

    OrderingDeliveryEnvironment env_;
    double currentAmount_ = 0;
    double changeAmount_ = 0;
    std::optional<Json> providerQr_;
};

namespace OrderingDeliveryRules {
// Stock to take for the lines of an order, by product: every valid line counts, two lines of
// one product add up. `newLines` takes the lines never saved, else the saved ones.
std::map<std::int64_t, double> stockOfLines(const Order& order, bool newLines);
}  // namespace OrderingDeliveryRules
