#include "data/setting/setting_local.h"

#include "common/secret_store.h"
#include "data/app_database.h"
#include "data/entities/catalogue/currency_unit.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/printer/printer_config.h"
#include "data/entities/shop/shop_working_hour.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/shop/shop_options.h"
#include "data/store/replace_all.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcSettingLocal, "zentil.data.setting")

SettingLocalImpl::SettingLocalImpl(std::shared_ptr<AppDatabase> database,
                                   std::shared_ptr<SecretStore> secrets)
    : database_(std::move(database)), secrets_(std::move(secrets)) {}

SettingLocalImpl::~SettingLocalImpl() = default;

QString SettingLocalImpl::secretContext() {
    return QStringLiteral("ShopOptions.timebaseOtpSecretKey");
}

std::optional<ShopOptions> SettingLocalImpl::getShopOption() {
    std::vector<ShopOptions> rows = database_->box<ShopOptions>().getAll();
    if (rows.empty()) return std::nullopt;
    ShopOptions options = std::move(rows.front());
    options.timebaseOtpSecretKey = revealSecret(options.timebaseOtpSecretKey);
    return options;
}

QString SettingLocalImpl::revealSecret(const QString& stored) {
    if (stored.isEmpty() || !SecretStore::isProtected(stored)) return stored;
    if (stored == lastProtected_) return lastPlain_;
    const std::optional<QString> plain = secrets_->unprotect(stored, secretContext());
    if (!plain) {
        // Made with another key (the key file was replaced) or changed on disk: the secret is
        // gone until the next download brings it again; never hand out the protected text.
        qCWarning(lcSettingLocal, "The stored one-time-code secret cannot be opened");
        return QString();
    }
    lastProtected_ = stored;
    lastPlain_ = *plain;
    return *plain;
}

int64_t SettingLocalImpl::insertShopOption(const ShopOptions& options) {
    if (options.id <= 0) {
        throw std::invalid_argument(
            "ShopOptions.id is read-only and self-assigned: a record must carry its own id");
    }
    ShopOptions stored = options;
    if (!stored.timebaseOtpSecretKey.isEmpty()) {
        stored.timebaseOtpSecretKey = secrets_->protect(options.timebaseOtpSecretKey, secretContext());
    }
    const int64_t id = store::replaceAll(database_->box<ShopOptions>(), stored);
    if (!options.timebaseOtpSecretKey.isEmpty()) {
        lastProtected_ = stored.timebaseOtpSecretKey;
        lastPlain_ = options.timebaseOtpSecretKey;
    }
    return id;
}

void SettingLocalImpl::deleteAll() {
    database_->box<ShopOptions>().removeAll();
}

std::vector<int64_t> SettingLocalImpl::replaceSaleChannels(std::vector<SaleChannel> channels) {
    return store::replaceAll(database_->box<SaleChannel>(), channels);
}

std::vector<SaleChannel> SettingLocalImpl::loadAllSaleChannels() {
    return database_->box<SaleChannel>().getAll();
}

std::optional<SaleChannel> SettingLocalImpl::loadSaleChannelById(int64_t channelId) {
    return database_->box<SaleChannel>()
        .query(store::Property<&SaleChannel::channelId>().equals(channelId))
        .findFirst();
}

std::vector<int64_t> SettingLocalImpl::replaceMenus(std::vector<Menu> menus) {
    return store::replaceAll(database_->box<Menu>(), menus);
}

std::vector<Menu> SettingLocalImpl::loadAllMenus() {
    return database_->box<Menu>().getAll();
}

std::vector<int64_t> SettingLocalImpl::saveAllSaleChannel(std::vector<SaleChannel> channels) {
    return database_->box<SaleChannel>().putMany(channels);
}

int64_t SettingLocalImpl::deleteAllSaleChannel() {
    return database_->box<SaleChannel>().removeAll();
}

void SettingLocalImpl::insertMenus(std::vector<Menu> menus) {
    database_->box<Menu>().putMany(menus);
}

void SettingLocalImpl::removeAllMenus() {
    database_->box<Menu>().removeAll();
}

std::vector<int64_t> SettingLocalImpl::replaceCurrencyUnits(std::vector<CurrencyUnit> units) {
    return store::replaceAll(database_->box<CurrencyUnit>(), units);
}

std::vector<int64_t> SettingLocalImpl::saveCurrencyUnits(std::vector<CurrencyUnit> units) {
    return database_->box<CurrencyUnit>().putMany(units);
}

int64_t SettingLocalImpl::deleteAllCurrencyUnits() {
    return database_->box<CurrencyUnit>().removeAll();
}

std::vector<CurrencyUnit> SettingLocalImpl::loadAllCurrencyUnits() {
    return database_->box<CurrencyUnit>().getAll();
}

std::optional<CurrencyUnit> SettingLocalImpl::findCurrencyUnitByUnit(const QString& unit) {
    return database_->box<CurrencyUnit>()
        .query(store::Property<&CurrencyUnit::unit>().equals(unit))
        .findFirst();
}

std::vector<PrinterConfig> SettingLocalImpl::loadAllPrinters() {
    return database_->box<PrinterConfig>().getAll();
}

std::optional<PrinterConfig> SettingLocalImpl::getPrinterByIdSetting(int64_t idSetting) {
    return database_->box<PrinterConfig>()
        .query(store::Property<&PrinterConfig::idSetting>().equals(idSetting))
        .findFirst();
}

void SettingLocalImpl::insertPrinters(std::vector<PrinterConfig> printers) {
    database_->box<PrinterConfig>().putMany(printers);
}

void SettingLocalImpl::removeAllPrinters() {
    database_->box<PrinterConfig>().removeAll();
}

void SettingLocalImpl::replacePrinters(std::vector<PrinterConfig> printers) {
    store::replaceAll(database_->box<PrinterConfig>(), printers);
}

std::vector<ShopWorkingHour> SettingLocalImpl::loadAllShopWorkingHours() {
    return database_->box<ShopWorkingHour>().getAll();
}
