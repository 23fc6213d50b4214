#pragma once

#include <QString>

#include <optional>

// API paths that carry an id. Numbers are written in decimal.
namespace EndpointsConstants {

inline const QString login = QStringLiteral("/api/login");
inline const QString systemLogin = QStringLiteral("/api/system/login");
inline const QString prepaidCardPaymentCreate =
    QStringLiteral("/api/v2/prepaid-cards/payment/create");

QString shopDevices(const QString& id);
QString checkPaymentNinePay(const QString& id);
QString cancelOrder(const QString& id);
QString getListWardVN(qint64 provinceCode);
QString integration(std::optional<qint64> externalAppIdentifyId = std::nullopt);
QString getCustomerPoint(qint64 customerId);
QString cancelDelivery(const QString& orderId);
QString exchangeGifts(std::optional<qint64> exchangeId = std::nullopt);
QString updateProductMasterBranch(qint64 productMasterId);
QString productMasterAvailable(qint64 productMasterId);
QString productMasterImagesV2(qint64 productMasterId);
QString updateProductLastInputPrice(qint64 productId);
QString updateProductCostPrice(qint64 productId);
QString updateSaleChannel(qint64 saleChannelId);
QString hideSaleChannel(qint64 saleChannelId);
QString getFileReport(qint64 reportFileId);

}  // namespace EndpointsConstants
