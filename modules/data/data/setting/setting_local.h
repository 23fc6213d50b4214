#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct Menu;
struct SaleChannel;
struct ShopOptions;
class AppDatabase;
class SecretStore;

// The device's copy of the shop settings: at most one ShopOptions row.
class SettingLocal {
public:
    virtual ~SettingLocal() = default;

    // The stored row, or nothing.
    virtual std::optional<ShopOptions> getShopOption() = 0;
    // Replaces whatever is stored by the record in one transaction (a failure keeps the old
    // row); yields the row's id. The record's id must be its own (1): 0 or less is refused
    // with std::invalid_argument, the store never picks it.
    virtual int64_t insertShopOption(const ShopOptions& options) = 0;
    virtual void deleteAll() = 0;

    // Replaces every stored sale channel in one transaction (a failure keeps the old rows);
    // rows with the same channel id collapse to the later one.
    virtual std::vector<int64_t> replaceSaleChannels(std::vector<SaleChannel> channels) = 0;
    virtual std::vector<SaleChannel> loadAllSaleChannels() = 0;
    virtual std::optional<SaleChannel> loadSaleChannelById(int64_t channelId) = 0;
    // As for sale channels, keyed by menu id.
    virtual std::vector<int64_t> replaceMenus(std::vector<Menu> menus) = 0;
    virtual std::vector<Menu> loadAllMenus() = 0;
};

// Over the ShopOptions box of the opened store. The one-time-code secret is kept protected by
// the SecretStore (bound to this field), never in the clear; a row written before that is read
// as it is and protected at the next write.
class SettingLocalImpl : public SettingLocal {
public:
    SettingLocalImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<SecretStore> secrets);
    ~SettingLocalImpl() override;

    std::optional<ShopOptions> getShopOption() override;
    int64_t insertShopOption(const ShopOptions& options) override;
    void deleteAll() override;
    std::vector<int64_t> replaceSaleChannels(std::vector<SaleChannel> channels) override;
    std::vector<SaleChannel> loadAllSaleChannels() override;
    std::optional<SaleChannel> loadSaleChannelById(int64_t channelId) override;
    std::vector<int64_t> replaceMenus(std::vector<Menu> menus) override;
    std::vector<Menu> loadAllMenus() override;

    // The context a protected secret is bound to.
    static QString secretContext();

private:
    QString revealSecret(const QString& stored);

    std::shared_ptr<AppDatabase> database_;
    std::shared_ptr<SecretStore> secrets_;
    // The last secret opened: every read of the settings would otherwise decrypt it again.
    // A new write protects afresh (new nonce), so a stale pair never matches.
    QString lastProtected_;
    QString lastPlain_;
};
