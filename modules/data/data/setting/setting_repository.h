#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/json.h"

#include <QString>

struct CurrencyUnit;
struct ReportFileResultDto;
struct Staff;
struct Menu;
struct MenuDto;
struct MenuGroupDto;
struct PrinterConfig;
struct SaleChannel;
struct ShopOptions;
struct ShopWorkingHour;
struct ShopWorkingHourResponse;
struct WalletSettingDto;
template <class T>
struct PagedList;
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

// The answer's data was not the JSON object a record is read from; the server has answered
// (a write may have taken effect), nothing local changed.
class SettingAnswerError : public std::runtime_error {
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

    // --- account options and the device's printers
    // The answer's data as an object; an empty object when it is none.
    virtual QCoro::Task<Json> getAccountOptionsByKey(Json query) = 0;
    // True once the request has completed; the answer is not read.
    virtual QCoro::Task<bool> updateAccountOptions(Json body) = 0;
    virtual std::vector<PrinterConfig> loadAllPrinters() = 0;
    virtual std::optional<PrinterConfig> getPrinterByIdSetting(int64_t idSetting) = 0;
    virtual void insertPrinters(std::vector<PrinterConfig> printers) = 0;
    virtual void removeAllPrinters() = 0;
    virtual void replacePrinters(std::vector<PrinterConfig> printers) = 0;

    // --- sale-channel writes; single records throw SettingAnswerError without an object
    virtual QCoro::Task<SaleChannel> getSaleChannelById(int64_t channelId, Json query) = 0;
    virtual QCoro::Task<SaleChannel> createSaleChannel(Json body) = 0;
    virtual QCoro::Task<SaleChannel> updateSaleChannel(int64_t channelId, Json body) = 0;
    // True when the answer carries any data value (false included), false when it has none.
    virtual QCoro::Task<bool> hideSaleChannel(int64_t channelId, Json body) = 0;
    virtual std::vector<int64_t> saveAllSaleChannel(std::vector<SaleChannel> channels) = 0;
    virtual int64_t deleteAllSaleChannel() = 0;

    // --- menus for the settings screens; list reads give an empty list for unreadable data
    virtual QCoro::Task<std::vector<MenuDto>> getMenus(Json query) = 0;
    virtual QCoro::Task<std::vector<MenuGroupDto>> getMenuGroups(Json query) = 0;
    // Nothing unless the data is a non-empty object.
    virtual QCoro::Task<std::optional<MenuDto>> getMenuById(int64_t menuId, Json query) = 0;
    virtual QCoro::Task<MenuDto> createMenu(Json body) = 0;
    virtual QCoro::Task<MenuDto> updateMenu(int64_t menuId, Json body) = 0;
    virtual QCoro::Task<void> deleteMenu(int64_t menuId, Json query) = 0;
    virtual void insertMenus(std::vector<Menu> menus) = 0;
    virtual void removeAllMenus() = 0;

    // --- currency units; data that is no list throws MirroredListAnswerError
    virtual QCoro::Task<std::vector<CurrencyUnit>> getCurrencyUnits(QString address,
                                                                    QString authorization,
                                                                    Json query) = 0;
    virtual std::vector<int64_t> replaceCurrencyUnits(std::vector<CurrencyUnit> units) = 0;
    virtual std::vector<int64_t> saveCurrencyUnits(std::vector<CurrencyUnit> units) = 0;
    virtual int64_t deleteAllCurrencyUnits() = 0;
    virtual std::vector<CurrencyUnit> loadAllCurrencyUnits() = 0;
    virtual std::optional<CurrencyUnit> findCurrencyUnitByUnit(const QString& unit) = 0;

    // --- e-invoice, wallets, working hours
    // The data when it is an object, nothing otherwise.
    virtual QCoro::Task<std::optional<Json>> getEInvoiceSetting(Json query) = 0;
    // The balance, 0 when the answer has none.
    virtual QCoro::Task<int64_t> getEInvoiceBalance(Json query) = 0;
    // The new setting's id, -1 when the data is no number.
    virtual QCoro::Task<int64_t> createWalletSetting(Json body) = 0;
    virtual QCoro::Task<bool> updateWalletSetting(int64_t settingId, Json body) = 0;
    virtual QCoro::Task<bool> deleteWalletSetting(int64_t settingId, Json query) = 0;
    // Throws SettingAnswerError when the data is no object.
    virtual QCoro::Task<PagedList<WalletSettingDto>> getListWalletSetting(Json body) = 0;
    // The entries of the answer in order; unreadable data gives none.
    virtual QCoro::Task<std::vector<ShopWorkingHourResponse>> getShopWorkingHours(Json query) = 0;
    virtual std::vector<ShopWorkingHour> loadAllShopWorkingHours() = 0;

    // --- the account page and the shop-data wipe; nothing is stored
    // Throws SettingAnswerError when the data is no object.
    virtual QCoro::Task<Staff> getAccountDetail(Json body) = 0;
    // Yes only for an explicit yes (isAcceptedAnswer).
    virtual QCoro::Task<bool> getAccountByPasswordOrPincode(Json body) = 0;
    virtual QCoro::Task<bool> deleteOrderDataServer(Json body) = 0;
    // Nothing unless the data is a non-empty object.
    virtual QCoro::Task<std::optional<ReportFileResultDto>> softDeleteAllShopData(Json body) = 0;
    virtual QCoro::Task<bool> sendMailOTP(Json body) = 0;
    virtual QCoro::Task<bool> sendOTP(Json body) = 0;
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
    QCoro::Task<Json> getAccountOptionsByKey(Json query) override;
    QCoro::Task<bool> updateAccountOptions(Json body) override;
    std::vector<PrinterConfig> loadAllPrinters() override;
    std::optional<PrinterConfig> getPrinterByIdSetting(int64_t idSetting) override;
    void insertPrinters(std::vector<PrinterConfig> printers) override;
    void removeAllPrinters() override;
    void replacePrinters(std::vector<PrinterConfig> printers) override;
    QCoro::Task<SaleChannel> getSaleChannelById(int64_t channelId, Json query) override;
    QCoro::Task<SaleChannel> createSaleChannel(Json body) override;
    QCoro::Task<SaleChannel> updateSaleChannel(int64_t channelId, Json body) override;
    QCoro::Task<bool> hideSaleChannel(int64_t channelId, Json body) override;
    std::vector<int64_t> saveAllSaleChannel(std::vector<SaleChannel> channels) override;
    int64_t deleteAllSaleChannel() override;
    QCoro::Task<std::vector<MenuDto>> getMenus(Json query) override;
    QCoro::Task<std::vector<MenuGroupDto>> getMenuGroups(Json query) override;
    QCoro::Task<std::optional<MenuDto>> getMenuById(int64_t menuId, Json query) override;
    QCoro::Task<MenuDto> createMenu(Json body) override;
    QCoro::Task<MenuDto> updateMenu(int64_t menuId, Json body) override;
    QCoro::Task<void> deleteMenu(int64_t menuId, Json query) override;
    void insertMenus(std::vector<Menu> menus) override;
    void removeAllMenus() override;
    QCoro::Task<std::vector<CurrencyUnit>> getCurrencyUnits(QString address,
                                                            QString authorization,
                                                            Json query) override;
    std::vector<int64_t> replaceCurrencyUnits(std::vector<CurrencyUnit> units) override;
    std::vector<int64_t> saveCurrencyUnits(std::vector<CurrencyUnit> units) override;
    int64_t deleteAllCurrencyUnits() override;
    std::vector<CurrencyUnit> loadAllCurrencyUnits() override;
    std::optional<CurrencyUnit> findCurrencyUnitByUnit(const QString& unit) override;
    QCoro::Task<std::optional<Json>> getEInvoiceSetting(Json query) override;
    QCoro::Task<int64_t> getEInvoiceBalance(Json query) override;
    QCoro::Task<int64_t> createWalletSetting(Json body) override;
    QCoro::Task<bool> updateWalletSetting(int64_t settingId, Json body) override;
    QCoro::Task<bool> deleteWalletSetting(int64_t settingId, Json query) override;
    QCoro::Task<PagedList<WalletSettingDto>> getListWalletSetting(Json body) override;
    QCoro::Task<std::vector<ShopWorkingHourResponse>> getShopWorkingHours(Json query) override;
    std::vector<ShopWorkingHour> loadAllShopWorkingHours() override;
    QCoro::Task<Staff> getAccountDetail(Json body) override;
    QCoro::Task<bool> getAccountByPasswordOrPincode(Json body) override;
    QCoro::Task<bool> deleteOrderDataServer(Json body) override;
    QCoro::Task<std::optional<ReportFileResultDto>> softDeleteAllShopData(Json body) override;
    QCoro::Task<bool> sendMailOTP(Json body) override;
    QCoro::Task<bool> sendOTP(Json body) override;

private:
    std::shared_ptr<SettingRemote> remote_;
    std::shared_ptr<SettingLocal> local_;
};
