#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "common/json.h"
#include "data/entities/shop/shop_options.h"

namespace QCoro {
template <typename T>
class Task;
}

// What a screen that edits a shop setting (the preset lists, the note suggestions) reaches
// outside itself. `standard()` binds the application's settings service, toasts and log; tests
// fill it by hand.
struct ShopSettingEditor {
    // The server's settings record of a shop (a branch may be another than the signed-in one).
    std::function<QCoro::Task<ShopOptions>(std::int64_t shopId)> fetchShopOptions;
    // Posts the changes, then downloads the signed-in shop's settings again.
    std::function<QCoro::Task<void>(Json changes)> updateShopOptions;
    // Edits the local copy of the signed-in shop's settings.
    std::function<void(const std::function<ShopOptions(const ShopOptions&)>&)> saveShopOptions;
    // The signed-in shop, whose settings the local copy holds.
    std::function<std::optional<std::int64_t>()> currentShopId;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void(const QString&)> showToastError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(std::exception_ptr)> logError;

    static ShopSettingEditor standard();
};
