#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

#include "common/json.h"
#include "data/customer/customer_points.h"
#include "data/entities/order/order.h"
#include "printing/model/print_data.h"

struct PrepaidCardHistoryPageArgs;

// What one movement of a card's history was.
enum class CardHistoryKind { topUp, payment, refund };

// The shop and the signed-in user that a reprinted receipt names.
struct CardHistoryShop {
    QString shopName;
    QString shopAddress;
    QString shopPhone;
    bool allowSelfIssueTaxInvoice = false;
    std::optional<std::int64_t> issueDeadlineMinutes;
    QString autoIssueTaxInvoiceTime;
};

// The tax split of a top-up as its history entry recorded it.
struct TopUpPrintValues {
    double taxPrice = 0;     // T
    double beforeTax = 0;    // B
    double taxPercent = 0;   // P
    double bonus = 0;        // D
};

// The card history's rules: kinds, the server query of a page, and the receipts reprinted from
// an entry.
class PrepaidCardHistory {
public:
    static constexpr int kPageSize = 15;

    static CardHistoryKind kindOf(const CustomerHistoryUsedDto& entry);
    // "department_id" for a family wallet, else "customer_id"; "card_id" when given.
    static Json query(const PrepaidCardHistoryPageArgs& args, int page);
    static TopUpPrintValues topUpPrintValues(const CustomerHistoryUsedDto& entry);
    // The receipt a tap previews: the refund receipt when "refund_amount" is above 0, else the
    // top-up receipt when "card_use_amount" is above 0, else the refund receipt.
    static PrintData receipt(const CustomerHistoryUsedDto& entry, const CardHistoryShop& shop, const QDateTime& now,
                             const std::function<QString(const QString&)>& eInvoiceLookupLink);
    // "(Bản sao dd/MM/yyyy, HH:mm)".
    static QString copyStamp(const QDateTime& now);
    // Opens the paid order of a payment entry ("/detail-order"); installed by the application,
    // which owns the order screens. Nothing opens while none is installed.
    using OrderOpener = std::function<QCoro::Task<void>(QWidget* context, Order order)>;
    static OrderOpener& orderOpener();
};
