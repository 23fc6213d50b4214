#pragma once

#include <QString>
#include <optional>
#include <vector>

struct DischargeDto;
struct Order;
struct OrderItem;
struct OrderSession;

// The codes with which the system marks promotions it removed itself.
enum class OrderRemoveSystemCode {
    r101EmptyOrder,
    r10201NotCombinable,
    r10202InvalidTime,
    r10203InvalidChannel,
    r10204InvalidCustomer,
    r10205MaxUseReached,
    r10206MaxDailyUseReached,
    r10207OrderValueNotEnough,
    r10208InvalidItemQuantity,
    r10209InvalidTimeSlot,
};

namespace OrderRemoveSystemCodes {
QString code(OrderRemoveSystemCode value);
// "#" and the code.
QString logMarker(OrderRemoveSystemCode value);
// The marker, then "-" and the restore-reason code when one is given.
QString logMarkerWithRestoreReason(OrderRemoveSystemCode value,
                                   const std::optional<QString>& restoreReasonCode);
}  // namespace OrderRemoveSystemCodes

// The order's own action log (`logOrder`, a JSON array with one entry per acting account) and
// the kind of its latest change (`action`). Each operation appends at most one line, stamped with
// the session's time and account, to the working copy of the order the caller is about to save.
// Reading the log never fails: a text that is no JSON array of objects is kept as the first line
// of a new entry.
class OrderLoggingService {
public:
    static void saveOrder(Order& order, const OrderSession& session, bool isNew);
    static void addItems(Order& order, const OrderSession& session,
                         const std::vector<OrderItem>& items);
    static void updateItems(Order& order, const OrderSession& session, const OrderItem& newItem,
                            const OrderItem& oldItem);
    static void cancelItem(Order& order, const OrderSession& session, const OrderItem& item);
    static void returnItems(Order& order, const OrderSession& session,
                            const std::vector<OrderItem>& items);
    static void printKitchen(Order& order, const OrderSession& session,
                             const std::vector<OrderItem>& items);
    static void printProvisional(Order& order, const OrderSession& session);
    static void printBill(Order& order, const OrderSession& session);
    static void changeTax(Order& order, const OrderSession& session, double taxPercent);
    static void updatePromotion(Order& order, const OrderSession& session,
                                const std::vector<QString>& promotionNames);
    static void selectPromotionItems(Order& order, const OrderSession& session,
                                     const std::vector<OrderItem>& items);
    static void changeOrderDiscountSurcharge(Order& order, const OrderSession& session,
                                             const std::vector<DischargeDto>& entries,
                                             bool isDiscount);
    static void removeOrderDiscountSurcharge(
        Order& order, const OrderSession& session, const DischargeDto& entry, bool isDiscount,
        const std::optional<QString>& restoreReasonCode = std::nullopt,
        std::optional<OrderRemoveSystemCode> systemCode = std::nullopt);
    static void changeCustomer(Order& order, const OrderSession& session, const QString& newName,
                               std::optional<std::int64_t> newId, const QString& oldName,
                               std::optional<std::int64_t> oldId);
    static void changeNote(Order& order, const OrderSession& session, const QString& oldNote,
                           const QString& newNote);
    static void changeSaleChannel(Order& order, const OrderSession& session,
                                  const QString& channelName);
    static void changeCommission(Order& order, const OrderSession& session,
                                 const QString& pricePolicyName);
    static void changePaymentMethod(Order& order, const OrderSession& session,
                                    const QString& assetName);
    static void payment(Order& order, const OrderSession& session);
    static void addCustomAction(Order& order, const OrderSession& session, const QString& text);
    static void moveTable(Order& order, const OrderSession& session, const QString& tableLabel);
    static void mergeTable(Order& order, const OrderSession& session,
                           const QString& fromOrderName, const QString& toOrderName);
    // Logged on the new order.
    static void splitOrder(Order& newOrder, const OrderSession& session,
                           const QString& sourceOrderName);
    // `restoreCode` is the restore failure's code text; `action` stays as it was.
    static void promotionRestoreFailure(Order& order, const OrderSession& session,
                                        const QString& restoreCode);
};
