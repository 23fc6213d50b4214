#include "domain/setting_use_case.h"

#include "common/models/num_config.h"
#include "common/session/common_func.h"
#include "data/base_param.h"
#include "data/entities/catalogue/menu.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/shop/shop_options.h"
#include "data/setting/setting_repository.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSettingUseCase, "zentil.domain.setting")

SettingUseCase::SettingUseCase(std::shared_ptr<SettingRepository> repository,
                               ShopIdSource userShopId)
    : repository_(std::move(repository)), userShopId_(std::move(userShopId)) {
    if (!userShopId_) userShopId_ = [] { return CommonFunc::getShopId(); };
}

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
    const std::optional<int64_t> shopId = userShopId_();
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
    const std::optional<int64_t> current = userShopId_();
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
