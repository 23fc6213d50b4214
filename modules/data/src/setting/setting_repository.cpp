#include "data/setting/setting_repository.h"

#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/menu.h"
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
