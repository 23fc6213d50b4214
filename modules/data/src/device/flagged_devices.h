#pragma once

#include <cstdint>
#include <optional>

class AppDatabase;
struct Device;

// Rewrites the login and/or master device record in one transaction. The rows that held a
// rewritten flag lose it; a row that still holds the other flag stays, and the new row of the
// same device keeps the flag that was not rewritten, so one device can be both. Returns the
// store id of the new login row (or of the master row when only that was given), 0 when neither.
std::int64_t replaceFlaggedDevices(AppDatabase& database, std::optional<Device> login,
                                   std::optional<Device> master);
