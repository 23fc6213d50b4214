#include "domain/setting_use_case.h"
#include "domain/sync_change_push.h"

#include "common/di/service_locator.h"
#include "common/models/num_config.h"
#include "common/models/paged_list.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/sync/sync_data_type.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/base_param.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/printer/printer_config.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/shop/shop_working_hour.h"
#include "data/entities/shop/wallet_setting_dto.h"
#include "data/pref_keys.h"
#include "data/setting/setting_repository.h"
#include "domain/e_invoice_manager.h"
#include "network/models/shop_working_hour_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSettingUseCase, "zentil.domain.setting")

namespace {

// One side's configuration of a slot, or nothing when it is unreadable or unusable.
std::optional<PrinterConfig> settingUseCaseSlotConfig(const Json& options, const QString& key,
                                                      const char* side) {
    if (!options.is_object()) return std::nullopt;
    const auto it = options.find(key.toStdString());
    if (it == options.end()) return std::nullopt;
    std::optional<PrinterConfig> config = PrinterConfig::fromJsonNullable(*it);
    if (!config) return std::nullopt;
    if (const std::optional<QString> problem = config->connectionProblem()) {
        qCWarning(lcSettingUseCase, "The %s entry %s was not used: %s", side, qPrintable(key),
                  qPrintable(*problem));
        return std::nullopt;
    }
    return config;
}

}  // namespace

SettingEnvironment SettingEnvironment::standard() {
    SettingEnvironment environment;
    environment.userShopId = [] { return CommonFunc::getShopId(); };
    environment.currentShopId = [] { return CommonFunc::getShopId(); };
    environment.accountId = [] { return CommonFunc::getAccountId().value_or(0); };
    environment.preferences = [] { return ServiceLocator::instance().get<AppPreferences>(); };
    environment.pushSyncChanges = [](SyncDataType type) { SyncChangePush::push(type); };
    environment.eInvoiceManager = []() -> EInvoiceManager& { return EInvoiceManager::instance(); };
    return environment;
}

SettingUseCase::SettingUseCase(std::shared_ptr<SettingRepository> repository,
                               ShopIdSource userShopId)
    : SettingUseCase(std::move(repository), SettingEnvironment::standard()) {
    if (userShopId) {
        environment_.userShopId = userShopId;
        environment_.currentShopId = std::move(userShopId);
    }
}

SettingUseCase::SettingUseCase(std::shared_ptr<SettingRepository> repository,
                               SettingEnvironment environment)
    : repository_(std::move(repository)), environment_(std::move(environment)) {}

SettingUseCase::~SettingUseCase() = default;

ShopOptions SettingUseCase::getShopOptionsLocal() {
    std::optional<ShopOptions> stored = repository_->getShopOptionsLocal();
    return stored ? std::move(*stored) : ShopOptions{};
}

std::optional<ShopOptions> SettingUseCase::getShopOptionsLocalNullable() {
    return repository_->getShopOptionsLocal();
}

void SettingUseCase::saveShopOptions(const std::function<ShopOptions(const ShopOptions&)>& edit) {
    const ShopOptions edited = edit(getShopOptionsLocal());
    repository_->insertShopOption(edited);
}

QCoro::Task<void> SettingUseCase::syncShopOptions() {
    const uint64_t ticket = ++downloadsStarted_;
    Json query = Json::object();
    const std::optional<int64_t> shopId = environment_.userShopId();
    query["shop_id"] = shopId ? Json(*shopId) : Json();
    const ShopOptions options = co_await repository_->getShopOptions(std::move(query));
    if (ticket < newestStored_) {
        qCInfo(lcSettingUseCase, "An older shop-options download finished late and was dropped");
        co_return;
    }
    // One transaction: the old row stays when the write fails, and no reader in any process
    // sees the box empty.
    repository_->insertShopOption(options);
    newestStored_ = ticket;
    NumConfig::setCurrent(numConfigOf(options));
}

QCoro::Task<void> SettingUseCase::updateShopOptions(Json changes) {
    co_await repository_->updateShopOptions(std::move(changes));
    co_await syncShopOptions();
}

QCoro::Task<ShopOptions> SettingUseCase::getShopOptions(const BaseParam& param) {
    co_return co_await repository_->getShopOptions(param.toMap());
}

QCoro::Task<ShopOptions> SettingUseCase::getShopOptionSelection(Json body) {
    co_return co_await repository_->getShopOptionSelection(std::move(body));
}

QCoro::Task<void> SettingUseCase::syncSaleChannel(std::optional<int64_t> shopId) {
    const std::optional<int64_t> current = environment_.currentShopId();
    if (shopId && shopId != current) {
        qCInfo(lcSettingUseCase, "Sale channels of another branch are not mirrored");
        co_return;
    }
    Json query = Json::object();
    if (shopId) query["shop_id"] = *shopId;
    query["include_hidden"] = true;
    std::vector<SaleChannel> channels = co_await repository_->getAllSaleChannel(std::move(query));
    repository_->replaceSaleChannels(std::move(channels));
}

std::vector<SaleChannel> SettingUseCase::loadAllSaleChannels() {
    return repository_->loadAllSaleChannels();
}

std::optional<SaleChannel> SettingUseCase::loadSaleChannelById(int64_t channelId) {
    return repository_->loadSaleChannelById(channelId);
}

QCoro::Task<void> SettingUseCase::syncMenus() {
    std::vector<Menu> menus = co_await repository_->getMenusForStore(Json::object());
    repository_->replaceMenus(std::move(menus));
}

std::vector<Menu> SettingUseCase::loadAllMenus() {
    return repository_->loadAllMenus();
}

// --- account options and the device's printers

const QStringList& SettingUseCase::layoutListKeys() {
    static const QStringList keys{QString::fromLatin1(PrefKeys::kFnbComponents),
                                  QString::fromLatin1(PrefKeys::kFnbNavbarItems),
                                  QString::fromLatin1(PrefKeys::kDailyItems)};
    return keys;
}

QCoro::Task<Json> SettingUseCase::getAccountOptionsByKey() {
    const int64_t accountId = environment_.accountId();
    if (accountId == 0) co_return Json::object();
    Json query = Json::object();
    const std::optional<int64_t> shopId = environment_.currentShopId();
    query["shop_id"] = shopId ? Json(*shopId) : Json();
    query["account_id"] = accountId;
    co_return co_await repository_->getAccountOptionsByKey(std::move(query));
}

QCoro::Task<void> SettingUseCase::syncAccountOptions() {
    const Json accountOptions = co_await getAccountOptionsByKey();
    const std::shared_ptr<AppPreferences> preferences = environment_.preferences();
    for (const QString& key : layoutListKeys()) {
        const auto it = accountOptions.find(key.toStdString());
        if (it == accountOptions.end()) continue;
        const QList<QString> list = ParseUtils::getPrimitiveList<QString>(*it).value_or(QList<QString>{});
        if (list.isEmpty()) continue;
        co_await preferences->setStringList(key, QStringList(list));
    }
    Json shopQuery = Json::object();
    const std::optional<int64_t> shopId = environment_.userShopId();
    shopQuery["shop_id"] = shopId ? Json(*shopId) : Json();
    const Json shopOptions = co_await repository_->getShopOptionsRaw(std::move(shopQuery));
    // One transaction: readers see the old list or the new one, never none.
    repository_->replacePrinters(mergePrinters(accountOptions, shopOptions));
}

std::vector<PrinterConfig> SettingUseCase::mergePrinters(const Json& accountOptions,
                                                         const Json& shopOptions) {
    std::vector<PrinterConfig> printers;
    for (PrinterEnum slot : printer_enum::kValues) {
        const QString key = printer_enum::key(slot);
        if (std::optional<PrinterConfig> mine = settingUseCaseSlotConfig(accountOptions, key, "account")) {
            mine->sourceValue = int64_t(PrinterSource::account);
            printers.push_back(std::move(*mine));
        } else if (std::optional<PrinterConfig> shops = settingUseCaseSlotConfig(shopOptions, key, "shop")) {
            shops->sourceValue = int64_t(PrinterSource::shop);
            printers.push_back(std::move(*shops));
        }
    }
    return printers;
}

QCoro::Task<bool> SettingUseCase::updateAccountOptions(QString name, QString value) {
    const int64_t accountId = environment_.accountId();
    if (accountId == 0) co_return false;
    Json body = Json::object();
    const std::optional<int64_t> shopId = environment_.currentShopId();
    body["shop_id"] = shopId ? Json(*shopId) : Json();
    body["account_id"] = accountId;
    body["name"] = name.toStdString();
    body["value"] = value.toStdString();
    co_return co_await repository_->updateAccountOptions(std::move(body));
}

QCoro::Task<bool> SettingUseCase::deleteAccountOption(QString name) {
    co_return co_await updateAccountOptions(std::move(name), QString());
}

std::vector<PrinterConfig> SettingUseCase::loadAllPrinters() {
    return repository_->loadAllPrinters();
}

std::optional<PrinterConfig> SettingUseCase::getPrinterByIdSetting(int64_t idSetting) {
    return repository_->getPrinterByIdSetting(idSetting);
}

void SettingUseCase::insertPrinters(std::vector<PrinterConfig> printers) {
    repository_->insertPrinters(std::move(printers));
}

void SettingUseCase::removeAllPrinters() {
    repository_->removeAllPrinters();
}

// --- sale channels

QCoro::Task<std::vector<SaleChannel>> SettingUseCase::getAllSaleChannel(Json query) {
    try {
        co_return co_await repository_->getAllSaleChannel(std::move(query));
    } catch (const MirroredListAnswerError&) {
        co_return std::vector<SaleChannel>{};
    }
}

QCoro::Task<SaleChannel> SettingUseCase::getSaleChannelById(int64_t channelId, Json query) {
    co_return co_await repository_->getSaleChannelById(channelId, std::move(query));
}

QCoro::Task<SaleChannel> SettingUseCase::createSaleChannel(Json body) {
    co_return co_await repository_->createSaleChannel(std::move(body));
}

QCoro::Task<SaleChannel> SettingUseCase::updateSaleChannel(int64_t channelId, Json body) {
    co_return co_await repository_->updateSaleChannel(channelId, std::move(body));
}

QCoro::Task<bool> SettingUseCase::hideSaleChannel(int64_t channelId, Json body) {
    co_return co_await repository_->hideSaleChannel(channelId, std::move(body));
}

std::vector<int64_t> SettingUseCase::saveAllSaleChannel(std::vector<SaleChannel> channels) {
    return repository_->saveAllSaleChannel(std::move(channels));
}

int64_t SettingUseCase::deleteAllSaleChannel() {
    return repository_->deleteAllSaleChannel();
}

// --- menus

QCoro::Task<std::vector<MenuDto>> SettingUseCase::getMenus(const BaseParam& param) {
    co_return co_await repository_->getMenus(param.toMap());
}

QCoro::Task<std::vector<MenuGroupDto>> SettingUseCase::getMenuGroups(const BaseParam& param) {
    co_return co_await repository_->getMenuGroups(param.toMap());
}

QCoro::Task<std::optional<MenuDto>> SettingUseCase::getMenuById(int64_t menuId,
                                                                std::optional<int64_t> shopId) {
    Json query = Json::object();
    if (shopId) query["shop_id"] = *shopId;
    co_return co_await repository_->getMenuById(menuId, std::move(query));
}

QCoro::Task<MenuDto> SettingUseCase::createMenu(const MenuDto& menu) {
    MenuDto saved = co_await repository_->createMenu(menu.toJson());
    environment_.pushSyncChanges(SyncDataType::menu);
    co_return saved;
}

QCoro::Task<MenuDto> SettingUseCase::updateMenu(const MenuDto& menu) {
    // Without an id the address would name menu 0, another record or none at all.
    if (!menu.id || *menu.id <= 0) {
        throw std::invalid_argument("A menu without an id cannot be updated");
    }
    MenuDto saved = co_await repository_->updateMenu(*menu.id, menu.toJson());
    environment_.pushSyncChanges(SyncDataType::menu);
    co_return saved;
}

QCoro::Task<void> SettingUseCase::deleteMenu(const MenuDto& menu) {
    if (!menu.id) co_return;
    Json query = Json::object();
    const std::optional<int64_t> shopId = environment_.currentShopId();
    query["shop_id"] = shopId ? Json(*shopId) : Json();
    co_await repository_->deleteMenu(*menu.id, std::move(query));
    environment_.pushSyncChanges(SyncDataType::menu);
}

void SettingUseCase::insertMenus(std::vector<Menu> menus) {
    repository_->insertMenus(std::move(menus));
}

void SettingUseCase::removeAllMenus() {
    repository_->removeAllMenus();
}

// --- currency units

QCoro::Task<void> SettingUseCase::syncCurrencyUnits() {
    const std::shared_ptr<AppPreferences> preferences = environment_.preferences();
    const std::optional<QString> address = RestApiClient::httpsAddress(
        preferences->getString(QString::fromLatin1(PrefKeys::kWsAuthDomain)));
    const std::optional<QString> token =
        preferences->getString(QString::fromLatin1(PrefKeys::kAccessToken));
    if (!address || !token || token->isEmpty()) {
        throw std::runtime_error("The currency list needs the sign-in host and a signed-in user");
    }
    Json query = Json::object();
    const std::optional<int64_t> shopId = environment_.currentShopId();
    query["shop_id"] = shopId ? Json(*shopId) : Json();
    std::vector<CurrencyUnit> units = co_await repository_->getCurrencyUnits(
        *address, QStringLiteral("Bearer ") + *token, std::move(query));
    repository_->replaceCurrencyUnits(std::move(units));
}

std::vector<CurrencyUnit> SettingUseCase::loadAllCurrencyUnits() {
    return repository_->loadAllCurrencyUnits();
}

std::optional<CurrencyUnit> SettingUseCase::loadCurrencyUnitByUnit(const QString& unit) {
    return repository_->findCurrencyUnitByUnit(unit);
}

// --- e-invoice, wallets, working hours

QCoro::Task<void> SettingUseCase::syncEInvoiceSetting() {
    const std::optional<Json> setting = co_await repository_->getEInvoiceSetting(Json::object());
    if (!setting) throw SettingAnswerError("The e-invoice setting answer holds no object");
    environment_.eInvoiceManager().setSetting(SettingEInvoiceDto::fromJson(*setting));
    const QString text = QString::fromStdString(setting->dump());
    runGuarded(
        [](std::shared_ptr<AppPreferences> preferences, QString value) -> QCoro::Task<void> {
            co_await preferences->setString(QString::fromLatin1(PrefKeys::kEInvoiceSetting), value);
        }(environment_.preferences(), text),
        "SettingUseCase.syncEInvoiceSetting");
}

QCoro::Task<Json> SettingUseCase::getEInvoiceSetting(Json query) {
    std::optional<Json> setting = co_await repository_->getEInvoiceSetting(std::move(query));
    co_return setting ? std::move(*setting) : Json::object();
}

QCoro::Task<int64_t> SettingUseCase::getEInvoiceBalance(int64_t providerId, int64_t shopId) {
    Json query = Json::object();
    query["provider_id"] = providerId;
    query["provider_type"] = 2;
    query["shop_id"] = shopId;
    co_return co_await repository_->getEInvoiceBalance(std::move(query));
}

QCoro::Task<int64_t> SettingUseCase::createWalletSetting(Json body) {
    co_return co_await repository_->createWalletSetting(std::move(body));
}

QCoro::Task<bool> SettingUseCase::updateWalletSetting(Json body, int64_t settingId) {
    co_return co_await repository_->updateWalletSetting(settingId, std::move(body));
}

QCoro::Task<bool> SettingUseCase::deleteWalletSetting(Json query, int64_t settingId) {
    co_return co_await repository_->deleteWalletSetting(settingId, std::move(query));
}

QCoro::Task<PagedList<WalletSettingDto>> SettingUseCase::getListWalletSetting(Json body) {
    co_return co_await repository_->getListWalletSetting(std::move(body));
}

QCoro::Task<std::vector<ShopWorkingHourDto>> SettingUseCase::getShopWorkingHours(
    const GetShopWorkingHoursParam& param) {
    const std::vector<ShopWorkingHourResponse> entries =
        co_await repository_->getShopWorkingHours(param.toMap());
    std::vector<ShopWorkingHourDto> known;
    for (const ShopWorkingHourResponse& entry : entries) {
        if (!entry.dateOfWeek) continue;
        if (std::optional<ShopWorkingHourDto> dto = ShopWorkingHourDto::fromResponse(entry)) {
            known.push_back(std::move(*dto));
        } else {
            qCWarning(lcSettingUseCase, "A working-hour entry for day %lld was left out",
                      static_cast<long long>(*entry.dateOfWeek));
        }
    }
    std::vector<ShopWorkingHourDto> week;
    for (const auto& row : EnumTable<DayOfWeek>::rows) {
        const auto first = std::find_if(known.begin(), known.end(), [&row](const ShopWorkingHourDto& dto) {
            return dto.dayOfWeek == row.value;
        });
        week.push_back(first != known.end() ? *first : ShopWorkingHourDto::fullDay(row.value));
    }
    co_return week;
}

std::vector<ShopWorkingHourDto> SettingUseCase::loadShopWorkingHoursLocal() {
    std::vector<ShopWorkingHourDto> hours;
    for (const ShopWorkingHour& row : repository_->loadAllShopWorkingHours()) {
        if (std::optional<ShopWorkingHourDto> dto = ShopWorkingHourDto::fromEntity(row)) {
            hours.push_back(std::move(*dto));
        }
    }
    return hours;
}

NumConfig SettingUseCase::numConfigOf(const ShopOptions& options) {
    NumConfig config;
    config.displayReducePrice = int(options.displayReducePrice);
    config.numberOfDecimalPlaces = int(options.numberOfDecimalPlaces);
    config.currencyUnit = options.currencyUnit;
    config.displayCurrencyUnit = int(options.displayCurrencyUnit);
    config.thousandsSeparator = options.thousandsSeparator;
    config.decimalSeparator = options.decimalSeparator;
    config.decimal = options.decimal;
    config.currencyDecimal = options.currencyDecimal;
    config.currencyNumberOfDecimalPlaces = int(options.currencyNumberOfDecimalPlaces);
    config.isLeft = options.isLeft;
    return config;
}
