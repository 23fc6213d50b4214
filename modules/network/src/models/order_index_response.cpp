#include "network/models/order_index_response.h"

#include "network/models/model_kit.h"

OrderIndexResponse OrderIndexResponse::fromJson(const Json& json, const QString& name) {
    OrderIndexResponse out;
    if (!json.is_object()) return out;
    const auto id = json.find((name + QStringLiteral("_id")).toStdString());
    if (id != json.end()) out.id = ParseUtils::getInt(*id);
    const auto index = json.find((QStringLiteral("order_index_") + name).toStdString());
    if (index != json.end()) out.orderIndex = ParseUtils::getInt(*index);
    return out;
}

QHash<std::int64_t, std::int64_t> OrderIndexResponse::convertToMapIndex(
    const QList<OrderIndexResponse>& list) {
    QHash<std::int64_t, std::int64_t> out;
    for (const OrderIndexResponse& entry : list) {
        if (entry.id && entry.orderIndex) out.insert(*entry.id, *entry.orderIndex);
    }
    return out;
}
