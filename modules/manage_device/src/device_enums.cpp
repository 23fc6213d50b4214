#include "manage_device/device_enums.h"

#include "resources/s.h"

namespace DeviceEnums {

DeviceType deviceTypeOf(std::int64_t id) {
    switch (id) {
    case 1: return DeviceType::posOrder;
    case 2: return DeviceType::pda;
    case 4: return DeviceType::kds;
    default: return DeviceType::posCashier;
    }
}

DeviceNotificationType notificationTypeOf(std::int64_t id) {
    if (id == 1) return DeviceNotificationType::fromSubDevice;
    if (id == 2) return DeviceNotificationType::fromKds;
    return DeviceNotificationType::none;
}

QList<TimeLogout> timeLogouts() {
    return {TimeLogout::none, TimeLogout::s10, TimeLogout::s20, TimeLogout::s30, TimeLogout::m1,
            TimeLogout::m2,   TimeLogout::m3,  TimeLogout::m5,  TimeLogout::m10, TimeLogout::m30};
}

TimeLogout timeLogoutOf(std::int64_t seconds) {
    for (TimeLogout period : timeLogouts()) {
        if (static_cast<std::int64_t>(period) == seconds) return period;
    }
    return TimeLogout::none;
}

QList<DeviceType> pickableDeviceTypes() { return {DeviceType::posCashier, DeviceType::posOrder, DeviceType::kds}; }

QString title(DeviceType type) {
    const S s = S::current();
    switch (type) {
    case DeviceType::posCashier: return s.cashier();
    case DeviceType::posOrder:
    case DeviceType::pda: return s.posOrder();
    case DeviceType::kds: return s.kds();
    }
    return s.cashier();
}

QString title(DeviceNotificationType type) {
    const S s = S::current();
    switch (type) {
    case DeviceNotificationType::none: return s.noReceiveNotification();
    case DeviceNotificationType::fromSubDevice: return s.receiveNotificationFromSubDevice();
    case DeviceNotificationType::fromKds: return s.receiveNotificationFromAllKds();
    }
    return s.noReceiveNotification();
}

QString title(MethodConnect method) {
    const S s = S::current();
    return method == MethodConnect::internet ? s.internet() : s.internalLan();
}

QString title(PrintType type) {
    const S s = S::current();
    return type == PrintType::yes ? s.print() : s.dontPrint();
}

QString title(TimeLogout period) {
    const S s = S::current();
    const int seconds = static_cast<int>(period);
    if (period == TimeLogout::none) return s.no();
    if (seconds < 60) return QString::number(seconds) + QLatin1Char(' ') + s.second();
    return QString::number(seconds / 60) + QLatin1Char(' ') + s.minute();
}

unsigned rgb(DeviceType type) {
    switch (type) {
    case DeviceType::posCashier: return 0xE28B19;
    case DeviceType::posOrder: return 0x22A06B;
    case DeviceType::pda: return 0x7C4DFF;
    case DeviceType::kds: return 0x03A9F4;
    }
    return 0xE28B19;
}

}  // namespace DeviceEnums
