#include "scale_connector/scale_setting.h"

#include <cmath>
#include <limits>

namespace {

// A value of one key of the device record: absent and null read as none; another kind than the
// key's makes the record unreadable.
struct ScaleRecordReader {
    const Json& json;
    bool broken = false;

    std::optional<std::int64_t> integer(const char* key) {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) return std::nullopt;
        if (!it->is_number_integer()) {
            broken = true;
            return std::nullopt;
        }
        return it->get<std::int64_t>();
    }

    std::optional<QString> text(const char* key) {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) {
            broken = true;
            return std::nullopt;
        }
        return QString::fromStdString(it->get<std::string>());
    }
};

Json scaleOptionalJson(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(); }
Json scaleOptionalJson(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json();
}

Json scaleObjectOf(const Json& value) {
    if (value.is_object()) return value;
    if (value.is_string()) {
        const Json decoded = Json::parse(value.get<std::string>(), nullptr, false);
        if (decoded.is_object()) return decoded;
    }
    return Json::object();
}

std::int64_t scaleBaudOf(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::abs(d) < 1e15) return static_cast<std::int64_t>(std::trunc(d));
    }
    if (value.is_string()) {
        bool ok = false;
        const qlonglong parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok) return parsed;
    }
    return ScaleSetting::kDefaultBaudRate;
}

}  // namespace

Json ScaleUsbDevice::toJson() const {
    Json json = Json::object();
    json["deviceName"] = deviceName.toStdString();
    json["vid"] = scaleOptionalJson(vid);
    json["pid"] = scaleOptionalJson(pid);
    json["productName"] = scaleOptionalJson(productName);
    json["manufacturerName"] = scaleOptionalJson(manufacturerName);
    json["deviceId"] = scaleOptionalJson(deviceId);
    json["serialNumber"] = scaleOptionalJson(serialNumber);
    json["interfaceCount"] = scaleOptionalJson(interfaceCount);
    return json;
}

std::optional<ScaleUsbDevice> ScaleUsbDevice::fromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto name = json.find("deviceName");
    if (name == json.end() || !name->is_string()) return std::nullopt;
    ScaleRecordReader read{json};
    ScaleUsbDevice device;
    device.deviceName = QString::fromStdString(name->get<std::string>());
    device.vid = read.integer("vid");
    device.pid = read.integer("pid");
    device.productName = read.text("productName");
    device.manufacturerName = read.text("manufacturerName");
    device.deviceId = read.integer("deviceId");
    device.serialNumber = read.text("serialNumber");
    device.interfaceCount = read.integer("interfaceCount");
    if (read.broken) return std::nullopt;
    return device;
}

bool ScaleUsbDevice::identifies(const ScaleUsbDevice& attached) const {
    if (!vid || !pid || vid != attached.vid || pid != attached.pid) return false;
    if (serialNumber && !serialNumber->isEmpty()) return serialNumber == attached.serialNumber;
    return true;
}

ScaleSetting ScaleSetting::parse(const QString& text) {
    ScaleSetting setting;
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (!json.is_object()) return setting;
    if (const auto baud = json.find("baud_rate"); baud != json.end()) setting.baudRate = scaleBaudOf(*baud);
    if (const auto device = json.find("device"); device != json.end()) {
        const Json record = scaleObjectOf(*device);
        if (!record.empty()) setting.device = ScaleUsbDevice::fromJson(record);
    }
    return setting;
}

Json ScaleSetting::saveValue(std::int64_t baudRate, const std::optional<ScaleUsbDevice>& device) {
    Json deviceJson;
    if (device) {
        deviceJson = device->toJson();
    } else {
        deviceJson = Json::object();
        for (const char* key : {"deviceName", "vid", "pid", "productName", "manufacturerName", "deviceId",
                                "serialNumber", "interfaceCount"}) {
            deviceJson[key] = nullptr;
        }
    }
    Json value = Json::object();
    value["baud_rate"] = baudRate;
    value["device"] = std::move(deviceJson);
    return value;
}

std::optional<qsizetype> matchStoredScale(const ScaleUsbDevice& stored, const QList<ScaleUsbDevice>& attached) {
    std::optional<qsizetype> found;
    for (qsizetype i = 0; i < attached.size(); ++i) {
        if (!stored.identifies(attached[i])) continue;
        if (found) return std::nullopt;
        found = i;
    }
    return found;
}
