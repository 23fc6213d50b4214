#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "common/json.h"
#include "data/entities/shop/external_type_config.h"
#include "external_order/rules/app_order_settings.h"

struct ShopOptions;
namespace QCoro {
template <typename T>
class Task;
}

// What the online-order settings page changed: only these are written.
struct ExternalOrderSettingsEdits {
    std::map<ExternalType, QList<std::int64_t>> statusSelected;  // per changed channel
    std::optional<std::int64_t> timeRefreshExternalOrder;
    std::optional<std::int64_t> notificationLoopingCount;
    bool isEmpty() const {
        return statusSelected.empty() && !timeRefreshExternalOrder && !notificationLoopingCount;
    }
};

enum class SettingsSaveOutcome { saved, nothingToSave, noPermission, failed };

// Saves the online-order settings pages. Another till or the back office may have changed the
// shop's options since a page loaded them, so nothing is written from the page's copy: the
// server's current options are read first and only the values the user changed are applied to
// them and sent. The right to change the shop's sales settings is checked here, not only by the
// pages' buttons, so no other caller can write without it.
class ExternalOrderSettingsSaver {
public:
    struct Environment {
        std::function<bool()> maySetUpSales;
        std::function<QCoro::Task<ShopOptions>()> fetchServerOptions;
        // Sends these keys only, then refreshes the stored options.
        std::function<QCoro::Task<void>(Json changes)> updateShopOptions;
        // The stored new-order status, for the default status selection.
        std::function<std::optional<std::int64_t>()> newOrderStatusId;
    };

    explicit ExternalOrderSettingsSaver(Environment environment);

    // Throws the server's failure to the caller (the page shows it and keeps its edits).
    QCoro::Task<SettingsSaveOutcome> saveChannelSettings(ExternalOrderSettingsEdits edits);
    QCoro::Task<SettingsSaveOutcome> saveAutomation(AppOrderSettings settings);

    // The changes to send for the edits over the server's options.
    static Json channelChanges(const ShopOptions& fresh, const ExternalOrderSettingsEdits& edits,
                               std::optional<std::int64_t> newOrderStatusId);

private:
    Environment env_;
};
