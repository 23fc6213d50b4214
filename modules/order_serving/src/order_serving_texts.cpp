#include "order_serving/order_serving_texts.h"

#include <QStringList>

#include "common/enums/enum_table.h"
#include "common/enums/order_enums.h"
#include "common/utils/date_time_utils.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/table/table.h"
#include "resources/s.h"

namespace {

QString servingJoined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) kept << part;
    }
    return kept.join(QStringLiteral(" - "));
}

QString servingTableText(const Order& order) {
    const std::int64_t source = order.sourceType.value_or(0);
    if (source == 8 || source == 10) {
        std::vector<Table> tables;
        if (const auto selected = OrderBillInfoExt::parseSelectedTables(order)) {
            for (const Json& map : *selected) tables.push_back(Table::fromJson(map));
        }
        return OrderServingTexts::groupedTables(tables);
    }
    return servingJoined({order.areaName.value_or(QString()), order.tableName.value_or(QString())});
}

}  // namespace

QString OrderServingTexts::orderTime(const std::optional<QString>& orderDate) {
    const auto date = DateTimeUtils::tryParse(orderDate);
    return date ? DateTimeUtils::toStringWithFormat(*date, QStringLiteral("HH:mm")) : QString();
}

QString OrderServingTexts::timeSince(const std::optional<QString>& orderDate,
                                     const std::optional<QDateTime>& now) {
    const auto date = DateTimeUtils::tryParse(orderDate);
    if (!date) return QString();
    return DateTimeUtils::describeDurationFromNow(*date, true, false, now);
}

QString OrderServingTexts::origin(const Order& order) {
    const S s = S::current();
    const auto origin = order.type ? enumFromId<OrderOrigin>(*order.type) : std::nullopt;
    if (!origin) return QString();
    switch (*origin) {
        case OrderOrigin::partnerDelivery: return s.takeAway();
        case OrderOrigin::shopDelivery: return s.delivery();
        case OrderOrigin::atTable:
            return servingJoined(
                {order.areaName.value_or(QString()), order.tableName.value_or(QString())});
        case OrderOrigin::atShop:
            return servingJoined({s.atCounter(), order.tableName.value_or(QString())});
        case OrderOrigin::booking: {
            const QString tables = servingTableText(order);
            return tables.isEmpty() ? s.reservation() : s.reservation() + QStringLiteral(" - ") + tables;
        }
    }
    return QString();
}

QString OrderServingTexts::groupedTables(const std::vector<Table>& tables) {
    struct Group {
        std::optional<std::int64_t> areaId;
        QString areaName;
        QStringList names;
    };
    std::vector<Group> groups;
    for (const Table& table : tables) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&table](const Group& g) { return g.areaId == table.areaId; });
        if (group == groups.end()) {
            groups.push_back({table.areaId, table.areaName.value_or(QString()), {}});
            group = std::prev(groups.end());
        }
        const QString name = table.name.value_or(QString());
        if (!name.isEmpty()) group->names << name;
    }
    QStringList parts;
    for (const Group& g : groups) {
        const QString names = g.names.join(QStringLiteral(", "));
        parts << (g.areaName.isEmpty() ? names : g.areaName + QStringLiteral(" - ") + names);
    }
    return parts.join(QStringLiteral(", "));
}
