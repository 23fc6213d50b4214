#include "common/services/device_utils.h"

#include <QCoro/QCoroTask>
#include <QSysInfo>
#include <QUuid>

#include "common/crypto/crypto_utils.h"

DeviceUtils& DeviceUtils::instance() {
    static DeviceUtils utils;
    return utils;
}

std::optional<DeviceRecord> DeviceUtils::systemRecord() {
    DeviceRecord record;
    const QByteArray machineId = QSysInfo::machineUniqueId();
    if (!machineId.isEmpty()) {
        // The system's machine id is not handed out as it is: an identifier derived from it for
        // this application is as stable and tells other parties nothing about the machine.
        const QByteArray digest =
            CryptoUtils::hmacSha256Bytes(machineId, QByteArrayLiteral("zentil_fnb.device_id"));
        QByteArray bytes = digest.left(16);
        bytes[6] = char((bytes[6] & 0x0f) | 0x40);  // shaped as a version 4 UUID
        bytes[8] = char((bytes[8] & 0x3f) | 0x80);
        record.deviceId = QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
    }
    record.computerName = QSysInfo::machineHostName();
    record.displayVersion = QSysInfo::productVersion();
    return record;
}

std::optional<DeviceRecord> DeviceUtils::readRecord() const {
    try {
        return reader_ ? reader_() : systemRecord();
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<QString> DeviceUtils::getDeviceId() {
    const std::optional<DeviceRecord> record = readRecord();
    if (record && !record->deviceId.isEmpty()) co_return record->deviceId;
    co_return co_await getFallbackDeviceId();
}

QCoro::Task<std::array<QString, 4>> DeviceUtils::getDeviceInfo() {
    const DeviceRecord record = readRecord().value_or(DeviceRecord{});
    co_return std::array<QString, 4>{record.computerName, QStringLiteral("Windows"),
                                     record.computerName, record.displayVersion};
}

QCoro::Task<QString> DeviceUtils::getFallbackDeviceId() {
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        if (!store_.read || !store_.write) co_return fresh;
        const std::optional<QString> stored = store_.read();
        if (stored && !stored->isEmpty()) co_return *stored;
        if (!co_await store_.write(fresh)) co_return QUuid::createUuid().toString(QUuid::WithoutBraces);
        co_return fresh;
    } catch (...) {
    }
    co_return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
