#include "ordering/product/external_product.h"

#include <QStringList>

#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_session.h"

OrderItem OrderingUtils::convertExternalProductToOrderItem(const ExternalProduct& product,
                                                           const QString& orderLocalId,
                                                           const OrderSession& session) {
    const QString now = session.nowText();
    OrderItem line(session.newLocalId ? session.newLocalId() : QString(), orderLocalId,
                   session.shopId.value_or(-1), 0, 0, product.name);
    line.regdate = now;
    line.regdateLocal = now;
    line.fromTime = now;
    line.toTime = now;
    line.number = product.quantity;
    line.price = product.price;
    line.productPrice = product.price;
    line.productTaxPercent = product.taxPercent;
    line.noteProduct = product.note;
    QStringList places;
    for (int place : product.printPlaces) places << QString::number(place);
    line.printPlaces = places.join(QLatin1Char(','));
    line.orderProductCategoryName = product.categoryName;
    line.orderProductCategoryId = product.categoryId;
    if (product.unit) {
        line.unitId = product.unit->unitId;
        line.unitName = product.unit->unitname;
        line.unitType = product.unit->unitType;
    }
    line.status = -1;
    line.type = 1;
    line.productType = 1;
    line.orderProductStatus = 0;
    line.primaryUnitConvert = 1;
    line.batchNo = QString(QLatin1String(""));
    line.batchExpireDate = QString(QLatin1String(""));
    line.tableName = QString(QLatin1String(""));
    return line;
}
