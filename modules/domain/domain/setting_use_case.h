#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct Menu;
struct SaleChannel;
struct ShopOptions;
struct NumConfig;
class BaseParam;
class SettingRepository;

namespace QCoro {
template <typename T>
class Task;
}

// The one way the program reads, downloads, changes and locally edits the shop settings. Reads
// go to the store every time (nothing is held in memory, so no reader sees a stale record).
// Each successful download also installs the number and money format it carries.
class SettingUseCase {
public:
    using ShopIdSource = std::function<std::optional<int64_t>()>;

    // `userShopId`: the signed-in user's shop, by default the stored current shop.
    explicit SettingUseCase(std::shared_ptr<SettingRepository> repository,
                            ShopIdSource userShopId = {});
    ~SettingUseCase();

    // The stored record, or the default record while none is stored. Never fails for lack of
    // data.
    ShopOptions getShopOptionsLocal();
    std::optional<ShopOptions> getShopOptionsLocalNullable();
    // Replaces the stored record by edit(getShopOptionsLocal()), locally only; the number
    // format is left as it is.
    void saveShopOptions(const std::function<ShopOptions(const ShopOptions&)>& edit);

    // Downloads the shop's options, replaces the stored record and installs the number format.
    // A failure (transport, server, an answer without an object) changes nothing. When
    // downloads overlap, the one started last decides: an older answer that arrives after a
    // newer one was stored is dropped instead of putting older settings back.
    QCoro::Task<void> syncShopOptions();
    // Sends the changes (under the general "shop_id" and "locale", which the caller's keys
    // override), then downloads again. A failed send downloads nothing.
    QCoro::Task<void> updateShopOptions(Json changes);

    // The server's copy, neither stored nor installed.
    QCoro::Task<ShopOptions> getShopOptions(const BaseParam& param);
    QCoro::Task<ShopOptions> getShopOptionSelection(Json body);

    // Downloads the sale channels, hidden ones included, and replaces the local box in one
    // transaction. A failure or an answer without a list changes nothing. The box mirrors the
    // current shop only: with another branch's `shopId` the call does nothing, so a settings
    // screen working on that branch never puts its channels in place of this shop's.
    QCoro::Task<void> syncSaleChannel(std::optional<int64_t> shopId = std::nullopt);
    std::vector<SaleChannel> loadAllSaleChannels();
    std::optional<SaleChannel> loadSaleChannelById(int64_t channelId);
    // Downloads the current shop's menus and replaces the local box in one transaction; a
    // failure or an answer without a list changes nothing.
    QCoro::Task<void> syncMenus();
    std::vector<Menu> loadAllMenus();

    // The number and money format a record describes.
    static NumConfig numConfigOf(const ShopOptions& options);

private:
    std::shared_ptr<SettingRepository> repository_;
    ShopIdSource userShopId_;
    uint64_t downloadsStarted_ = 0;
    uint64_t newestStored_ = 0;
};
