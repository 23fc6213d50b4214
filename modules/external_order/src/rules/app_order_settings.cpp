#include "external_order/rules/app_order_settings.h"

#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"

namespace {

std::optional<std::int64_t> automationIdAt(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return std::nullopt;
    return ParseUtils::getInt(map.at(key));
}

std::optional<Json> automationMapAt(const Json& map, const char* key) {
    if (!map.is_object() || !map.contains(key)) return std::nullopt;
    return ParseUtils::getMap(map.at(key));
}

QString automationText(const char* key, const char* vi) { return Texts::text(TextRef{key, vi}); }

}  // namespace

namespace AutomationEnums {

OrderAutomationMode modeFromId(std::optional<std::int64_t> id, OrderAutomationMode fallback) {
    return enumFromId<OrderAutomationMode>(id).value_or(fallback);
}
ConfirmationFlow confirmationFromId(std::optional<std::int64_t> id) {
    return enumFromId<ConfirmationFlow>(id).value_or(ConfirmationFlow::autoAll);
}
ExternalPrintType printFromId(std::optional<std::int64_t> id) {
    return enumFromId<ExternalPrintType>(id).value_or(ExternalPrintType::none);
}
CompletionFlow completionFromId(std::optional<std::int64_t> id) {
    return enumFromId<CompletionFlow>(id).value_or(CompletionFlow::manual);
}

QString title(OrderAutomationMode mode) {
    switch (mode) {
        case OrderAutomationMode::custom:
            return automationText("orderAutomationModeCustomTitle", "Tùy chỉnh nâng cao");
        case OrderAutomationMode::fullAuto:
            return automationText("orderAutomationModeFullAutoTitle", "Tự động hoàn toàn");
        case OrderAutomationMode::autoReceive:
            return automationText("orderAutomationModeAutoReceiveTitle", "Chủ động hoàn thành đơn");
        case OrderAutomationMode::smartAssist:
            return automationText("orderAutomationModeSmartAssistTitle", "Báo bếp thủ công");
        case OrderAutomationMode::manualControl:
            return automationText("orderAutomationModeManualControlTitle", "Thủ công");
    }
    return {};
}

QString description(OrderAutomationMode mode) {
    switch (mode) {
        case OrderAutomationMode::custom:
            return automationText(
                "orderAutomationModeCustomDescription",
                "Tuỳ chỉnh tự động hoặc chủ động theo trạng thái hoạt động đơn hàng : xác nhận "
                "đơn, in tem/bếp, đã làm xong, hoàn thành");
        case OrderAutomationMode::fullAuto:
            return automationText(
                "orderAutomationModeFullAutoDescription",
                "Khi có đơn hàng mới, hệ thống tự động xác nhận đơn, in phiếu tem/bếp và hoàn "
                "thành đơn hàng.");
        case OrderAutomationMode::autoReceive:
            return automationText(
                "orderAutomationModeAutoReceiveDescription",
                "Khi có đơn hàng mới, hệ thống tự động xác nhận đơn, in phiếu tem/bếp. Nhân viên "
                "chủ động cập nhật trạng thái đơn: Đã chuẩn bị, Hoàn thành.");
        case OrderAutomationMode::smartAssist:
            return automationText(
                "orderAutomationModeSmartAssistDescription",
                "Khi có đơn hàng mới, hệ thống tự động xác nhận đơn. Nhân viên chủ động in phiếu "
                "tem/bếp. Sau khi in phiếu hệ thống sẽ tự động hoàn thành đơn.");
        case OrderAutomationMode::manualControl:
            return automationText(
                "orderAutomationModeManualControlDescription",
                "Khi có đơn hàng mới, hệ thống tự động xác nhận đơn. Nhân viên chủ động in phiếu "
                "tem/bếp. Đơn hàng sẽ tự động hoàn thành khi đơn vị hoàn tất giao hàng hoặc nhân "
                "viên chủ động nhấn hoàn thành đơn.");
    }
    return {};
}

QString label(ConfirmationFlow flow) {
    switch (flow) {
        case ConfirmationFlow::manual:
            return automationText("orderAutomationConfirmationManual", "Xác nhận thủ công");
        case ConfirmationFlow::autoAll:
            return automationText("orderAutomationConfirmationAutoAll",
                                  "Tự động xác nhận toàn bộ đơn");
        case ConfirmationFlow::autoPaid:
            return automationText("orderAutomationConfirmationAutoPaid",
                                  "Tự động xác nhận đơn đã thanh toán");
    }
    return {};
}

QString label(CompletionFlow flow) {
    switch (flow) {
        case CompletionFlow::manual:
            return automationText("orderAutomationCompletionManual", "Xác nhận thủ công");
        case CompletionFlow::autoAfterPrintKitchen:
            return automationText("orderAutomationCompletionAutoAfterPrintKitchen",
                                  "Tự động hoàn thành khi báo bếp");
        case CompletionFlow::autoAfterPrepared:
            return automationText("orderAutomationCompletionAutoAfterPrepared",
                                  "Tự động hoàn thành khi chọn \"Đã làm xong\"");
        case CompletionFlow::autoAfterConfirm:
            return automationText("orderAutomationCompletionAutoAfterConfirm",
                                  "Tự động hoàn thành khi xác nhận");
        case CompletionFlow::reminderAfterPrintKitchen:
            return automationText("orderAutomationCompletionReminderAfterPrintKitchen",
                                  "Nhắc nhở hoàn thành sau khi báo bếp");
        case CompletionFlow::reminderAfterPrepared:
            return automationText("orderAutomationCompletionReminderAfterPrepared",
                                  "Nhắc nhở hoàn thành khi chọn \"Đã làm xong\"");
    }
    return {};
}

QString name(ExternalPrintType type) {
    switch (type) {
        case ExternalPrintType::none: return automationText("dontPrint", "Không in");
        case ExternalPrintType::printKitchen: return automationText("printKitchen", "In bếp");
        case ExternalPrintType::printBill: return automationText("printBill", "In hóa đơn");
        case ExternalPrintType::printKitchenBill:
            return automationText("printBillAndKitchen", "In hóa đơn & in bếp");
        case ExternalPrintType::printDelivery:
            return automationText("printDelivery", "In phiếu giao hàng");
        case ExternalPrintType::printKitchenDelivery:
            return automationText("printDeliveryAndKitchen", "In phiếu giao hàng & in bếp");
    }
    return {};
}

}  // namespace AutomationEnums

OrderFlowConfig OrderFlowConfig::preset(OrderAutomationMode mode) {
    switch (mode) {
        case OrderAutomationMode::fullAuto:
            return {ConfirmationFlow::autoAll, ExternalPrintType::printKitchen,
                    CompletionFlow::autoAfterPrintKitchen};
        case OrderAutomationMode::autoReceive:
            return {ConfirmationFlow::autoAll, ExternalPrintType::printKitchen,
                    CompletionFlow::manual};
        case OrderAutomationMode::smartAssist:
            return {ConfirmationFlow::autoAll, ExternalPrintType::none,
                    CompletionFlow::autoAfterPrintKitchen};
        case OrderAutomationMode::custom:
        case OrderAutomationMode::manualControl:
            break;
    }
    return {ConfirmationFlow::autoAll, ExternalPrintType::none, CompletionFlow::manual};
}

OrderFlowConfig OrderFlowConfig::fromJson(const Json& map) {
    return {AutomationEnums::confirmationFromId(automationIdAt(map, "confirmation_flow")),
            AutomationEnums::printFromId(automationIdAt(map, "print_on_confirm")),
            AutomationEnums::completionFromId(automationIdAt(map, "completion_flow"))};
}

Json OrderFlowConfig::toJson() const {
    Json out = Json::object();
    out["confirmation_flow"] = enumId(confirmationFlow);
    out["print_on_confirm"] = enumId(printOnConfirm);
    out["completion_flow"] = enumId(completionFlow);
    return out;
}

OrderFlowConfig OrderFlowConfig::copyWith(std::optional<ConfirmationFlow> confirmation,
                                          std::optional<ExternalPrintType> print,
                                          std::optional<CompletionFlow> completion) const {
    return {confirmation.value_or(confirmationFlow), print.value_or(printOnConfirm),
            completion.value_or(completionFlow)};
}

OrderTypeAutomationConfig OrderTypeAutomationConfig::fromJson(const Json& map,
                                                              OrderAutomationMode fallback) {
    OrderTypeAutomationConfig out;
    out.mode = AutomationEnums::modeFromId(automationIdAt(map, "mode"), fallback);
    const std::optional<Json> config = automationMapAt(map, "config");
    out.config = config ? OrderFlowConfig::fromJson(*config) : OrderFlowConfig::preset(out.mode);
    return out;
}

Json OrderTypeAutomationConfig::toJson() const {
    Json out = Json::object();
    out["mode"] = enumId(mode);
    out["config"] = config.toJson();
    return out;
}

AppOrderSettings AppOrderSettings::defaults() {
    auto withPreset = [](OrderAutomationMode mode) {
        return OrderTypeAutomationConfig{mode, OrderFlowConfig::preset(mode)};
    };
    return {withPreset(OrderAutomationMode::smartAssist),
            withPreset(OrderAutomationMode::manualControl),
            withPreset(OrderAutomationMode::fullAuto)};
}

AppOrderSettings AppOrderSettings::fromJson(const Json& value) {
    const std::optional<Json> map = ParseUtils::getMap(value);
    if (!map || map->empty()) return defaults();
    auto part = [&](const char* key, OrderAutomationMode fallback) {
        const std::optional<Json> entry = automationMapAt(*map, key);
        if (!entry) return OrderTypeAutomationConfig{fallback, OrderFlowConfig::preset(fallback)};
        return OrderTypeAutomationConfig::fromJson(*entry, fallback);
    };
    return {part("pickup", OrderAutomationMode::smartAssist),
            part("delivery", OrderAutomationMode::manualControl),
            part("qr_order", OrderAutomationMode::fullAuto)};
}

Json AppOrderSettings::toJson() const {
    Json out = Json::object();
    out["pickup"] = pickup.toJson();
    out["delivery"] = delivery.toJson();
    out["qr_order"] = qrOrder.toJson();
    return out;
}

QString AppOrderSettings::toJsonText() const {
    return QString::fromStdString(toJson().dump());
}

std::optional<OrderFlowConfig> AppOrderSettings::flowForOrder(const Order& order,
                                                              const QString& option) {
    if (order.externalAppIdentifyId.value_or(0) == 0) return std::nullopt;
    const std::optional<Json> map = ParseUtils::getMap(Json(option.toStdString()));
    if (!map || map->empty()) return std::nullopt;
    const AppOrderSettings settings = fromJson(*map);
    const std::int64_t type = order.type.value_or(-1);
    if (type == 2) return settings.pickup.config;
    if (type == 1 || type == 3) return settings.qrOrder.config;
    if (OrderInfoExt::isDelivery(order) || type == 4 || type == 5) return settings.delivery.config;
    return std::nullopt;
}
