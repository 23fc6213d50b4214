#include "data/device/shop_device_repository.h"
#include "flagged_devices.h"

#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/entities/device/device.h"
#include "data/entities/device/shop_device.h"
#include "data/request_payload_extensions.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

std::function<std::optional<QString>()>& shopDeviceAppIdSource() {
    static std::function<std::optional<QString>()> source;
    return source;
}

QString shopDeviceAppId() {
    if (shopDeviceAppIdSource()) return shopDeviceAppIdSource()().value_or(QString());
    const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
    return info && info->deviceId ? *info->deviceId : QString();
}

void shopDevicePut(Json& map, const char* key, const std::optional<QString>& value) {
    if (value) map[key] = value->toStdString();
}
void shopDevicePut(Json& map, const char* key, const std::optional<std::int64_t>& value) {
    if (value) map[key] = *value;
}

ShopDevice shopDeviceFromObject(const Json& data) {
    if (!data.is_object()) throw ServerListFormatError("The device answer holds no object");
    return ShopDevice::fromJson(data);
}

QList<ShopDevice> shopDeviceList(std::vector<ShopDevice> rows) {
    return QList<ShopDevice>(std::make_move_iterator(rows.begin()),
                             std::make_move_iterator(rows.end()));
}

}  // namespace

void ShopDeviceParams::setAppDeviceIdSource(std::function<std::optional<QString>()> source) {
    shopDeviceAppIdSource() = std::move(source);
}

Json ShopDeviceParams::toMap() const {
    Json map = Json::object();
    shopDevicePut(map, "name", name);
    shopDevicePut(map, "device_type", deviceType);
    shopDevicePut(map, "device_code", deviceCode);
    map["engine_type"] = engineType;
    shopDevicePut(map, "kds_noti_type", kdsNotiType);
    shopDevicePut(map, "serial_number", serialNumber);
    shopDevicePut(map, "order_code_setting", orderCodeSetting);
    shopDevicePut(map, "ip_address", ipAddress);
    shopDevicePut(map, "port", port);
    map["device_id"] = shopDeviceAppId().toStdString();
    shopDevicePut(map, "shop_id", shopId);
    return map;
}

ShopDeviceRemoteImpl::ShopDeviceRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& ShopDeviceRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

namespace {

QCoro::Task<ApiResponse> shopDeviceCall(RestApiClient& client, QString path, RequestType method,
                                        Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client.invoke(path, method, std::move(args));
}

const QString kShopDevicesPath = QStringLiteral("/api/shop-devices");
const QString kDeviceOptionsPath = QStringLiteral("/api/device-options");

QString shopDevicePath(std::int64_t deviceId) {
    return kShopDevicesPath + QLatin1Char('/') + QString::number(deviceId);
}

}  // namespace

QCoro::Task<ApiResponse> ShopDeviceRemoteImpl::getAllShopDevice(Json map) {
    return shopDeviceCall(client(), kShopDevicesPath, RequestType::get, std::move(map));
}
QCoro::Task<ApiResponse> ShopDeviceRemoteImpl::registerDevice(Json map) {
    return shopDeviceCall(client(), kShopDevicesPath, RequestType::post, std::move(map));
}
QCoro::Task<ApiResponse> ShopDeviceRemoteImpl::updateDevice(Json map, std::int64_t deviceId) {
    return shopDeviceCall(client(), shopDevicePath(deviceId), RequestType::patch, std::move(map));
}
QCoro::Task<ApiResponse> ShopDeviceRemoteImpl::removeDevice(Json query, std::int64_t deviceId) {
    InvokeArgs args;
    args.queryParameters = query.is_object() ? std::move(query) : Json::object();
    return client().invoke(shopDevicePath(deviceId), RequestType::delete_, std::move(args));
}
QCoro::Task<ApiResponse> ShopDeviceRemoteImpl::getDeviceOptions(Json map) {
    return shopDeviceCall(client(), kDeviceOptionsPath, RequestType::get, std::move(map));
}
QCoro::Task<ApiResponse> ShopDeviceRemoteImpl::updateDeviceOptions(Json map) {
    return shopDeviceCall(client(), kDeviceOptionsPath, RequestType::patch, std::move(map));
}

ShopDeviceLocalImpl::ShopDeviceLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void ShopDeviceLocalImpl::replaceShopDevices(std::vector<ShopDevice> devices) {
    store::replaceAll(database_->box<ShopDevice>(), devices);
}

void ShopDeviceLocalImpl::insertShopDevices(std::vector<ShopDevice> devices) {
    database_->box<ShopDevice>().putMany(devices);
}

void ShopDeviceLocalImpl::removeAllShopDevices() {
    database_->box<ShopDevice>().removeAll();
}

QList<ShopDevice> ShopDeviceLocalImpl::loadAllShopDevices() {
    return shopDeviceList(database_->box<ShopDevice>().getAll());
}

QList<ShopDevice> ShopDeviceLocalImpl::loadShopDevicesByDeviceType(std::int64_t deviceType) {
    return shopDeviceList(database_->box<ShopDevice>()
                              .query(store::P<&ShopDevice::deviceType>.equals(deviceType))
                              .find());
}

std::optional<ShopDevice> ShopDeviceLocalImpl::loadShopDevicesByCode(const QString& code) {
    return database_->box<ShopDevice>()
        .query(store::P<&ShopDevice::deviceCode>.equals(code, true))
        .findFirst();
}

std::optional<Device> ShopDeviceLocalImpl::getLoginDevice() {
    return database_->box<Device>().query(store::P<&Device::isLoginDevice>.equals(true)).findFirst();
}

std::optional<Device> ShopDeviceLocalImpl::getMasterDevice() {
    return database_->box<Device>()
        .query(store::P<&Device::isMasterDevice>.equals(true))
        .findFirst();
}

void ShopDeviceLocalImpl::replaceFlaggedDevices(std::optional<Device> login,
                                                std::optional<Device> master) {
    ::replaceFlaggedDevices(*database_, std::move(login), std::move(master));
}

ShopDeviceRepositoryImpl::ShopDeviceRepositoryImpl(std::shared_ptr<ShopDeviceRemote> remote,
                                                   std::shared_ptr<ShopDeviceLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<ShopDevice>>> ShopDeviceRepositoryImpl::getAllShopDevice(Json map) {
    const ApiResponse answer = co_await remote_->getAllShopDevice(std::move(map));
    co_return serverList<ShopDevice>(answer.data, "shop device", &ShopDevice::fromJson);
}

QCoro::Task<ShopDevice> ShopDeviceRepositoryImpl::registerDevice(Json map) {
    const ApiResponse answer = co_await remote_->registerDevice(std::move(map));
    co_return shopDeviceFromObject(answer.data);
}

QCoro::Task<ShopDevice> ShopDeviceRepositoryImpl::updateDevice(Json map, std::int64_t deviceId) {
    const ApiResponse answer = co_await remote_->updateDevice(std::move(map), deviceId);
    co_return shopDeviceFromObject(answer.data);
}

QCoro::Task<bool> ShopDeviceRepositoryImpl::removeDevice(Json query, std::int64_t deviceId) {
    const ApiResponse answer = co_await remote_->removeDevice(std::move(query), deviceId);
    co_return !answer.data.is_null();
}

QCoro::Task<Json> ShopDeviceRepositoryImpl::getDeviceOptions(Json map) {
    const ApiResponse answer = co_await remote_->getDeviceOptions(std::move(map));
    co_return ParseUtils::getMap(answer.data).value_or(Json::object());
}

QCoro::Task<bool> ShopDeviceRepositoryImpl::updateDeviceOptions(Json map) {
    const ApiResponse answer = co_await remote_->updateDeviceOptions(std::move(map));
    co_return !answer.data.is_null();
}
