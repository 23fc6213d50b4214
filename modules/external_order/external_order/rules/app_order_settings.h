#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "common/enums/enum_table.h"
#include "common/json.h"
#include "data/entities/shop/external_type_config.h"

struct Order;

// A preset of the automation settings page; it gives the flow used when none is stored.
enum class OrderAutomationMode { custom, fullAuto, autoReceive, smartAssist, manualControl };
template <>
struct EnumTable<OrderAutomationMode> {
    static constexpr std::string_view typeName = "OrderAutomationMode";
    using T = OrderAutomationMode;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::custom, "custom", 0},
        EnumIdRow<T>{T::fullAuto, "fullAuto", 1},
        EnumIdRow<T>{T::autoReceive, "autoReceive", 2},
        EnumIdRow<T>{T::smartAssist, "smartAssist", 3},
        EnumIdRow<T>{T::manualControl, "manualControl", 4},
    };
};

enum class ConfirmationFlow { manual, autoAll, autoPaid };
template <>
struct EnumTable<ConfirmationFlow> {
    static constexpr std::string_view typeName = "ConfirmationFlow";
    using T = ConfirmationFlow;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::manual, "manual", 0},
        EnumIdRow<T>{T::autoAll, "autoAll", 1},
        EnumIdRow<T>{T::autoPaid, "autoPaid", 2},
    };
};

// Declared in the settings page's order; the ids are stored and do not follow it.
enum class CompletionFlow {
    manual,
    autoAfterPrintKitchen,
    autoAfterPrepared,
    autoAfterConfirm,
    reminderAfterPrintKitchen,
    reminderAfterPrepared,
};
template <>
struct EnumTable<CompletionFlow> {
    static constexpr std::string_view typeName = "CompletionFlow";
    using T = CompletionFlow;
    static constexpr std::array rows = {
        EnumIdRow<T>{T::manual, "manual", 0},
        EnumIdRow<T>{T::autoAfterPrintKitchen, "autoAfterPrintKitchen", 1},
        EnumIdRow<T>{T::autoAfterPrepared, "autoAfterPrepared", 2},
        EnumIdRow<T>{T::autoAfterConfirm, "autoAfterConfirm", 5},
        EnumIdRow<T>{T::reminderAfterPrintKitchen, "reminderAfterPrintKitchen", 3},
        EnumIdRow<T>{T::reminderAfterPrepared, "reminderAfterPrepared", 4},
    };
};

namespace AutomationEnums {
// An id that matches no value (or none) gives the fixed fallback of each enum.
OrderAutomationMode modeFromId(std::optional<std::int64_t> id, OrderAutomationMode fallback);
ConfirmationFlow confirmationFromId(std::optional<std::int64_t> id);
ExternalPrintType printFromId(std::optional<std::int64_t> id);
CompletionFlow completionFromId(std::optional<std::int64_t> id);

QString title(OrderAutomationMode mode);
QString description(OrderAutomationMode mode);
QString label(ConfirmationFlow flow);
QString label(CompletionFlow flow);
QString name(ExternalPrintType type);
}  // namespace AutomationEnums

// What happens to one kind of online order: confirmation, printing on confirmation, completion.
struct OrderFlowConfig {
    ConfirmationFlow confirmationFlow = ConfirmationFlow::autoAll;
    ExternalPrintType printOnConfirm = ExternalPrintType::none;
    CompletionFlow completionFlow = CompletionFlow::manual;

    static OrderFlowConfig preset(OrderAutomationMode mode);
    static OrderFlowConfig fromJson(const Json& map);
    Json toJson() const;
    OrderFlowConfig copyWith(std::optional<ConfirmationFlow> confirmation,
                             std::optional<ExternalPrintType> print = std::nullopt,
                             std::optional<CompletionFlow> completion = std::nullopt) const;

    auto props() const { return std::tie(confirmationFlow, printOnConfirm, completionFlow); }
    bool operator==(const OrderFlowConfig& o) const { return props() == o.props(); }
};

struct OrderTypeAutomationConfig {
    OrderAutomationMode mode = OrderAutomationMode::custom;
    OrderFlowConfig config;

    static OrderTypeAutomationConfig fromJson(const Json& map, OrderAutomationMode fallback);
    Json toJson() const;
    bool operator==(const OrderTypeAutomationConfig& o) const {
        return mode == o.mode && config == o.config;
    }
};

// The whole shop option "order_status_automation".
struct AppOrderSettings {
    OrderTypeAutomationConfig pickup;
    OrderTypeAutomationConfig delivery;
    OrderTypeAutomationConfig qrOrder;

    static AppOrderSettings defaults();
    // Accepts an object or its JSON text; never throws; absent parts fall back to the defaults.
    static AppOrderSettings fromJson(const Json& map);
    Json toJson() const;
    QString toJsonText() const;

    // The flow that the automation applies to an order, read from the option's text. None for an
    // order from no online app, for a text that is not a non-empty object (the defaults are not
    // used then) and for an order of no automated kind.
    static std::optional<OrderFlowConfig> flowForOrder(const Order& order, const QString& option);
};
