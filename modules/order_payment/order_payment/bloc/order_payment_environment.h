#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/shop/shop_options.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "order_payment/bloc/order_payment_ports.h"
#include "order_payment/bloc/order_payment_state.h"
#include "order_payment/pages/order_payment_page_args.h"
#include "services/save_order_helper.h"

class DraftBox;
class PromotionUseCase;
struct Promotion;
struct Staff;
struct StaffCollaboratorPartner;

// Everything the checkout reaches outside itself. The page wiring fills it from the
// application's services; tests fill it by hand. A function left empty means "not available":
// no toast, no log line, the shift open, every permission granted, nothing printed.
struct OrderPaymentEnvironment {
    std::function<OrderSession()> session;
    std::function<OrderMoneyContext()> moneyContext;
    std::function<ShopOptions()> shopOptions;
    std::function<QList<Asset>()> assets;
    std::function<QList<AssetGroup>()> assetGroups;
    // The banknote values of the shop's currency, for the suggested cash amounts.
    std::function<QList<double>()> denominations;
    // The fund named by the sale channel, when the channel exists and names one.
    std::function<std::optional<std::int64_t>(std::int64_t channelId)> saleChannelAssetId;
    // The device preferences "disabledWallets" and "notCompleteOrderWhenPay".
    std::function<QStringList()> disabledWallets;
    std::function<int()> notCompleteOrderWhenPay;
    std::function<bool()> canCreateDebt;
    std::function<bool()> isCashier;
    std::function<bool()> canOrder;
    std::function<std::optional<std::int64_t>()> newOrderStatusId;
    std::function<std::optional<std::int64_t>()> completedStatusId;
    std::function<QCoro::Task<std::optional<OrderCustomer>>(std::int64_t id)> loadCustomer;

    // Saving and the stored order.
    std::function<QCoro::Task<SaveOrderResult>(Order order, OrderProcessingPriority priority,
                                               OrderSource source, SaveOrderHelper::Options)>
        saveOrder;
    std::function<std::optional<Order>(const QString& localId)> loadStoredOrder;
    // Stores an order as it came from elsewhere (the server's newer version), no upload.
    std::function<void(Order order)> storeOrderLocally;
    std::function<void(const QString& localId)> scheduleSync;

    // The watch on the stored order.
    std::function<void(const QString& localId)> startWatching;
    std::function<void()> stopWatching;

    // Outside parts.
    PaymentPrintHooks prints;
    // The print policies of this device: whether the counter computer prints the bill, and the
    // kitchen tickets of this order, on payment. Without them the shop's print settings decide.
    std::function<bool()> shouldPrintPaymentCashier;
    std::function<bool(const Order& order)> shouldPrintKitchenWhenPayment;
    PaymentProviderPage* providerPage = nullptr;
    CardTerminal* cardTerminal = nullptr;
    CashierLink* cashierLink = nullptr;
    // The handheld's own print choices ("print_bill_payment", "print_kitchen_payment_table",
    // "print_kitchen_payment_counter") and its order-device id.
    std::function<Json()> printOptionDevice;
    std::function<QString()> orderDeviceId;

    // Dialogs; an empty function answers no.
    std::function<QCoro::Task<bool>(double paid, double total, bool needPublishEInvoice)>
        askPartialPayment;
    std::function<QCoro::Task<bool>(QString customerName, double amount, bool showInvoiceNote)>
        askDebit;
    std::function<QCoro::Task<std::optional<OrderCustomer>>()> selectCustomer;
    // An error dialog whose confirm button is "Thử lại": true when the user chose to retry.
    std::function<QCoro::Task<bool>(QString title, QString message)> askRetry;

    // The page and the window.
    std::function<bool()> pageMounted;
    std::function<void(const QString& message)> showToastError;
    std::function<void(const QString& message)> showToastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString& line)> log;
    // The team-chat card of an unexpected payment error: a title, the error and the order's id.
    std::function<void(const QString& title, const QString& message, const Json& details)>
        reportToChat;

    // Adjustments at checkout. Without promotions the order keeps the promotions it has.
    PromotionUseCase* promotions = nullptr;
    std::function<bool(const QString& permission)> hasPermission;
    std::function<QList<Staff>()> staffs;
    std::function<QList<StaffCollaboratorPartner>()> partners;
    // The signed-in user's supplier-account id, which ties him to a staff record.
    std::function<std::optional<std::int64_t>()> userSupplierId;
    // Rewrites this device's copy of the shop options (nothing is sent).
    std::function<void(const ShopOptions& options)> saveShopOptions;
    // The stored bill templates and, when there are several, the one the user picks (none:
    // the picker was cancelled).
    std::function<QList<std::int64_t>()> billTemplateIds;
    std::function<QCoro::Task<std::optional<std::int64_t>>(QList<std::int64_t> ids)>
        pickBillTemplate;
    std::function<void(const QString& message)> showMessage;
    // The customer of a scanned card or typed code.
    std::function<QCoro::Task<std::optional<OrderCustomer>>(QString code)> findCustomerByCode;
    // The customer's points answer ("total_point", the conversion settings, "member_card"),
    // with the balance of his prepaid cards as "prepaid_balance" when he has any.
    std::function<QCoro::Task<Json>(OrderCustomer customer)> customerPoints;
    // Holds a scanned promotion code for this order on the server.
    std::function<QCoro::Task<void>(std::optional<OrderCustomer> customer, Order order,
                                    Promotion promotion)>
        lockPromotionCode;

    // Defaults to the application's drafts box.
    DraftBox* draftBox = nullptr;
};
