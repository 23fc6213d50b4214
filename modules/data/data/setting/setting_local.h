#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct CurrencyUnit;
struct Menu;
struct PrinterConfig;
struct SaleChannel;
struct ShopOptions;
struct ShopWorkingHour;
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
    virtual std::vector<int64_t> saveAllSaleChannel(std::vector<SaleChannel> channels) = 0;
    virtual int64_t deleteAllSaleChannel() = 0;
    virtual void insertMenus(std::vector<Menu> menus) = 0;
    virtual void removeAllMenus() = 0;

    // Currency units have no key: duplicates are stored as they come.
    virtual std::vector<int64_t> replaceCurrencyUnits(std::vector<CurrencyUnit> units) = 0;
    virtual std::vector<int64_t> saveCurrencyUnits(std::vector<CurrencyUnit> units) = 0;
    virtual int64_t deleteAllCurrencyUnits() = 0;
    virtual std::vector<CurrencyUnit> loadAllCurrencyUnits() = 0;
    // Exact and case-sensitive.
    virtual std::optional<CurrencyUnit> findCurrencyUnitByUnit(const QString& unit) = 0;

    // The device's printer list, one row per slot (`idSetting`), in row order.
    virtual std::vector<PrinterConfig> loadAllPrinters() = 0;
    virtual std::optional<PrinterConfig> getPrinterByIdSetting(int64_t idSetting) = 0;
    // A row whose slot is already stored replaces it.
    virtual void insertPrinters(std::vector<PrinterConfig> printers) = 0;
    virtual void removeAllPrinters() = 0;
    // Replaces the whole list in one transaction (a failure keeps the old rows).
    virtual void replacePrinters(std::vector<PrinterConfig> printers) = 0;

    virtual std::vector<ShopWorkingHour> loadAllShopWorkingHours() = 0;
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
    std::vector<int64_t> saveAllSaleChannel(std::vector<SaleChannel> channels) override;
    int64_t deleteAllSaleChannel() override;
    void insertMenus(std::vector<Menu> menus) override;
    void removeAllMenus() override;
    std::vector<int64_t> replaceCurrencyUnits(std::vector<CurrencyUnit> units) override;
    std::vector<int64_t> saveCurrencyUnits(std::vector<CurrencyUnit> units) override;
    int64_t deleteAllCurrencyUnits() override;
    std::vector<CurrencyUnit> loadAllCurrencyUnits() override;
    std::optional<CurrencyUnit> findCurrencyUnitByUnit(const QString& unit) override;
    std::vector<PrinterConfig> loadAllPrinters() override;
    std::optional<PrinterConfig> getPrinterByIdSetting(int64_t idSetting) override;
    void insertPrinters(std::vector<PrinterConfig> printers) override;
    void removeAllPrinters() override;
    void replacePrinters(std::vector<PrinterConfig> printers) override;
    std::vector<ShopWorkingHour> loadAllShopWorkingHours() override;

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
