#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

#include "data/customer/prepaid_cards.h"
#include "data/entities/customer/customer.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/order.h"
#include "prepaid_card/top_up_calculator.h"
#include "printing/model/print_data.h"

class QWidget;
struct ShopOptions;

namespace QCoro {
template <typename T>
class Task;
}

// What the prepaid-card pages share: the funds they offer, the shop's tax settings, and the
// application's bindings for the environments of their state machines.
namespace prepaid_card_support {

// Every fund except points (3), prepaid cards (6) and vouchers (7), in the server's order.
QList<Asset> offeredFunds(const QList<Asset>& all);
// The fund marked default, else the first, else none.
std::optional<Asset> defaultFund(const QList<Asset>& funds);
TopUpTaxSettings taxSettings(const ShopOptions& options);

using LookupFn = std::function<QCoro::Task<std::optional<CustomerPrepaidCards>>(QString code, QString userName)>;
using SelectCardFn = std::function<QCoro::Task<std::optional<PrepaidCard>>(QList<PrepaidCard> cards)>;
LookupFn standardLookup();
// The card-choice dialog on the active window.
SelectCardFn standardSelectCard();
// The customer picker over customers that hold a prepaid card; none when nothing was chosen.
QCoro::Task<std::optional<Customer>> selectCustomer(QWidget* context);
Order newLocalOrder();
QString eInvoiceLookupLink(const QString& localId);
// Queued, not awaited: a print failure never touches the money.
void printDirect(PrintData data);

// The loading layer, the toasts and a log that shows nothing, as every prepaid-card
// environment binds them.
void showLoading();
void closeLoading();
void showToastError(const QString& message);
void showToastSuccess(const QString& message);
void logQuietly(std::exception_ptr error);

template <class Env>
void bindUi(Env& env) {
    env.showLoading = &showLoading;
    env.closeLoading = &closeLoading;
    env.showToastError = &showToastError;
    env.showToastSuccess = &showToastSuccess;
}

}  // namespace prepaid_card_support
