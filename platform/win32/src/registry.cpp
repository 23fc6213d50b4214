// The registry, read from a JSON file that tests and developers write:
//
//   {
//     "HKEY_LOCAL_MACHINE": {
//       "SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": { "Type": "NTP" }
//     },
//     "HKEY_CURRENT_USER": {
//       "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize":
//         { "AppsUseLightTheme": 0 }
//     }
//   }
//
// Hives may also be written "HKLM" and "HKCU". Key paths and value names match without regard to
// case, as on Windows; "" names a key's default value. A string is REG_SZ, a whole number from 0
// to 4294967295 is REG_DWORD, a larger one REG_QWORD; null states that the value does not exist;
// any other JSON value is a REG_NONE value without data.
//
// Where the file says nothing about the Windows Time service's "Type", the host is asked whether
// it keeps its clock synchronised (timedatectl): "NTP" when it does, "NoSync" when it does not,
// and no value when it cannot tell. No other value is made up.

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "win32/win32_testing.h"
#include "win32/windows_api.h"

namespace {

constexpr qint64 kRegistryMaxFileBytes = 16 * 1024 * 1024;
constexpr int kRegistryProbeTimeoutMs = 1500;

const QString kRegistryTimeServiceKey =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters");

struct RegistryValue {
    DWORD type = REG_NONE;
    QByteArray data;
};

enum class RegistryLookup { found, absent, unknown };

QString registryText(LPCWSTR text) {
    return text == nullptr ? QString() : QString::fromUtf16(text);
}

nlohmann::ordered_json registryLoad() {
    const QString path = win32::registryFilePath();
    QFile file(path);
    if (!file.exists()) return nlohmann::ordered_json::object();
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "win32 registry: cannot read" << path << "-" << file.errorString();
        return nlohmann::ordered_json::object();
    }
    if (file.size() > kRegistryMaxFileBytes) {
        qWarning().noquote() << "win32 registry:" << path << "is too large; it is ignored";
        return nlohmann::ordered_json::object();
    }
    const QByteArray bytes = file.readAll();
    auto json = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size(),
                                              nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        qWarning().noquote() << "win32 registry:" << path
                             << "is not a JSON object of hives; it is ignored";
        return nlohmann::ordered_json::object();
    }
    return json;
}

// The member of `object` whose name matches `name` without regard to case.
const nlohmann::ordered_json* registryMember(const nlohmann::ordered_json& object,
                                             const QString& name) {
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (QString::fromStdString(it.key()).compare(name, Qt::CaseInsensitive) == 0) {
            return &it.value();
        }
    }
    return nullptr;
}

RegistryValue registryFromJson(const nlohmann::ordered_json& json) {
    RegistryValue value;
    if (json.is_string()) {
        const QString text = QString::fromStdString(json.get<std::string>());
        value.type = REG_SZ;
        // The terminator is part of the stored data, as on Windows.
        value.data = QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                (text.size() + 1) * qsizetype(sizeof(WCHAR)));
    } else if (json.is_number_unsigned()) {
        const uint64_t number = json.get<uint64_t>();
        if (number <= 0xFFFFFFFFULL) {
            const DWORD dword = static_cast<DWORD>(number);
            value.type = REG_DWORD;
            value.data = QByteArray(reinterpret_cast<const char*>(&dword), sizeof(dword));
        } else {
            value.type = REG_QWORD;
            value.data = QByteArray(reinterpret_cast<const char*>(&number), sizeof(number));
        }
    }
    return value;
}

// Asks the host whether it keeps its clock synchronised; nothing when it cannot tell in time.
std::optional<bool> registryHostTimeSync() {
    QProcess process;
    process.setProgram(QStringLiteral("timedatectl"));
    process.setArguments({QStringLiteral("show"), QStringLiteral("-p"), QStringLiteral("NTP"),
                          QStringLiteral("--value")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(kRegistryProbeTimeoutMs)) return std::nullopt;
    if (!process.waitForFinished(kRegistryProbeTimeoutMs)) {
        process.kill();
        process.waitForFinished(kRegistryProbeTimeoutMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    const QByteArray answer = process.readAllStandardOutput().trimmed();
    if (answer == "yes") return true;
    if (answer == "no") return false;
    return std::nullopt;
}

std::optional<RegistryValue> registryHostDefault(bool machineHive, const QString& key,
                                                 const QString& name) {
    if (!machineHive || key.compare(kRegistryTimeServiceKey, Qt::CaseInsensitive) != 0 ||
        name.compare(QStringLiteral("Type"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const std::optional<bool> synchronised = registryHostTimeSync();
    if (!synchronised) return std::nullopt;
    return registryFromJson(*synchronised ? "NTP" : "NoSync");
}

std::optional<RegistryValue> registryFind(bool machineHive, const QString& key,
                                          const QString& name) {
    const nlohmann::ordered_json root = registryLoad();
    const nlohmann::ordered_json* hive =
        registryMember(root, machineHive ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                         : QStringLiteral("HKEY_CURRENT_USER"));
    if (hive == nullptr) {
        hive = registryMember(root, machineHive ? QStringLiteral("HKLM") : QStringLiteral("HKCU"));
    }
    const nlohmann::ordered_json* keyJson = hive ? registryMember(*hive, key) : nullptr;
    const nlohmann::ordered_json* valueJson = keyJson ? registryMember(*keyJson, name) : nullptr;
    if (valueJson != nullptr) {
        if (valueJson->is_null()) return std::nullopt;
        return registryFromJson(*valueJson);
    }
    return registryHostDefault(machineHive, key, name);
}

bool registryTypeAllowed(DWORD type, DWORD flags) {
    switch (type) {
        case REG_SZ:
            return (flags & RRF_RT_REG_SZ) != 0;
        case REG_DWORD:
            return (flags & RRF_RT_REG_DWORD) != 0;
        case REG_QWORD:
            return (flags & RRF_RT_REG_QWORD) != 0;
        default:
            return (flags & RRF_RT_REG_NONE) != 0;
    }
}

}  // namespace

LSTATUS RegGetValueW(HKEY hkey, LPCWSTR lpSubKey, LPCWSTR lpValue, DWORD dwFlags, LPDWORD pdwType,
                     PVOID pvData, LPDWORD pcbData) {
    if (hkey != HKEY_LOCAL_MACHINE && hkey != HKEY_CURRENT_USER) return ERROR_INVALID_HANDLE;
    if ((dwFlags & RRF_RT_ANY) == 0 || (pvData != nullptr && pcbData == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    const DWORD capacity = pcbData != nullptr ? *pcbData : 0;
    const auto fail = [&](LSTATUS status) {
        if ((dwFlags & RRF_ZEROONFAILURE) != 0 && pvData != nullptr) {
            std::memset(pvData, 0, capacity);
        }
        return status;
    };

    const std::optional<RegistryValue> value =
        registryFind(hkey == HKEY_LOCAL_MACHINE, registryText(lpSubKey), registryText(lpValue));
    if (!value) return fail(ERROR_FILE_NOT_FOUND);
    if (!registryTypeAllowed(value->type, dwFlags)) return fail(ERROR_UNSUPPORTED_TYPE);
    if (pdwType != nullptr) *pdwType = value->type;

    const auto size = static_cast<DWORD>(value->data.size());
    if (pcbData == nullptr) return ERROR_SUCCESS;
    *pcbData = size;
    if (pvData == nullptr) return ERROR_SUCCESS;
    if (capacity < size) return fail(ERROR_MORE_DATA);
    std::memcpy(pvData, value->data.constData(), size);
    return ERROR_SUCCESS;
}

namespace win32 {

QString registryFilePath() {
    const QString fromEnvironment = qEnvironmentVariable("ZENTIL_WIN32_REGISTRY");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ZentilFnB/win32_registry.json");
}

}  // namespace win32
