#include "order_payment/bloc/order_payment_scan_mode.h"

#include <array>

#include "resources/s.h"

namespace {
struct ScanModeRow {
    OrderPaymentScanMode mode;
    const char* key;
    const char* icon;
    QRgb accent;
};
constexpr std::array<ScanModeRow, 3> kScanModeRows{{
    {OrderPaymentScanMode::prepaid, "prepaid", "bank-card-line.svg", 0xff2f80ed},
    {OrderPaymentScanMode::customer, "customer", "customer.svg", 0xff27ae60},
    {OrderPaymentScanMode::promotion, "promotion", "promotion.svg", 0xfff2994a},
}};

const ScanModeRow& scanModeRow(OrderPaymentScanMode mode) {
    for (const ScanModeRow& row : kScanModeRows) {
        if (row.mode == mode) return row;
    }
    return kScanModeRows[0];
}
}  // namespace

QString OrderPaymentScanModes::key(OrderPaymentScanMode mode) {
    return QString::fromLatin1(scanModeRow(mode).key);
}

std::optional<OrderPaymentScanMode> OrderPaymentScanModes::fromKey(const QString& key) {
    for (const ScanModeRow& row : kScanModeRows) {
        if (key == QLatin1String(row.key)) return row.mode;
    }
    return std::nullopt;
}

QList<OrderPaymentScanMode> OrderPaymentScanModes::parseOrderPaymentScanModes(
    const QStringList& keys) {
    QList<OrderPaymentScanMode> modes;
    for (const QString& key : keys) {
        if (auto mode = fromKey(key)) modes << *mode;
    }
    if (modes.isEmpty()) modes << OrderPaymentScanMode::prepaid;
    return modes;
}

QString OrderPaymentScanModes::title(OrderPaymentScanMode mode) {
    switch (mode) {
        case OrderPaymentScanMode::prepaid: return S::current().prepaidCard();
        case OrderPaymentScanMode::customer: return S::current().customer();
        case OrderPaymentScanMode::promotion: return S::current().promotion();
    }
    return {};
}

QString OrderPaymentScanModes::subtitle(OrderPaymentScanMode mode) {
    switch (mode) {
        case OrderPaymentScanMode::prepaid: return S::current().scanModePrepaidCard();
        case OrderPaymentScanMode::customer: return S::current().scanModeAddCustomer();
        case OrderPaymentScanMode::promotion: return S::current().scanModeApplyPromotion();
    }
    return {};
}

QString OrderPaymentScanModes::icon(OrderPaymentScanMode mode) {
    return QString::fromLatin1(scanModeRow(mode).icon);
}

QColor OrderPaymentScanModes::accent(OrderPaymentScanMode mode) {
    return QColor::fromRgba(scanModeRow(mode).accent);
}
