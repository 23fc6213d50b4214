#include "common/network_info/local_network_address.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "common/network_info/network_info.h"
#include "common/utils/validation_utils.h"

namespace {

struct LocalAddressCandidate {
    QString name;
    QString address;
    int score = 0;
};

bool localAddressContainsAny(const QString& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return name.contains(QLatin1String(word)); });
}

// Linux names its wired and wireless adapters by bus position ("enp3s0", "eno1", "wlo1",
// "wlp2s0"); they count as the Ethernet and Wi-Fi they are.
bool localAddressIsLinuxLanName(const QString& name) {
    return name.size() > 2 &&
           (name.startsWith(QLatin1String("en")) || name.startsWith(QLatin1String("wl"))) &&
           QLatin1String("opsx").contains(name.at(2));
}

// "lo" is the loopback only as a whole name ("lo", "lo0"); as a bare substring it would also
// sink "wlo1" and "Local Area Connection" below every virtual bridge.
bool localAddressIsLoopbackName(const QString& name) {
    if (name.contains(QLatin1String("loopback"))) return true;
    if (!name.startsWith(QLatin1String("lo"))) return false;
    for (qsizetype i = 2; i < name.size(); ++i) {
        if (!name.at(i).isDigit()) return false;
    }
    return true;
}

}  // namespace

int LocalNetworkAddress::scoreInterface(const QString& interfaceName) {
    const QString name = interfaceName.toLower();
    int score = 0;
    if (localAddressContainsAny(name, {"wlan", "wifi", "wi-fi", "ethernet", "eth"}) ||
        localAddressIsLinuxLanName(name)) {
        score += 50;
    }
    if (localAddressContainsAny(name, {"en0", "en1"})) score += 40;
    if (localAddressContainsAny(name, {"rmnet", "ccmni", "pdp_ip"})) score += 20;
    if (localAddressContainsAny(name,
                                {"tun", "utun", "tap", "tailscale", "wg", "zerotier", "zt"})) {
        score -= 100;
    }
    if (localAddressContainsAny(name,
                                {"docker", "veth", "bridge", "br-", "vmnet", "vbox", "virbr"})) {
        score -= 80;
    }
    if (localAddressIsLoopbackName(name)) score -= 200;
    return score;
}

bool LocalNetworkAddress::isPrivateIPv4(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    std::array<qlonglong, 4> numbers{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[size_t(i)] = parts[i].toLongLong(&ok);
        if (!ok) return false;
    }
    const qlonglong first = numbers[0];
    const qlonglong second = numbers[1];
    return first == 10 || (first == 192 && second == 168) ||
           (first == 172 && second >= 16 && second <= 31);
}

std::optional<QString> LocalNetworkAddress::getIpAddress(
    const QList<NetworkInterfaceAddresses>& interfaces) {
    std::optional<QString> fallback;
    QList<LocalAddressCandidate> candidates;
    for (const auto& interface : interfaces) {
        for (const QHostAddress& address : interface.addresses) {
            if (address.isLoopback()) continue;
            const QString text = address.toString();
            if (!fallback) fallback = text;
            if (isPrivateIPv4(text)) {
                candidates.push_back({interface.name, text, scoreInterface(interface.name)});
            }
        }
    }
    if (candidates.isEmpty()) return fallback;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LocalAddressCandidate& a, const LocalAddressCandidate& b) {
                         if (a.score != b.score) return a.score > b.score;
                         const int byName = a.name.toLower().compare(b.name.toLower());
                         if (byName != 0) return byName < 0;
                         return a.address.compare(b.address) < 0;
                     });
    return candidates.first().address;
}

std::optional<QString> LocalNetworkAddress::getIpAddress(const NetworkInfo& info) {
    try {
        return getIpAddress(info.interfaces());
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> LocalNetworkAddress::getDefaultGatewayIp(const NetworkInfo& info) {
    const std::optional<QString> ip = getIpAddress(info);
    if (!ip || !ValidationUtils::isIpAddress(*ip)) return std::nullopt;
    QStringList parts = ip->split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    parts[3] = QStringLiteral("1");
    return parts.join(QLatin1Char('.'));
}
