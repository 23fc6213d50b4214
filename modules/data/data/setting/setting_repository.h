#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/json.h"

struct Menu;
struct SaleChannel;
struct ShopOptions;
class SettingLocal;
class SettingRemote;

namespace QCoro {
template <typename T>
class Task;
}

// The answer's data was not the JSON object the shop options are read from.
class ShopOptionsAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The answer's data was not the list a mirrored box is replaced by. Thrown before anything
// stored changes: only a real empty list empties a box.
class MirroredListAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shop settings' store and server calls, turning answers into records.
class SettingRepository {
public:
    virtual ~SettingRepository() = default;

    virtual std::optional<ShopOptions> getShopOptionsLocal() = 0;
    virtual int64_t insertShopOption(const ShopOptions& options) = 0;
    virtual void deleteAll() = 0;
    // Throw ShopOptionsAnswerError when the data is no object.
    virtual QCoro::Task<ShopOptions> getShopOptions(Json query) = 0;
    virtual QCoro::Task<ShopOptions> getShopOptionSelection(Json body) = 0;
    virtual QCoro::Task<void> updateShopOptions(Json changes) = 0;
    // The data as an object; an empty object when it is none.
    virtual QCoro::Task<Json> getShopOptionsRaw(Json query) = 0;

    // The channels of the answer in order, non-object entries skipped; data that is no list
    // throws MirroredListAnswerError.
    virtual QCoro::Task<std::vector<SaleChannel>> getAllSaleChannel(Json query) = 0;
    virtual std::vector<int64_t> replaceSaleChannels(std::vector<SaleChannel> channels) = 0;
    virtual std::vector<SaleChannel> loadAllSaleChannels() = 0;
    virtual std::optional<SaleChannel> loadSaleChannelById(int64_t channelId) = 0;
    // The menus of the answer in order; data that is no list throws MirroredListAnswerError.
    virtual QCoro::Task<std::vector<Menu>> getMenusForStore(Json query) = 0;
    virtual std::vector<int64_t> replaceMenus(std::vector<Menu> menus) = 0;
    virtual std::vector<Menu> loadAllMenus() = 0;
};

class SettingRepositoryImpl : public SettingRepository {
public:
    SettingRepositoryImpl(std::shared_ptr<SettingRemote> remote,
                          std::shared_ptr<SettingLocal> local);

    std::optional<ShopOptions> getShopOptionsLocal() override;
    int64_t insertShopOption(const ShopOptions& options) override;
    void deleteAll() override;
    QCoro::Task<ShopOptions> getShopOptions(Json query) override;
    QCoro::Task<ShopOptions> getShopOptionSelection(Json body) override;
    QCoro::Task<void> updateShopOptions(Json changes) override;
    QCoro::Task<Json> getShopOptionsRaw(Json query) override;
    QCoro::Task<std::vector<SaleChannel>> getAllSaleChannel(Json query) override;
    std::vector<int64_t> replaceSaleChannels(std::vector<SaleChannel> channels) override;
    std::vector<SaleChannel> loadAllSaleChannels() override;
    std::optional<SaleChannel> loadSaleChannelById(int64_t channelId) override;
    QCoro::Task<std::vector<Menu>> getMenusForStore(Json query) override;
    std::vector<int64_t> replaceMenus(std::vector<Menu> menus) override;
    std::vector<Menu> loadAllMenus() override;

private:
    std::shared_ptr<SettingRemote> remote_;
    std::shared_ptr<SettingLocal> local_;
};
