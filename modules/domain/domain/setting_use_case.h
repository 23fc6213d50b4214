#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QStringList>

#include <QString>

#include "common/json.h"

struct CurrencyUnit;
struct ReportFileResultDto;
struct Staff;
struct Menu;
struct MenuDto;
struct MenuGroupDto;
struct PrinterConfig;
struct SaleChannel;
struct ShopOptions;
struct ShopWorkingHourDto;
struct NumConfig;
struct WalletSettingDto;
template <class T>
struct PagedList;
class AppPreferences;
class BaseParam;
class EInvoiceManager;
class GetShopWorkingHoursParam;
class SettingRepository;
enum class SyncDataType;

// What the settings use case needs from its surroundings; each test replaces what it checks.
struct SettingEnvironment {
    // The signed-in user's shop: the shop of the shop-options download and of the printer merge.
    std::function<std::optional<int64_t>()> userShopId;
    // The current shop of general requests and account options.
    std::function<std::optional<int64_t>()> currentShopId;
    // The signed-in account; 0 when nobody is signed in.
    std::function<int64_t()> accountId;
    std::function<std::shared_ptr<AppPreferences>()> preferences;
    // Tells the shop's other devices to sync a kind again; not awaited, never fails.
    std::function<void(SyncDataType)> pushSyncChanges;
    std::function<EInvoiceManager&()> eInvoiceManager;

    static SettingEnvironment standard();
};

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
    SettingUseCase(std::shared_ptr<SettingRepository> repository, SettingEnvironment environment);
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

    // --- account options and the device's printers
    // The account's options for the current shop; an empty map without a request when nobody
    // is signed in.
    QCoro::Task<Json> getAccountOptionsByKey();
    // Downloads the account options, keeps the non-empty layout lists in the preferences, then
    // rebuilds the printer list from the account's and the shop's slot entries (the account's
    // wins) in one transaction. A slot entry that is unreadable or names an unusable address or
    // device counts as none. A failed download of the shop options keeps the printers.
    QCoro::Task<void> syncAccountOptions();
    // False without a request when nobody is signed in.
    QCoro::Task<bool> updateAccountOptions(QString name, QString value);
    // Sets the option to the empty text.
    QCoro::Task<bool> deleteAccountOption(QString name);
    std::vector<PrinterConfig> loadAllPrinters();
    std::optional<PrinterConfig> getPrinterByIdSetting(int64_t idSetting);
    void insertPrinters(std::vector<PrinterConfig> printers);
    void removeAllPrinters();
    // The printer list the two option maps give, slot by slot.
    static std::vector<PrinterConfig> mergePrinters(const Json& accountOptions,
                                                    const Json& shopOptions);
    // The layout lists kept from the account options, in the order they are applied.
    static const QStringList& layoutListKeys();

    // --- sale-channel server reads and writes (the local box changes only by syncing)
    // An unreadable answer gives an empty list.
    QCoro::Task<std::vector<SaleChannel>> getAllSaleChannel(Json query);
    // Single records throw SettingAnswerError when the answer's data is no object.
    QCoro::Task<SaleChannel> getSaleChannelById(int64_t channelId, Json query);
    QCoro::Task<SaleChannel> createSaleChannel(Json body);
    QCoro::Task<SaleChannel> updateSaleChannel(int64_t channelId, Json body);
    QCoro::Task<bool> hideSaleChannel(int64_t channelId, Json body);
    std::vector<int64_t> saveAllSaleChannel(std::vector<SaleChannel> channels);
    int64_t deleteAllSaleChannel();

    // --- menus for the settings screens
    QCoro::Task<std::vector<MenuDto>> getMenus(const BaseParam& param);
    QCoro::Task<std::vector<MenuGroupDto>> getMenuGroups(const BaseParam& param);
    QCoro::Task<std::optional<MenuDto>> getMenuById(int64_t menuId,
                                                    std::optional<int64_t> shopId = std::nullopt);
    // Saves on the server, then tells the shop's other devices. A menu without an id cannot be
    // updated: std::invalid_argument, nothing sent.
    QCoro::Task<MenuDto> createMenu(const MenuDto& menu);
    QCoro::Task<MenuDto> updateMenu(const MenuDto& menu);
    // Nothing is sent for a menu without an id.
    QCoro::Task<void> deleteMenu(const MenuDto& menu);
    void insertMenus(std::vector<Menu> menus);
    void removeAllMenus();

    // --- currency units
    // Downloads the currency list from the sign-in host ("https://" and the stored
    // "wsAuthDomain") with the user's token on this one call, then replaces the local box in
    // one transaction. Missing host or token: std::runtime_error, nothing sent. A failure or an
    // answer without a list changes nothing.
    QCoro::Task<void> syncCurrencyUnits();
    std::vector<CurrencyUnit> loadAllCurrencyUnits();
    std::optional<CurrencyUnit> loadCurrencyUnitByUnit(const QString& unit);

    // --- e-invoice, wallets, working hours
    // Replaces the manager's setting and the preference "eInvoiceSetting" (written without
    // waiting). A failure or an answer without an object keeps both.
    QCoro::Task<void> syncEInvoiceSetting();
    // The data as a map; an empty map when it is no object.
    QCoro::Task<Json> getEInvoiceSetting(Json query);
    QCoro::Task<int64_t> getEInvoiceBalance(int64_t providerId, int64_t shopId);
    QCoro::Task<int64_t> createWalletSetting(Json body);
    QCoro::Task<bool> updateWalletSetting(Json body, int64_t settingId);
    QCoro::Task<bool> deleteWalletSetting(Json query, int64_t settingId);
    QCoro::Task<PagedList<WalletSettingDto>> getListWalletSetting(Json body);
    // Exactly seven days, Monday first: each the first entry the server sent for it, or open the
    // whole day. Entries without a known day are left out.
    QCoro::Task<std::vector<ShopWorkingHourDto>> getShopWorkingHours(
        const GetShopWorkingHoursParam& param);
    // One entry per stored row with a known day, in store order.
    std::vector<ShopWorkingHourDto> loadShopWorkingHoursLocal();

    // The number and money format a record describes.
    static NumConfig numConfigOf(const ShopOptions& options);

    // --- the account page and the shop-data wipe (nothing stored here; the wipe form clears
    // the local orders itself after a yes)
    // The account's record for the current shop; throws SettingAnswerError without an object.
    QCoro::Task<Staff> getAccountDetail(int64_t accountId);
    // Yes only for an explicit yes from the server: false, null or missing data is a no.
    QCoro::Task<bool> getAccountByPasswordOrPincode(Json body);
    QCoro::Task<bool> deleteOrderDataServer(Json body);
    // Nothing unless the server answered with the wipe job.
    QCoro::Task<std::optional<ReportFileResultDto>> softDeleteAllShopData(Json body);
    QCoro::Task<bool> sendMailOTP(Json body);
    QCoro::Task<bool> sendOTP(Json body);

private:
    std::shared_ptr<SettingRepository> repository_;
    SettingEnvironment environment_;
    uint64_t downloadsStarted_ = 0;
    uint64_t newestStored_ = 0;
};
