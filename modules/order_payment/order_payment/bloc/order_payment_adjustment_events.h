#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/order/order_item.h"
#include "data/entities/order/order_customer.h"
#include "data/entities/order/tip_info.h"
#include "data/entities/promotion/promotion.h"
#include "data/entities/staff/staff.h"
#include "data/entities/staff/staff_collaborator_partner.h"
#include "order_payment/bloc/order_payment_state.h"
#include "sales_core/cart/adjustment/order_adjustment_config.h"

// The edits the cashier makes to the order while paying: discounts, surcharges, tax, tips,
// promotions, the customer, the commission, print switches and small order fields.


struct OnChangeOrderDiscountPayment {
    std::optional<OrderAdjustmentConfig> config;
    std::optional<QList<DischargeDto>> entries;
    std::function<void()> onDone;
};
struct OnChangeOrderSurchargePayment {
    std::optional<OrderAdjustmentConfig> config;
    std::optional<QList<DischargeDto>> entries;
    std::function<void()> onDone;
};
struct OnChangeOrderTaxPayment {
    double taxPercent = 0;
};
struct OnToggleOrderDiscountPercent {
    bool isPercent = false;
};
struct OnToggleOrderSurchargePercent {
    bool isPercent = false;
};
// Drops the automatic entries of other payment methods; sent only by `autoApplyDisSur`.
struct OnRemoveAutoDiscounts {
    std::optional<std::int64_t> assetId;
    std::function<void()> onDone;
};

struct OnAddTipPayment {
    Staff staff;
    double amount = 0;
    std::optional<double> percent;
};
struct OnDeleteTipPayment {
    TipInfo tip;
};
struct OnDeleteAllTipsPayment {};

struct OnApplyPromotionsPayment {
    std::vector<Promotion> promotions;
    std::function<void()> onDone;
};
// A scanned or typed promotion code; `onFound` gets the promotion and the customer the server
// bound to the code, if any. The page then applies it.
struct OnScanPromotionCode {
    QString code;
    std::function<void(Promotion promotion, std::optional<OrderCustomer> customer)> onFound;
};
struct OnDeleteOrderPromotion {
    DischargeDto entry;
};

// The gifts chosen for a free-gift promotion, as order lines made from the chosen products;
// they replace the gifts chosen for it before.
struct OnAddFreeGiftPayment {
    Promotion promotion;
    QList<OrderItem> gifts;
};

// Pays with amounts taken from the customer's prepaid (treatment) cards, an amount per card id;
// the card discount percent lowers the staff commission while it applies.
struct OnApplyTreatmentUsagePayment {
    std::map<std::int64_t, double> usage;
    std::optional<double> cardDiscountPercent;
};

// The discount of the customer's card rank; a discount type of 0 is a percent.
struct MemberCardDiscount {
    QString cardName;
    std::optional<double> discountValue;
    std::int64_t discountType = 0;
};
struct OnApplyMemberCardDiscount {
    MemberCardDiscount card;
};

struct OnChangeCustomerPayment {
    std::optional<OrderCustomer> customer;
    std::function<void()> onDone;
};
struct OnValidateVoucherPointAmount {};
struct OnGetEarnsPoints {};
struct OnScanCustomerCode {
    QString code;
};

struct OnChangeCommissionType {
    CommisionExpenseState::Type type = CommisionExpenseState::Type::employee;
};
struct OnChangeCommissionAmount {
    double amount = 0;
};
struct OnChangeStaffOrPartner {
    std::optional<Staff> staff;
    std::optional<StaffCollaboratorPartner> partner;
};

enum class ChangePrintType { printPayment, printKitchen, printStamp, printLaundryTicket };
struct OnPrintProvisionalPayment {
    std::optional<Json> qrData;
};
struct OnChangePrintFlagWithType {
    ChangePrintType type = ChangePrintType::printPayment;
    bool value = false;
};

struct OnChangeOrderTags {
    QString tag;
};
struct OnChangeOrderNotePayment {
    QString note;
};
struct OnDeleteOrderItemPayment {
    QList<OrderItem> lines;
};
struct OnChangeAutoIssueCardSelling {};
