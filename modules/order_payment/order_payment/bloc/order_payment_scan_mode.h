#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "order_payment/bloc/order_payment_state.h"

// What a scanned code means on the checkout. The shop keeps its choice as a list of keys
// ("order_payment_scan_modes"); the sale settings and the checkout both read it through
// `parseOrderPaymentScanModes`, which never answers an empty list.
struct OrderPaymentScanModes {
    static QString key(OrderPaymentScanMode mode);
    // The mode whose key is exactly `key` (case matters).
    static std::optional<OrderPaymentScanMode> fromKey(const QString& key);
    // Unknown keys dropped, order and repeats kept; ["prepaid"] when no key names a mode.
    static QList<OrderPaymentScanMode> parseOrderPaymentScanModes(const QStringList& keys);
    static QString title(OrderPaymentScanMode mode);
    static QString subtitle(OrderPaymentScanMode mode);
    // The icon file name and the accent colour of its tile.
    static QString icon(OrderPaymentScanMode mode);
    static QColor accent(OrderPaymentScanMode mode);
};
