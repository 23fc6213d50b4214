#pragma once

#include <QString>

#include "network/http_headers.h"

struct DeviceIdentity;

// The header set that a sign-in installs on the system families: device id, device name (plain
// ASCII), operating-system version, build version, edition name and the bearer token.
HttpHeaders signInHeaders(const DeviceIdentity& identity, const QString& accessToken);

// A device name as a header can carry it: Vietnamese letters without their marks, then every
// character outside the printable ASCII range as a space.
QString deviceNameHeaderText(const QString& deviceName);
