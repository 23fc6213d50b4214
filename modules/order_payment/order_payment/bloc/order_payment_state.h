#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "common/models/customer_loyalty.h"
#include "common/json.h"
#include "common/models/object_state.h"
#include "common/models/wrapped.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/order/payment_method_dto.h"
#include "data/entities/printing/print_option_dto.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/staff/staff.h"
#include "data/entities/staff/staff_collaborator_partner.h"

// One entry of a payment-method picker: one fund or one group of funds, never both.
struct AssetOrGroup {
    std::optional<Asset> asset;
    std::optional<AssetGroup> group;

    static AssetOrGroup fromAsset(Asset asset) { return AssetOrGroup{std::move(asset), {}}; }
    static AssetOrGroup fromGroup(AssetGroup group) { return AssetOrGroup{{}, std::move(group)}; }
    static QList<AssetOrGroup> fromAssets(const QList<Asset>& assets);
};

// The e-invoice choices of one payment.
struct EInvoiceState {
    bool isSelected = false;
    std::int64_t invoiceType = 0;
    std::int64_t publishType = 1;  // 1 with the payment, 2 deferred
    bool sendMailToCustomer = true;

    Json toJson() const;
    static EInvoiceState fromJson(const Json& map);
    friend bool operator==(const EInvoiceState&, const EInvoiceState&) = default;
};

// Who earns the commission of a payment and how much.
struct CommisionExpenseState {
    enum class Type { employee, partner };
    Type type = Type::employee;
    std::optional<std::int64_t> accountId;
    QString accountName;
    double amount = 0;
    // What the commission panel offers; fixed once the checkout started.
    QList<Staff> staffs;
    std::optional<Staff> currentStaff;
    QList<StaffCollaboratorPartner> partners;
    std::optional<StaffCollaboratorPartner> currentPartner;
    std::optional<bool> allowInput;
    QList<double> suggestions;
    friend bool operator==(const CommisionExpenseState&, const CommisionExpenseState&);
};


enum class OrderPaymentScanMode { prepaid, customer, promotion };

// The immutable state of the checkout. Every change is a copyWith: the version rises by one and
// the redraw flags fall back to false unless the change asks a panel to redraw.
struct OrderPaymentState {
    bool isInited = false;
    bool rebuildAppBar = false;
    bool rebuildPromotions = false;
    bool rebuildAdjustment = false;
    bool rebuildMethods = false;
    bool rebuildTags = false;
    bool rebuildFreeGift = false;
    bool rebuildEInvoiceInfo = false;
    bool rebuildTipPaymentInfo = false;
    ObjectState<Order> orderState;
    std::optional<OrderCustomer> customer;
    std::vector<Promotion> appliedPromotions;
    std::vector<Promotion> freeGiftPromotions;
    QList<AssetOrGroup> assetOrGroups;
    QList<PaymentMethodDto> oldMethods;
    QList<PaymentMethodDto> addedMethods;
    std::optional<Asset> currentAsset;
    QList<double> denominations;
    EInvoiceState eInvoiceState;
    std::int64_t typeTaxCalculation = 1;
    std::int64_t displayPartnerPayment = 0;
    PrintOptionDto printOption;
    CommisionExpenseState commisionExpenseState;
    bool quickChangePrintPayment = false;
    bool quickChangePrintKitchen = false;
    bool quickChangePrintStamp = false;
    bool printKitchen = true;
    bool printStamp = true;
    bool printLaundryTicket = false;
    std::optional<VoucherDetail> voucherDetail;
    std::optional<CustomerLoyalty> customerLoyalty;
    QStringList allTags;
    bool displayOrderInfoAfterPayment = false;
    std::optional<QString> mposPaymentIdentifier;
    std::optional<double> mposPaymentAmount;
    bool autoIssueCardSelling = false;
    bool playSoundWhenPaymentCard = false;
    bool isHouseHoldTax = false;
    std::set<std::int64_t> offAutoIds;
    bool shouldCompleteOrderAfterPayment = true;
    int stateVersion = 0;
    QList<OrderPaymentScanMode> scanModes{OrderPaymentScanMode::prepaid};

    // The state a new machine starts in: `order`, or an empty order with an empty local id.
    static OrderPaymentState initial(std::optional<Order> order);

    struct Changes {
        std::optional<bool> isInited;
        bool rebuildAppBar = false;
        bool rebuildPromotions = false;
        bool rebuildAdjustment = false;
        bool rebuildMethods = false;
        bool rebuildTags = false;
        bool rebuildFreeGift = false;
        bool rebuildEInvoiceInfo = false;
        bool rebuildTipPaymentInfo = false;
        std::optional<ObjectState<Order>> orderState;
        std::optional<Wrapped<OrderCustomer>> customer;
        std::optional<std::vector<Promotion>> appliedPromotions;
        std::optional<std::vector<Promotion>> freeGiftPromotions;
        std::optional<QList<PaymentMethodDto>> oldMethods;
        std::optional<QList<PaymentMethodDto>> addedMethods;
        std::optional<Wrapped<Asset>> currentAsset;
        std::optional<EInvoiceState> eInvoiceState;
        std::optional<std::int64_t> typeTaxCalculation;
        std::optional<PrintOptionDto> printOption;
        std::optional<CommisionExpenseState> commisionExpenseState;
        std::optional<bool> quickChangePrintPayment;
        std::optional<bool> quickChangePrintKitchen;
        std::optional<bool> quickChangePrintStamp;
        std::optional<bool> printKitchen;
        std::optional<bool> printStamp;
        std::optional<bool> printLaundryTicket;
        std::optional<Wrapped<VoucherDetail>> voucherDetail;
        std::optional<Wrapped<CustomerLoyalty>> customerLoyalty;
        std::optional<bool> autoIssueCardSelling;
        std::optional<bool> isHouseHoldTax;
        std::optional<std::set<std::int64_t>> offAutoIds;
        std::optional<bool> shouldCompleteOrderAfterPayment;
    };
    OrderPaymentState copyWith(const Changes& changes) const;

    const Order& order() const { return *orderState.data; }

    // Derived amounts, in the shop's currency.
    double getTotalAmount() const;
    double oldAmount() const;
    double addedAmount() const;
    double legitAmount() const { return oldAmount() + addedAmount(); }
    double remainAmount() const { return getTotalAmount() - legitAmount(); }
    double getProvisionalAmount() const { return order().total; }

    // Asset ids of the old, added and current methods, in that order, without repeats.
    std::vector<std::int64_t> assetIds() const;
    std::set<std::int64_t> selectedAssetIds() const;
    bool hasValidOrderItems() const;
    bool canPay() const;

    friend bool operator==(const OrderPaymentState& a, const OrderPaymentState& b);
};
