#include "gift_exchange/gift_exchange_history.h"

#include "resources/s.h"

QList<std::int64_t> GiftExchangeHistory::sourceTypes(GiftExchangeHistoryType type) {
    switch (type) {
        case GiftExchangeHistoryType::all: return {};
        case GiftExchangeHistoryType::minus: return {1, 2, 3, 4, 5};
        case GiftExchangeHistoryType::plus: return {6, 7, 8, 9, 10};
    }
    return {};
}

QString GiftExchangeHistory::label(GiftExchangeHistoryType type) {
    const S s = S::current();
    switch (type) {
        case GiftExchangeHistoryType::all: return s.all();
        case GiftExchangeHistoryType::minus: return s.plusPoint();
        case GiftExchangeHistoryType::plus: return s.minusPoint();
    }
    return {};
}

Json GiftExchangeHistory::filter(std::int64_t customerId, const QDate& start, const QDate& end,
                                 GiftExchangeHistoryType type, int page) {
    Json map = Json::object();
    map["limit"] = kPageSize;
    map["page"] = page;
    map["customer_id"] = QString::number(customerId).toStdString();
    map["start_date"] = start.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    map["end_date"] = end.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    if (type != GiftExchangeHistoryType::all) {
        Json list = Json::array();
        for (std::int64_t t : sourceTypes(type)) list.push_back(t);
        map["source_type"] = list.dump();
    }
    return map;
}
