#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "common/json.h"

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

private:
    std::shared_ptr<SettingRemote> remote_;
    std::shared_ptr<SettingLocal> local_;
};
