#include "data/table/server_list.h"

#include "../entities/order/bounded_json.h"
#include "data_log.h"

void serverListSkipped(const char* what, qsizetype position) {
    dataWarn(QStringLiteral("Skipped unreadable %1 at position %2 of the server list")
                 .arg(QString::fromUtf8(what))
                 .arg(position));
}

std::optional<QList<Json>> serverListMaps(const Json& data, const char* what) {
    std::optional<Json> storage;
    const Json* list = BoundedJson::viewIfText(data, storage);
    if (list == nullptr || !list->is_array()) return std::nullopt;
    QList<Json> maps;
    maps.reserve(qsizetype(list->size()));
    qsizetype position = 0;
    for (const Json& item : *list) {
        std::optional<Json> itemStorage;
        const Json* map = BoundedJson::viewIfText(item, itemStorage);
        if (map != nullptr && map->is_object()) {
            maps.push_back(*map);
        } else {
            serverListSkipped(what, position);
        }
        ++position;
    }
    return maps;
}
