#include "network/endpoints_constants.h"

namespace EndpointsConstants {

QString shopDevices(const QString& id) {
    return QStringLiteral("/api/shop-devices/") + id;
}

QString checkPaymentNinePay(const QString& id) {
    return QStringLiteral("/v2/payments/") + id + QStringLiteral("/inquire");
}

QString cancelOrder(const QString& id) {
    return QStringLiteral("/api/orders/") + id + QStringLiteral("/cancel");
}

QString getListWardVN(qint64 provinceCode) {
    return QStringLiteral("/api/public/location/get-wards-by-province-code?province_code=") +
           QString::number(provinceCode);
}

QString integration(std::optional<qint64> externalAppIdentifyId) {
    QString path = QStringLiteral("/api/integrations");
    if (externalAppIdentifyId) path += QLatin1Char('/') + QString::number(*externalAppIdentifyId);
    return path;
}

QString getCustomerPoint(qint64 customerId) {
    return QStringLiteral("/api/customers/") + QString::number(customerId) +
           QStringLiteral("/point");
}

QString cancelDelivery(const QString& orderId) {
    return QStringLiteral("/api/orders/") + orderId + QStringLiteral("/delivery/cancel");
}

QString exchangeGifts(std::optional<qint64> exchangeId) {
    QString path = QStringLiteral("/api/exchange-gifts");
    if (exchangeId) path += QLatin1Char('/') + QString::number(*exchangeId);
    return path;
}

QString updateProductMasterBranch(qint64 productMasterId) {
    return QStringLiteral("/api/v2/product-masters/") + QString::number(productMasterId) +
           QStringLiteral("/branch");
}

QString productMasterAvailable(qint64 productMasterId) {
    return QStringLiteral("/api/v2/product-masters/") + QString::number(productMasterId) +
           QStringLiteral("/available");
}

QString productMasterImagesV2(qint64 productMasterId) {
    return QStringLiteral("/api/v2/product-masters/") + QString::number(productMasterId) +
           QStringLiteral("/products/images");
}

QString updateProductLastInputPrice(qint64 productId) {
    return QStringLiteral("/api/products/lastinputprice/") + QString::number(productId);
}

QString updateProductCostPrice(qint64 productId) {
    return QStringLiteral("/api/products/costprice/") + QString::number(productId);
}

QString updateSaleChannel(qint64 saleChannelId) {
    return QStringLiteral("/api/sale-channels/") + QString::number(saleChannelId);
}

QString hideSaleChannel(qint64 saleChannelId) {
    return QStringLiteral("/api/sale-channels/") + QString::number(saleChannelId) +
           QStringLiteral("/hide");
}

QString getFileReport(qint64 reportFileId) {
    return QStringLiteral("/api/report/files/") + QString::number(reportFileId);
}

}  // namespace EndpointsConstants
