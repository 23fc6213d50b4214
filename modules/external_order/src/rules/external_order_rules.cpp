#include "external_order/rules/external_order_rules.h"

#include <algorithm>

#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_options.h"

namespace {

// A JSON-text option as an object: {} when it is unreadable.
Json rulesObjectOf(const QString& text) {
    return ParseUtils::getMap(Json(text.toStdString())).value_or(Json::object());
}

std::optional<std::int64_t> rulesIdAt(const Json& map, const std::string& key) {
    if (!map.is_object() || !map.contains(key)) return std::nullopt;
    return ParseUtils::getInt(map.at(key));
}

// Earlier stored codes: 1 bill, 2 kitchen (the reverse of the ids), then as the ids.
ExternalPrintType rulesLegacyPrint(std::optional<std::int64_t> code) {
    switch (code.value_or(0)) {
        case 1: return ExternalPrintType::printBill;
        case 2: return ExternalPrintType::printKitchen;
        case 3: return ExternalPrintType::printKitchenBill;
        case 4: return ExternalPrintType::printDelivery;
        case 5: return ExternalPrintType::printKitchenDelivery;
        default: return ExternalPrintType::none;
    }
}

bool rulesFlagOn(const std::optional<std::int64_t>& flag) { return flag.value_or(0) == 1; }

}  // namespace

namespace ExternalOrderRules {

const char* groupKey(PrintSettingGroup group) {
    switch (group) {
        case PrintSettingGroup::userSystem: return "2";
        case PrintSettingGroup::grabFood: return "3";
        case PrintSettingGroup::zaloOSC: return "18";
        case PrintSettingGroup::utop: return "4";
        case PrintSettingGroup::userSystemTable: return "21";
        case PrintSettingGroup::userSystemAtShop: return "22";
    }
    return "";
}

bool isPrintExternalType(PrintSettingGroup group) {
    return group == PrintSettingGroup::grabFood || group == PrintSettingGroup::zaloOSC ||
           group == PrintSettingGroup::utop;
}

ActionType actionFromId(std::optional<std::int64_t> id, ActionType fallback) {
    return enumFromId<ActionType>(id).value_or(fallback);
}

QString channelName(ExternalType type) {
    switch (type) {
        case ExternalType::dineIn: return Texts::text(TextRef{"atTable", "Tại bàn"});
        case ExternalType::atCounter: return Texts::text(TextRef{"atCounter", "Tại quầy"});
        case ExternalType::all: return Texts::text(TextRef{"all", "Tất cả"});
        case ExternalType::pickup: return Texts::text(TextRef{"pickup1", "Đến lấy"});
        case ExternalType::delivery: return Texts::text(TextRef{"delivery", "Giao hàng"});
        case ExternalType::qrTable: return Texts::text(TextRef{"tableQr", "QR bàn"});
    }
    return {};
}

QList<std::int64_t> typeIdsForExternalType(std::optional<ExternalType> type) {
    if (type == ExternalType::delivery) return {4, 5};
    if (type == ExternalType::qrTable) return {3, 1};
    if (type == ExternalType::pickup) return {2};
    return {1, 2, 3, 4, 5};
}

QList<ExternalTypeConfig> getChannelConfig(const ShopOptions& options,
                                           std::optional<std::int64_t> newOrderStatusId) {
    QList<ExternalTypeConfig> out;
    for (const ExternalTypeConfig& config : ExternalTypeConfig::defaultValue()) {
        if (config.externalType != ExternalType::all) out.push_back(config);
    }
    const QList<Json> stored =
        ParseUtils::getListMap(Json(options.externalTypeConfig.toStdString()))
            .value_or(QList<Json>{});
    QList<ExternalTypeConfig> read;
    for (const Json& map : stored) read.push_back(ExternalTypeConfig::fromJson(map));
    for (ExternalTypeConfig& entry : out) {
        const auto first = std::find_if(read.begin(), read.end(), [&](const auto& c) {
            return c.externalType == entry.externalType;
        });
        if (first != read.end()) entry = *first;
    }
    QList<std::int64_t> selection{0};
    if (newOrderStatusId) selection.push_back(*newOrderStatusId);
    selection.push_back(6);
    for (ExternalTypeConfig& entry : out) {
        const bool online = entry.externalType == ExternalType::pickup ||
                            entry.externalType == ExternalType::delivery ||
                            entry.externalType == ExternalType::qrTable;
        if (online && entry.statusSelected.isEmpty()) entry.statusSelected = selection;
    }
    return out;
}

QList<ActionOrPrint> getActionsWithStatus(const ShopOptions& options,
                                          const QList<OrderStatus>& shopStatuses) {
    QList<OrderStatus> sorted = shopStatuses;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.numericalOrder.value_or(0) < b.numericalOrder.value_or(0);
    });
    const Json stored = rulesObjectOf(options.externalButtonSetting);
    auto stored_action = [&](std::int64_t status, ActionType fallback) {
        return actionFromId(rulesIdAt(stored, std::to_string(status)), fallback);
    };
    QList<ActionOrPrint> out{{0, ExternalPrintType::none, stored_action(0, ActionType::none)},
                             {1, ExternalPrintType::none, stored_action(1, ActionType::none)}};
    std::optional<qsizetype> lastAppended;
    for (const OrderStatus& status : sorted) {
        if (!status.statusId) continue;
        ActionType fallback;
        if (rulesFlagOn(status.defaultCompleteFlg)) {
            fallback = ActionType::none;
        } else if (rulesFlagOn(status.newOrderDefaultFlg) ||
                   rulesFlagOn(status.startingServiceFlg)) {
            fallback = ActionType::delivery;
        } else {
            continue;
        }
        lastAppended = out.size();
        out.push_back({*status.statusId, ExternalPrintType::none,
                       stored_action(*status.statusId, fallback)});
    }
    out.insert(lastAppended.value_or(1),
               ActionOrPrint{6, ExternalPrintType::none, stored_action(6, ActionType::approve)});
    return out;
}

QList<ActionOrPrint> getPrintConfigByStatus(const ShopOptions& options,
                                            std::optional<std::int64_t> newOrderStatusId) {
    const Json stored = rulesObjectOf(options.externalPrintSettingByStatus);
    const bool newFormat = stored.contains("new_format") &&
                           ParseUtils::getBool(stored.at("new_format")).value_or(false);
    auto printOf = [&](std::int64_t status) {
        const auto code = rulesIdAt(stored, std::to_string(status));
        return newFormat ? enumFromId<ExternalPrintType>(code).value_or(ExternalPrintType::none)
                         : rulesLegacyPrint(code);
    };
    QList<ActionOrPrint> out{{0, printOf(0), ActionType::none}, {1, printOf(1), ActionType::none}};
    if (newOrderStatusId) out.push_back({*newOrderStatusId, printOf(*newOrderStatusId), ActionType::none});
    return out;
}

std::map<PrintSettingGroup, PrintRules> parsePrintSetting(const Json& value) {
    const std::optional<Json> stored = ParseUtils::getMap(value);
    std::map<PrintSettingGroup, PrintRules> out;
    for (PrintSettingGroup group : kPrintGroups) {
        // A group entry that is no object counts as absent: the group keeps its default.
        const std::optional<Json> entry =
            stored && stored->contains(groupKey(group)) ? ParseUtils::getMap(stored->at(groupKey(group)))
                                                        : std::nullopt;
        auto rule = [&](const char* key) {
            return entry ? enumFromId<ExternalPrintType>(rulesIdAt(*entry, key))
                               .value_or(ExternalPrintType::none)
                         : ExternalPrintType::none;
        };
        PrintRules rules{{kApprovePrint, rule(kApprovePrint)}};
        if (!isPrintExternalType(group)) rules[kDeliveryPrint] = rule(kDeliveryPrint);
        out[group] = std::move(rules);
    }
    return out;
}

std::int64_t notificationLoopingCount(std::optional<std::int64_t> stored) {
    if (!stored || *stored == -1) return -1;
    return *stored == 0 ? 0 : 3;
}

}  // namespace ExternalOrderRules
