#include "data/setting/setting_repository.h"

#include "common/models/paged_list.h"
#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/printer/printer_config.h"
#include "data/entities/shop/shop_working_hour.h"
#include "data/entities/shop/wallet_setting_dto.h"
#include "network/models/e_invoice_balance_response.h"
#include "network/models/shop_working_hour_response.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/shop/shop_options.h"
#include "data/setting/setting_local.h"
#include "data/setting/setting_remote.h"
#include "network/api_response.h"

#include <QCoro/QCoroTask>

namespace {
ShopOptions settingRepositoryOptionsOf(const ApiResponse& answer) {
    if (!answer.data.is_object()) {
        throw ShopOptionsAnswerError("The shop options answer holds no object");
    }
    return ShopOptions::fromJson(answer.data);
}
// The data of a single-record answer; the server has answered, so a wrong shape is reported
// rather than read as an empty record.
const Json& settingRepositoryObjectOf(const ApiResponse& answer, const char* what) {
    if (!answer.data.is_object()) {
        throw SettingAnswerError(std::string("The ") + what + " answer holds no object");
    }
    return answer.data;
}

// The object entries of a list answer (others skipped); none when the data is no list.
std::optional<std::vector<const Json*>> settingRepositoryEntriesOf(const ApiResponse& answer) {
    if (!answer.data.is_array()) return std::nullopt;
    std::vector<const Json*> entries;
    entries.reserve(answer.data.size());
    for (const Json& entry : answer.data) {
        if (entry.is_object()) entries.push_back(&entry);
    }
    return entries;
}

// Every object entry of a list answer read by `read`; an empty list for unreadable data.
template <class T, class Read>
std::vector<T> settingRepositoryListOf(const ApiResponse& answer, Read read) {
    std::vector<T> items;
    for (const Json* entry : settingRepositoryEntriesOf(answer).value_or(std::vector<const Json*>{})) {
        items.push_back(read(*entry));
    }
    return items;
}

}  // namespace

SettingRepositoryImpl::SettingRepositoryImpl(std::shared_ptr<SettingRemote> remote,
                                             std::shared_ptr<SettingLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

std::optional<ShopOptions> SettingRepositoryImpl::getShopOptionsLocal() {
    return local_->getShopOption();
}

int64_t SettingRepositoryImpl::insertShopOption(const ShopOptions& options) {
    return local_->insertShopOption(options);
}

void SettingRepositoryImpl::deleteAll() {
    local_->deleteAll();
}

QCoro::Task<ShopOptions> SettingRepositoryImpl::getShopOptions(Json query) {
    const ApiResponse answer = co_await remote_->getShopOption(std::move(query));
    co_return settingRepositoryOptionsOf(answer);
}

QCoro::Task<ShopOptions> SettingRepositoryImpl::getShopOptionSelection(Json body) {
    const ApiResponse answer = co_await remote_->getShopOptionSelection(std::move(body));
    co_return settingRepositoryOptionsOf(answer);
}

QCoro::Task<void> SettingRepositoryImpl::updateShopOptions(Json changes) {
    co_await remote_->updateShopOption(std::move(changes));
}

QCoro::Task<Json> SettingRepositoryImpl::getShopOptionsRaw(Json query) {
    const ApiResponse answer = co_await remote_->getShopOption(std::move(query));
    co_return ParseUtils::getMap(answer.data).value_or(Json::object());
}

QCoro::Task<std::vector<SaleChannel>> SettingRepositoryImpl::getAllSaleChannel(Json query) {
    const ApiResponse answer = co_await remote_->getAllSaleChannel(std::move(query));
    if (!answer.data.is_array()) {
        throw MirroredListAnswerError("The sale-channel answer holds no list");
    }
    std::vector<SaleChannel> channels;
    channels.reserve(answer.data.size());
    for (const Json& entry : answer.data) {
        if (entry.is_object()) channels.push_back(SaleChannel::fromJson(entry));
    }
    co_return channels;
}

std::vector<int64_t> SettingRepositoryImpl::replaceSaleChannels(std::vector<SaleChannel> channels) {
    return local_->replaceSaleChannels(std::move(channels));
}

std::vector<SaleChannel> SettingRepositoryImpl::loadAllSaleChannels() {
    return local_->loadAllSaleChannels();
}

std::optional<SaleChannel> SettingRepositoryImpl::loadSaleChannelById(int64_t channelId) {
    return local_->loadSaleChannelById(channelId);
}

QCoro::Task<std::vector<Menu>> SettingRepositoryImpl::getMenusForStore(Json query) {
    const ApiResponse answer = co_await remote_->getMenus(std::move(query));
    if (!answer.data.is_array()) throw MirroredListAnswerError("The menu answer holds no list");
    std::vector<Menu> menus;
    for (const Json& entry : answer.data) {
        if (entry.is_object()) menus.push_back(Menu::fromMenuResponse(entry));
    }
    co_return menus;
}

std::vector<int64_t> SettingRepositoryImpl::replaceMenus(std::vector<Menu> menus) {
    return local_->replaceMenus(std::move(menus));
}

std::vector<Menu> SettingRepositoryImpl::loadAllMenus() {
    return local_->loadAllMenus();
}

QCoro::Task<Json> SettingRepositoryImpl::getAccountOptionsByKey(Json query) {
    const ApiResponse answer = co_await remote_->getAccountOptions(std::move(query));
    co_return ParseUtils::getMap(answer.data).value_or(Json::object());
}

QCoro::Task<bool> SettingRepositoryImpl::updateAccountOptions(Json body) {
    co_await remote_->updateAccountOptions(std::move(body));
    co_return true;
}

std::vector<PrinterConfig> SettingRepositoryImpl::loadAllPrinters() {
    return local_->loadAllPrinters();
}

std::optional<PrinterConfig> SettingRepositoryImpl::getPrinterByIdSetting(int64_t idSetting) {
    return local_->getPrinterByIdSetting(idSetting);
}

void SettingRepositoryImpl::insertPrinters(std::vector<PrinterConfig> printers) {
    local_->insertPrinters(std::move(printers));
}

void SettingRepositoryImpl::removeAllPrinters() {
    local_->removeAllPrinters();
}

void SettingRepositoryImpl::replacePrinters(std::vector<PrinterConfig> printers) {
    local_->replacePrinters(std::move(printers));
}

QCoro::Task<SaleChannel> SettingRepositoryImpl::getSaleChannelById(int64_t channelId, Json query) {
    const ApiResponse answer = co_await remote_->getSaleChannelById(channelId, std::move(query));
    co_return SaleChannel::fromJson(settingRepositoryObjectOf(answer, "sale-channel"));
}

QCoro::Task<SaleChannel> SettingRepositoryImpl::createSaleChannel(Json body) {
    const ApiResponse answer = co_await remote_->createSaleChannel(std::move(body));
    co_return SaleChannel::fromJson(settingRepositoryObjectOf(answer, "sale-channel"));
}

QCoro::Task<SaleChannel> SettingRepositoryImpl::updateSaleChannel(int64_t channelId, Json body) {
    const ApiResponse answer = co_await remote_->updateSaleChannel(channelId, std::move(body));
    co_return SaleChannel::fromJson(settingRepositoryObjectOf(answer, "sale-channel"));
}

QCoro::Task<bool> SettingRepositoryImpl::hideSaleChannel(int64_t channelId, Json body) {
    const ApiResponse answer = co_await remote_->hideSaleChannel(channelId, std::move(body));
    co_return !answer.data.is_null();
}

std::vector<int64_t> SettingRepositoryImpl::saveAllSaleChannel(std::vector<SaleChannel> channels) {
    return local_->saveAllSaleChannel(std::move(channels));
}

int64_t SettingRepositoryImpl::deleteAllSaleChannel() {
    return local_->deleteAllSaleChannel();
}

QCoro::Task<std::vector<MenuDto>> SettingRepositoryImpl::getMenus(Json query) {
    const ApiResponse answer = co_await remote_->getMenus(std::move(query));
    co_return settingRepositoryListOf<MenuDto>(answer, &MenuDto::fromResponse);
}

QCoro::Task<std::vector<MenuGroupDto>> SettingRepositoryImpl::getMenuGroups(Json query) {
    const ApiResponse answer = co_await remote_->getMenuGroups(std::move(query));
    co_return settingRepositoryListOf<MenuGroupDto>(answer, &MenuGroupDto::fromResponse);
}

QCoro::Task<std::optional<MenuDto>> SettingRepositoryImpl::getMenuById(int64_t menuId, Json query) {
    const ApiResponse answer = co_await remote_->getMenuById(menuId, std::move(query));
    if (!answer.data.is_object() || answer.data.empty()) co_return std::nullopt;
    co_return MenuDto::fromResponse(answer.data);
}

QCoro::Task<MenuDto> SettingRepositoryImpl::createMenu(Json body) {
    const ApiResponse answer = co_await remote_->createMenu(std::move(body));
    co_return MenuDto::fromResponse(settingRepositoryObjectOf(answer, "menu"));
}

QCoro::Task<MenuDto> SettingRepositoryImpl::updateMenu(int64_t menuId, Json body) {
    const ApiResponse answer = co_await remote_->updateMenu(menuId, std::move(body));
    co_return MenuDto::fromResponse(settingRepositoryObjectOf(answer, "menu"));
}

QCoro::Task<void> SettingRepositoryImpl::deleteMenu(int64_t menuId, Json query) {
    co_await remote_->deleteMenu(menuId, std::move(query));
}

void SettingRepositoryImpl::insertMenus(std::vector<Menu> menus) {
    local_->insertMenus(std::move(menus));
}

void SettingRepositoryImpl::removeAllMenus() {
    local_->removeAllMenus();
}

QCoro::Task<std::vector<CurrencyUnit>> SettingRepositoryImpl::getCurrencyUnits(
    QString address, QString authorization, Json query) {
    const ApiResponse answer =
        co_await remote_->getCurrencyUnits(std::move(address), std::move(authorization), std::move(query));
    const std::optional<std::vector<const Json*>> entries = settingRepositoryEntriesOf(answer);
    if (!entries) throw MirroredListAnswerError("The currency-unit answer holds no list");
    std::vector<CurrencyUnit> units;
    units.reserve(entries->size());
    for (const Json* entry : *entries) units.push_back(CurrencyUnit::fromResponse(*entry));
    co_return units;
}

std::vector<int64_t> SettingRepositoryImpl::replaceCurrencyUnits(std::vector<CurrencyUnit> units) {
    return local_->replaceCurrencyUnits(std::move(units));
}

std::vector<int64_t> SettingRepositoryImpl::saveCurrencyUnits(std::vector<CurrencyUnit> units) {
    return local_->saveCurrencyUnits(std::move(units));
}

int64_t SettingRepositoryImpl::deleteAllCurrencyUnits() {
    return local_->deleteAllCurrencyUnits();
}

std::vector<CurrencyUnit> SettingRepositoryImpl::loadAllCurrencyUnits() {
    return local_->loadAllCurrencyUnits();
}

std::optional<CurrencyUnit> SettingRepositoryImpl::findCurrencyUnitByUnit(const QString& unit) {
    return local_->findCurrencyUnitByUnit(unit);
}

QCoro::Task<std::optional<Json>> SettingRepositoryImpl::getEInvoiceSetting(Json query) {
    const ApiResponse answer = co_await remote_->getEInvoiceSetting(std::move(query));
    if (!answer.data.is_object()) co_return std::nullopt;
    co_return answer.data;
}

QCoro::Task<int64_t> SettingRepositoryImpl::getEInvoiceBalance(Json query) {
    const ApiResponse answer = co_await remote_->getEInvoiceBalance(std::move(query));
    const Json data = answer.data.is_object() ? answer.data : Json::object();
    co_return EInvoiceBalanceResponse::fromJson(data).balance.value_or(0);
}

QCoro::Task<int64_t> SettingRepositoryImpl::createWalletSetting(Json body) {
    const ApiResponse answer = co_await remote_->createWalletSetting(std::move(body));
    co_return ParseUtils::getInt(answer.data).value_or(-1);
}

QCoro::Task<bool> SettingRepositoryImpl::updateWalletSetting(int64_t settingId, Json body) {
    const ApiResponse answer = co_await remote_->updateWalletSetting(settingId, std::move(body));
    co_return !answer.data.is_null();
}

QCoro::Task<bool> SettingRepositoryImpl::deleteWalletSetting(int64_t settingId, Json query) {
    const ApiResponse answer = co_await remote_->deleteWalletSetting(settingId, std::move(query));
    co_return !answer.data.is_null();
}

QCoro::Task<PagedList<WalletSettingDto>> SettingRepositoryImpl::getListWalletSetting(Json body) {
    const ApiResponse answer = co_await remote_->getListWalletSetting(std::move(body));
    co_return PagedList<WalletSettingDto>::fromJson(settingRepositoryObjectOf(answer, "wallet-setting"),
                                                    &WalletSettingDto::fromJson);
}

QCoro::Task<std::vector<ShopWorkingHourResponse>> SettingRepositoryImpl::getShopWorkingHours(Json query) {
    const ApiResponse answer = co_await remote_->getShopWorkingHours(std::move(query));
    co_return settingRepositoryListOf<ShopWorkingHourResponse>(answer, &ShopWorkingHourResponse::fromJson);
}

std::vector<ShopWorkingHour> SettingRepositoryImpl::loadAllShopWorkingHours() {
    return local_->loadAllShopWorkingHours();
}
