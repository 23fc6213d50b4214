#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The role of a shop device; the number is what the server stores.
enum class DeviceType { posCashier = 0, posOrder = 1, pda = 2, kds = 4 };
// Which kitchen-display notifications a device takes.
enum class DeviceNotificationType { none = 0, fromSubDevice = 1, fromKds = 2 };
// How an order-taking device sends its orders.
enum class MethodConnect { internal = 0, internet = 1 };
enum class PrintType { no = 0, yes = 1 };
// The period before the PIN is asked again; the number is the seconds.
enum class TimeLogout { none = 0, s10 = 10, s20 = 20, s30 = 30, m1 = 60, m2 = 120, m3 = 180, m5 = 300, m10 = 600, m30 = 1800 };

namespace DeviceEnums {
// 0 cashier, 1 order-taking, 2 handheld, 4 kitchen display; anything else reads as cashier.
DeviceType deviceTypeOf(std::int64_t id);
DeviceNotificationType notificationTypeOf(std::int64_t id);
// The period of exactly that many seconds; none for any other number.
TimeLogout timeLogoutOf(std::int64_t seconds);
QList<TimeLogout> timeLogouts();
// The roles the form offers: a handheld is only ever read from a stored device.
QList<DeviceType> pickableDeviceTypes();

QString title(DeviceType type);
QString title(DeviceNotificationType type);
QString title(MethodConnect method);
QString title(PrintType type);
QString title(TimeLogout period);
// The colour of the role in the list (opaque RGB).
unsigned rgb(DeviceType type);
}  // namespace DeviceEnums
