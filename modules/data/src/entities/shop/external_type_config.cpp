#include "data/entities/shop/external_type_config.h"

#include "common/utils/parse_utils.h"

namespace {
const Json& externalTypeValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}
ExternalPrintType externalPrintOf(const Json& map, const char* key) {
    return enumFromId<ExternalPrintType>(ParseUtils::getInt(externalTypeValue(map, key)).value_or(0))
        .value_or(ExternalPrintType::none);
}
}  // namespace

ExternalType ExternalTypeConfig::typeFromKey(const QString& key) {
    if (key == QLatin1String("take_away")) return ExternalType::qrTable;
    return enumFromKey<ExternalType>(key).value_or(ExternalType::pickup);
}

ExternalTypeConfig ExternalTypeConfig::fromJson(const Json& map) {
    ExternalTypeConfig config;
    config.externalType =
        typeFromKey(ParseUtils::getString(externalTypeValue(map, "external_type")).value_or(QString()));
    config.printWhenConfirm = externalPrintOf(map, "print_when_confirm");
    config.printWhenDelivery = externalPrintOf(map, "print_when_delivery");
    config.printWhenPayment = externalPrintOf(map, "print_when_payment");
    config.isEnable = ParseUtils::getBool(externalTypeValue(map, "is_enable")).value_or(true);
    config.statusSelected = ParseUtils::getPrimitiveList<std::int64_t>(
                                externalTypeValue(map, "status_selected"))
                                .value_or(QList<std::int64_t>{});
    return config;
}

Json ExternalTypeConfig::toJson() const {
    Json statuses = Json::array();
    for (std::int64_t status : statusSelected) statuses.push_back(status);
    Json out = Json::object();
    out["external_type"] = enumRow(externalType).key;
    out["print_when_confirm"] = enumId(printWhenConfirm);
    out["print_when_delivery"] = enumId(printWhenDelivery);
    out["print_when_payment"] = enumId(printWhenPayment);
    out["is_enable"] = isEnable;
    out["status_selected"] = std::move(statuses);
    return out;
}

ExternalTypeConfig ExternalTypeConfig::copyWith(std::optional<bool> enable,
                                                std::optional<QList<std::int64_t>> statuses) const {
    ExternalTypeConfig copy = *this;
    if (enable) copy.isEnable = *enable;
    if (statuses) copy.statusSelected = std::move(*statuses);
    return copy;
}

const QList<ExternalTypeConfig>& ExternalTypeConfig::defaultValue() {
    static const QList<ExternalTypeConfig> defaults = [] {
        QList<ExternalTypeConfig> list;
        const std::pair<ExternalType, bool> channels[] = {
            {ExternalType::dineIn, false}, {ExternalType::atCounter, false},
            {ExternalType::pickup, true},  {ExternalType::delivery, true},
            {ExternalType::qrTable, true}};
        for (const auto& [type, on] : channels) {
            ExternalTypeConfig config;
            config.externalType = type;
            config.isEnable = on;
            list.push_back(config);
        }
        return list;
    }();
    return defaults;
}
