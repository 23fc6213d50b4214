#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/order/order.h"

namespace QCoro {
template <typename T>
class Task;
}

// The small sections of a laundry order card: the customer block with its call action, the
// amounts, the times with the pickup date, and the two header tags. Each shows only what the card
// gives it; the only action is a phone call.
namespace LaundryCardSections {

// The number a call may dial: digits with an optional leading "+", and the blanks, brackets,
// dots and dashes people write between them (dropped). None for anything else — a stored
// customer number is outside input, and "*" or "#" would turn a call into a carrier code.
std::optional<QString> dialableNumber(const QString& phoneNumber);

// The remaining amount as shown: never below 0.
double shownRemaining(double remainingAmount);

// Starts a call; IntentUtils::callPhone unless a test replaces it.
using Dialer = std::function<void(const QString& number)>;

// Without a dialable number the customer block is the name section alone; on phone-sized
// screens the contact row sits under the name, elsewhere beside it.
QWidget* customerInfoSection(const QString& customerName, const std::optional<QString>& phoneNumber,
                             bool phoneSized, Dialer dial = {});
QWidget* amountOverview(const Order& order, double remainingAmount);
// On phone-sized screens the card shows the pickup date elsewhere.
QWidget* timeOverview(const QString& createdTimeText, const QString& pickupDateText, bool phoneSized);
QWidget* pickupDateRow(const QString& pickupDateText, Qt::Alignment alignment);
QWidget* orderTypeTag(const Order& order);
QWidget* paymentStatusTag(const QString& label);

}  // namespace LaundryCardSections
