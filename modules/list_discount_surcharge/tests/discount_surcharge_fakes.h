#pragma once

// A shop settings server in memory for the preset screens: what it holds per shop, the local
// copy of the signed-in shop, and a switch that makes the next send fail.

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "list_discount_surcharge/discount_surcharge_presets.h"
#include "resources/app_locale.h"
#include "resources/s.h"

inline constexpr std::int64_t kPresetShopId = 77;

struct PresetServer {
    std::map<std::int64_t, ShopOptions> server;
    ShopOptions local;
    std::int64_t signedInShop = kPresetShopId;
    bool failSend = false;
    std::vector<Json> sent;
    std::vector<QString> toasts;
    int errorsLogged = 0;
    int nextId = 0;
    QList<Asset> assets;

    DiscountSurchargeEnvironment environment() {
        DiscountSurchargeEnvironment env;
        env.fetchShopOptions = [this](std::int64_t shopId) -> QCoro::Task<ShopOptions> {
            co_return ShopOptions(server[shopId]);  // a copy: co_return moves from what it names
        };
        env.updateShopOptions = [this](Json changes) -> QCoro::Task<void> {
            if (failSend) throw std::runtime_error("no route to host");
            sent.push_back(changes);
            ShopOptions& options = server[changes["shop_id"].get<std::int64_t>()];
            if (changes.contains("list_discount"))
                options.listDiscount = QString::fromStdString(changes["list_discount"].get<std::string>());
            if (changes.contains("list_surcharge"))
                options.listSurcharge = QString::fromStdString(changes["list_surcharge"].get<std::string>());
            co_return;
        };
        env.saveShopOptions = [this](const std::function<ShopOptions(const ShopOptions&)>& edit) {
            local = edit(local);
        };
        env.currentShopId = [this] { return std::optional<std::int64_t>(signedInShop); };
        env.fetchAssets = [this](std::int64_t) -> QCoro::Task<QList<Asset>> { co_return QList<Asset>(assets); };
        env.newLocalId = [this] { return QStringLiteral("P%1").arg(++nextId); };
        env.showToastSuccess = [this](const QString& text) { toasts.push_back(text); };
        env.showToastError = [this](const QString& text) { toasts.push_back(text); };
        env.logError = [this](std::exception_ptr) { ++errorsLogged; };
        return env;
    }
};

inline void presetDrain() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class PresetTest : public ::testing::Test {
protected:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
    PresetServer shop;
};
