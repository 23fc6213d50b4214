#include "data/entities/order/order_local_ids.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace OrderLocalIds {

QString randomId(std::int64_t shopId) {
    constexpr int kLength = 30;
    constexpr int kMinRandomDigits = 12;
    QString id = QString::number(QDateTime::currentMSecsSinceEpoch()) + QString::number(shopId);
    const int randomDigits = std::max(kMinRandomDigits, kLength - int(id.size()));
    QRandomGenerator* random = QRandomGenerator::system();
    id.reserve(id.size() + randomDigits);
    for (int i = 0; i < randomDigits; ++i) {
        id.append(QLatin1Char(char('0' + random->bounded(10))));
    }
    return id;
}

}  // namespace OrderLocalIds
