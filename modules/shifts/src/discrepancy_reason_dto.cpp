#include "shifts/discrepancy_reason_dto.h"

#include "common/utils/number_format_utils.h"

#include <QStringList>

namespace {

QString reasonText(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

bool reasonFlag(const Json& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    // The settings page of older versions wrote 0 and 1.
    if (it->is_number_integer()) return it->get<std::int64_t>() == 1;
    return false;
}

}  // namespace

DiscrepancyReasonDto DiscrepancyReasonDto::fromJson(const Json& map) {
    DiscrepancyReasonDto reason;
    if (!map.is_object()) return reason;
    reason.localId = reasonText(map, "local_id");
    reason.name = reasonText(map, "name");
    reason.isSelected = reasonFlag(map, "is_selected");
    reason.haveQuantity = reasonFlag(map, "have_quantity");
    return reason;
}

Json DiscrepancyReasonDto::toJson() const {
    Json map = Json::object();
    map["local_id"] = localId.toStdString();
    map["name"] = name.toStdString();
    map["is_selected"] = isSelected;
    map["have_quantity"] = haveQuantity;
    return map;
}

DiscrepancyReasonDto DiscrepancyReasonDto::copyWith(bool selected) const {
    DiscrepancyReasonDto copy = *this;
    copy.isSelected = selected;
    return copy;
}

QList<DiscrepancyReasonDto> DiscrepancyReasonDto::listFromText(const QString& text) {
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return {};
    QList<DiscrepancyReasonDto> list;
    for (const Json& item : parsed) {
        if (item.is_object()) list.push_back(fromJson(item));
    }
    return list;
}

QList<DiscrepancyReasonDto> DiscrepancyReasonDto::listFromMaps(const QList<Json>& maps) {
    QList<DiscrepancyReasonDto> list;
    for (const Json& item : maps) {
        if (item.is_object()) list.push_back(fromJson(item));
    }
    return list;
}

std::optional<QString> DiscrepancyReasonDto::composeNote(
    const QList<DiscrepancyReasonDto>& reasons, const QHash<QString, QString>& quantities) {
    QStringList lines;
    for (const DiscrepancyReasonDto& reason : reasons) {
        if (!reason.isSelected) continue;
        QString line = reason.name;
        if (reason.haveQuantity) {
            const auto quantity = NumberFormatUtils::parseDouble(quantities.value(reason.localId));
            if (quantity) {
                line += QLatin1Char(' ') +
                        NumberFormatUtils::format(*quantity, {.isCurrency = false,
                                                              .isReduce = false,
                                                              .showUnit = false});
            }
        }
        lines.push_back(line);
    }
    if (lines.isEmpty()) return std::nullopt;
    return lines.join(QLatin1Char('\n'));
}
