#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

// What the operating system tells about this machine.
struct DeviceRecord {
    QString deviceId;        // a stable identifier of this machine for this application
    QString computerName;
    QString displayVersion;  // the operating system's version label
};

// The identity of this machine. The machine's own identifier is used when the system has one;
// otherwise a generated UUID kept in the preferences ("generatedDeviceId") so it survives
// restarts. The record reader and the preference access are replaceable (tests, and the data
// module which owns the preferences).
class DeviceUtils {
public:
    using RecordReader = std::function<std::optional<DeviceRecord>()>;  // none: reading failed
    struct IdStore {
        std::function<std::optional<QString>()> read;
        std::function<QCoro::Task<bool>(const QString&)> write;
    };

    static DeviceUtils& instance();

    void setRecordReader(RecordReader reader) { reader_ = std::move(reader); }
    void setIdStore(IdStore store) { store_ = std::move(store); }

    // Never fails.
    QCoro::Task<QString> getDeviceId();
    // (device model, operating system, device name, operating-system version).
    QCoro::Task<std::array<QString, 4>> getDeviceInfo();

    // This machine: an application-specific identifier derived from the system's machine id
    // (the raw machine id stays private), the host name and the system's version.
    static std::optional<DeviceRecord> systemRecord();

private:
    QCoro::Task<QString> getFallbackDeviceId();
    std::optional<DeviceRecord> readRecord() const;

    RecordReader reader_;
    IdStore store_;
};
