#include "common/network_info/network_info.h"

#include <QNetworkInterface>

#include "common/di/service_locator.h"

std::shared_ptr<NetworkInfo> NetworkInfo::current() {
    if (auto registered = ServiceLocator::instance().getOrNull<NetworkInfo>()) return registered;
    static const auto system = std::make_shared<SystemNetworkInfo>();
    return system;
}

QList<NetworkInterfaceAddresses> SystemNetworkInfo::interfaces() const {
    QList<NetworkInterfaceAddresses> out;
    const auto all = QNetworkInterface::allInterfaces();
    out.reserve(all.size());
    for (const QNetworkInterface& interface : all) {
        NetworkInterfaceAddresses entry;
        entry.name = interface.humanReadableName();
        for (const QNetworkAddressEntry& address : interface.addressEntries()) {
            entry.addresses.push_back(address.ip());
        }
        out.push_back(std::move(entry));
    }
    return out;
}
