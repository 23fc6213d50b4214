#include "external_order/external_order_settings_saver.h"

#include <QCoro/QCoroTask>

#include "data/entities/shop/shop_options.h"
#include "external_order/rules/external_order_rules.h"

ExternalOrderSettingsSaver::ExternalOrderSettingsSaver(Environment environment)
    : env_(std::move(environment)) {}

Json ExternalOrderSettingsSaver::channelChanges(const ShopOptions& fresh,
                                                const ExternalOrderSettingsEdits& edits,
                                                std::optional<std::int64_t> newOrderStatusId) {
    Json changes = Json::object();
    if (!edits.statusSelected.empty()) {
        Json list = Json::array();
        for (ExternalTypeConfig config :
             ExternalOrderRules::getChannelConfig(fresh, newOrderStatusId)) {
            const auto edit = edits.statusSelected.find(config.externalType);
            if (edit != edits.statusSelected.end()) config.statusSelected = edit->second;
            list.push_back(config.toJson());
        }
        changes["external_type_config"] = list.dump();
    }
    if (edits.timeRefreshExternalOrder) {
        changes["timeRefreshExternalOrder"] = *edits.timeRefreshExternalOrder;
    }
    if (edits.notificationLoopingCount) {
        changes["notificationLoopingCount"] =
            ExternalOrderRules::notificationLoopingCount(edits.notificationLoopingCount);
    }
    return changes;
}

QCoro::Task<SettingsSaveOutcome> ExternalOrderSettingsSaver::saveChannelSettings(
    ExternalOrderSettingsEdits edits) {
    if (!env_.maySetUpSales || !env_.maySetUpSales()) co_return SettingsSaveOutcome::noPermission;
    if (edits.isEmpty()) co_return SettingsSaveOutcome::nothingToSave;
    const ShopOptions fresh = co_await env_.fetchServerOptions();
    const std::optional<std::int64_t> newStatus =
        env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
    Json changes = channelChanges(fresh, edits, newStatus);
    co_await env_.updateShopOptions(std::move(changes));
    co_return SettingsSaveOutcome::saved;
}

QCoro::Task<SettingsSaveOutcome> ExternalOrderSettingsSaver::saveAutomation(
    AppOrderSettings settings) {
    if (!env_.maySetUpSales || !env_.maySetUpSales()) co_return SettingsSaveOutcome::noPermission;
    Json changes = Json::object();
    changes["order_status_automation"] = settings.toJsonText().toStdString();
    co_await env_.updateShopOptions(std::move(changes));
    co_return SettingsSaveOutcome::saved;
}
