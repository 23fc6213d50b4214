#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "common/enums/enum_table.h"
#include "common/json.h"
#include "data/entities/shop/external_type_config.h"

struct OrderStatus;
struct ShopOptions;

// The action button an order status offers; the ids are stored in "external_button_setting".
enum class ActionType { none, approve, delivery, complete, payment, cancel };
template <>
struct EnumTable<ActionType> {
    static constexpr std::string_view typeName = "ActionType";
    using T = ActionType;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::none, "none", 0},       EnumIdRow<T>{T::approve, "approve", 1},
        EnumIdRow<T>{T::delivery, "delivery", 2}, EnumIdRow<T>{T::complete, "complete", 3},
        EnumIdRow<T>{T::payment, "payment", 4}, EnumIdRow<T>{T::cancel, "cancel", 5},
    };
};

// One order status with the action it offers and what it prints.
struct ActionOrPrint {
    std::int64_t statusId = 0;
    ExternalPrintType printType = ExternalPrintType::none;
    ActionType actionType = ActionType::none;
    bool operator==(const ActionOrPrint&) const = default;
};

// An ordering source with a print rule of its own, keyed by its online-app id.
enum class PrintSettingGroup { userSystem, grabFood, zaloOSC, utop, userSystemTable, userSystemAtShop };

namespace ExternalOrderRules {

inline constexpr const char* kApprovePrint = "approve_print_external";
inline constexpr const char* kDeliveryPrint = "delivery_print_external";

const char* groupKey(PrintSettingGroup group);
// Partner platforms print only on confirmation.
bool isPrintExternalType(PrintSettingGroup group);
inline constexpr std::array kPrintGroups = {
    PrintSettingGroup::userSystem, PrintSettingGroup::grabFood,        PrintSettingGroup::zaloOSC,
    PrintSettingGroup::utop,       PrintSettingGroup::userSystemTable, PrintSettingGroup::userSystemAtShop,
};

ActionType actionFromId(std::optional<std::int64_t> id, ActionType fallback = ActionType::none);
QString channelName(ExternalType type);

// The order types a channel tab lists.
QList<std::int64_t> typeIdsForExternalType(std::optional<ExternalType> type);

// One configuration per channel but `all`, in the order dineIn, atCounter, pickup, delivery,
// qrTable; online channels without chosen statuses get pending, the new-order status and
// delivering.
QList<ExternalTypeConfig> getChannelConfig(const ShopOptions& options,
                                           std::optional<std::int64_t> newOrderStatusId);

// The action of each status: pending and waiting pick-up first, then the shop's new-order,
// starting-service and completing statuses by their order, delivering before the last of them.
QList<ActionOrPrint> getActionsWithStatus(const ShopOptions& options,
                                          const QList<OrderStatus>& shopStatuses);

// What pending, waiting pick-up and the new-order status print.
QList<ActionOrPrint> getPrintConfigByStatus(const ShopOptions& options,
                                            std::optional<std::int64_t> newOrderStatusId);

using PrintRules = std::map<std::string, ExternalPrintType>;
std::map<PrintSettingGroup, PrintRules> parsePrintSetting(const Json& value);

// 0 (silent), 3 (three times) or -1 (until handled).
std::int64_t notificationLoopingCount(std::optional<std::int64_t> stored);

}  // namespace ExternalOrderRules
