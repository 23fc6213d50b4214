#include "domain/shop_device_use_case.h"

#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/utils/parse_utils.h"
#include "data/app_preferences.h"
#include "data/device/shop_device_repository.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/pref_keys.h"
#include "data/table/server_list.h"

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <vector>

namespace {

enum class DeviceOptionKind { stringList, integer, text };

struct DeviceOptionRow {
    const char* replyKey;
    const char* preference;
    DeviceOptionKind kind;
};

// The options mirrored into preferences, in the order they are written.
constexpr DeviceOptionRow kDeviceOptionRows[] = {
    {"kds_config_printer", PrefKeys::kKdsPrinter, DeviceOptionKind::stringList},
    {"kds_print_kitchen_type", PrefKeys::kKdsPrintKitchenType, DeviceOptionKind::integer},
    {"kds_print_option", PrefKeys::kKdsPrintOption, DeviceOptionKind::integer},
    {"default_product", PrefKeys::kProductsDeviceOptions, DeviceOptionKind::text},
    {"disabled_wallets", PrefKeys::kDisabledWallets, DeviceOptionKind::stringList},
    {"menus", PrefKeys::kMenusByDevice, DeviceOptionKind::stringList},
    {"kiosk_option_print_when_scan", PrefKeys::kKioskConfigPrintWhenScan, DeviceOptionKind::integer},
    {"kiosk_option_print_voucher", PrefKeys::kKioskConfigPrintFoodTicket, DeviceOptionKind::integer},
    {"not_complete_order_when_pay", PrefKeys::kNotCompleteOrderWhenPay, DeviceOptionKind::integer},
    {"play_sound_when_payment_card", PrefKeys::kPlaySoundWhenPaymentCard, DeviceOptionKind::integer},
    {"top_up_cash_fund", PrefKeys::kTopUpCashFund, DeviceOptionKind::stringList},
};

const Json& deviceOptionValue(const Json& options, const char* key) {
    static const Json kNull;
    const auto it = options.find(key);
    if (it != options.end() && !it->is_null()) return *it;
    // The top-up settings write this option under another spelling.
    if (std::string_view(key) == "top_up_cash_fund") {
        const auto other = options.find(ShopDeviceUseCase::kTopupCashFundWriteKey);
        if (other != options.end()) return *other;
    }
    return kNull;
}

// The order-code settings a new cashier device starts with, in the record's own key order.
Json shopDeviceDefaultOrderCodeSetting() {
    return Json{{"prefix_order_code", "CH"},
                {"device_generate_code_flg", 1},
                {"print_kitchen_payment_table", 0},
                {"print_kitchen_payment_counter", 0},
                {"send_order_by", 0},
                {"auto_logout_when_save", 0},
                {"auto_request_logout", 0},
                {"turn_on_auto_request_logout", 0},
                {"use_random_code", 0},
                {"expire_order_code", 1},
                {"expire_date", ""},
                {"print_receipt_when_payment", 0},
                {"total_order", 1}};
}

}  // namespace

ShopDeviceUseCase::ShopDeviceUseCase(std::shared_ptr<ShopDeviceRepository> repository, Hooks hooks)
    : repository_(std::move(repository)), hooks_(std::move(hooks)) {}

AppPreferences& ShopDeviceUseCase::preferences() const {
    return hooks_.preferences ? *hooks_.preferences
                              : *ServiceLocator::instance().get<AppPreferences>();
}

void ShopDeviceUseCase::signalChange() {
    if (hooks_.changed) hooks_.changed();
}

QCoro::Task<QList<ShopDevice>> ShopDeviceUseCase::getAllShopDevice(Json filter) {
    co_return (co_await repository_->getAllShopDevice(std::move(filter))).value_or(QList<ShopDevice>{});
}

void ShopDeviceUseCase::insertShopDevices(const QList<ShopDevice>& devices) {
    repository_->local()->insertShopDevices(std::vector<ShopDevice>(devices.begin(), devices.end()));
}

void ShopDeviceUseCase::removeAllShopDevices() {
    repository_->local()->removeAllShopDevices();
}

QList<ShopDevice> ShopDeviceUseCase::loadAllShopDevices() {
    return repository_->local()->loadAllShopDevices();
}

QList<ShopDevice> ShopDeviceUseCase::loadShopDevicesByDeviceType(std::int64_t deviceType) {
    return repository_->local()->loadShopDevicesByDeviceType(deviceType);
}

std::optional<ShopDevice> ShopDeviceUseCase::loadShopDevicesByCode(const QString& code) {
    return repository_->local()->loadShopDevicesByCode(code);
}

std::optional<Device> ShopDeviceUseCase::getLoginDevice() {
    return repository_->local()->getLoginDevice();
}

std::optional<Device> ShopDeviceUseCase::getMasterDevice() {
    return repository_->local()->getMasterDevice();
}

QCoro::Task<void> ShopDeviceUseCase::syncShopDevices() {
    std::optional<QList<ShopDevice>> devices =
        co_await repository_->getAllShopDevice(Json::object());
    if (!devices) throw ServerListFormatError("The device list answer holds no list");
    const std::shared_ptr<ShopDeviceLocal> local = repository_->local();
    local->replaceShopDevices(std::vector<ShopDevice>(devices->begin(), devices->end()));

    auto rewritten = [&](const std::optional<Device>& stored) -> std::optional<Device> {
        if (!stored) return std::nullopt;
        for (const ShopDevice& device : *devices) {
            if (device.deviceCode == stored->deviceCode) return Device::fromShopDevice(device);
        }
        return std::nullopt;
    };
    std::optional<Device> login = rewritten(local->getLoginDevice());
    std::optional<Device> master = rewritten(local->getMasterDevice());
    if (login) login->isLoginDevice = true;
    if (master) master->isMasterDevice = true;
    local->replaceFlaggedDevices(std::move(login), std::move(master));
}

QCoro::Task<ShopDevice> ShopDeviceUseCase::registerDevice(Json map) {
    ShopDevice device = co_await repository_->registerDevice(std::move(map));
    signalChange();
    co_return device;
}

QCoro::Task<ShopDevice> ShopDeviceUseCase::updateDevice(Json map, std::int64_t deviceId) {
    co_return co_await repository_->updateDevice(std::move(map), deviceId);
}

QCoro::Task<bool> ShopDeviceUseCase::removeDevice(Json query, std::int64_t deviceId) {
    const bool removed = co_await repository_->removeDevice(std::move(query), deviceId);
    signalChange();
    co_return removed;
}

QCoro::Task<void> ShopDeviceUseCase::createDeviceAndLogin() {
    if (hooks_.loading) hooks_.loading(true);
    try {
        ShopDeviceParams params;
        params.name = QStringLiteral("Thu Ngân");
        params.deviceType = 0;
        params.kdsNotiType = 1;
        params.orderCodeSetting = QString::fromStdString(shopDeviceDefaultOrderCodeSetting().dump());
        params.port = ShopDeviceParams::kDefaultLinkPort;
        ShopDevice device = co_await repository_->registerDevice(params.toMap());
        if (hooks_.deviceLoginAuthen) co_await hooks_.deviceLoginAuthen(std::move(device));
    } catch (...) {
        if (hooks_.loading) hooks_.loading(false);
        LogUtils::error(std::current_exception());
        co_return;
    }
    if (hooks_.loading) hooks_.loading(false);
}

QList<std::int64_t> ShopDeviceUseCase::getSelectableDeviceTypesForCurrentApp() {
    // This build is the food-and-beverage edition, the kind at position 0.
    const int position = hooks_.appTypePosition ? hooks_.appTypePosition() : 0;
    if (position == 4) return {4};
    if (position >= 7) return {1, 2};
    return {0};
}

QCoro::Task<QList<ShopDevice>> ShopDeviceUseCase::getSelectableDevicesForCurrentApp() {
    const QList<std::int64_t> types = getSelectableDeviceTypesForCurrentApp();
    QList<ShopDevice> candidates;
    bool answered = false;
    try {
        Json filter = Json::object();
        filter["without_agency_flg"] = 1;
        candidates = co_await getAllShopDevice(std::move(filter));
        answered = true;
    } catch (...) {
    }
    if (!answered) candidates = loadAllShopDevices();
    QList<ShopDevice> out;
    for (const ShopDevice& device : candidates) {
        if (types.contains(device.deviceType)) out.push_back(device);
    }
    co_return out;
}

QCoro::Task<ShopDevice> ShopDeviceUseCase::updateIpCurrentDevice(QString ipAddress,
                                                                 std::int64_t port) {
    const std::optional<Device> login = getLoginDevice();
    if (!login) throw std::runtime_error("Login device not found");
    ShopDeviceParams params;
    params.ipAddress = std::move(ipAddress);
    params.port = port;
    co_return co_await updateDevice(params.toMap(), login->deviceId);
}

QCoro::Task<Json> ShopDeviceUseCase::getDeviceOptions(Json map) {
    co_return co_await repository_->getDeviceOptions(std::move(map));
}

QCoro::Task<bool> ShopDeviceUseCase::updateDeviceOptions(Json map) {
    co_return co_await repository_->updateDeviceOptions(std::move(map));
}

QCoro::Task<void> ShopDeviceUseCase::syncDeviceOptions() {
    const std::optional<Device> login = getLoginDevice();
    if (!login) co_return;
    Json request = Json::object();
    request["device_code"] = login->deviceCode.toStdString();
    const Json options = co_await getDeviceOptions(std::move(request));
    AppPreferences& prefs = preferences();
    for (const DeviceOptionRow& row : kDeviceOptionRows) {
        const Json& value = deviceOptionValue(options, row.replyKey);
        const QString key = QString::fromLatin1(row.preference);
        switch (row.kind) {
        case DeviceOptionKind::stringList:
            if (auto list = ParseUtils::getPrimitiveList<QString>(value)) {
                co_await prefs.setStringList(key, *list);
                continue;
            }
            break;
        case DeviceOptionKind::integer:
            if (auto number = ParseUtils::getInt(value)) {
                co_await prefs.setInt(key, *number);
                continue;
            }
            break;
        case DeviceOptionKind::text:
            if (auto text = ParseUtils::getString(value); text && !text->isEmpty()) {
                co_await prefs.setString(key, *text);
                continue;
            }
            break;
        }
        co_await prefs.remove(key);
    }
}
