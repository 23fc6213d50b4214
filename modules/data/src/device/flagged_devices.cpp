#include "flagged_devices.h"

#include "data/app_database.h"
#include "data/entities/device/device.h"
#include "data/store/box.h"

std::int64_t replaceFlaggedDevices(AppDatabase& database, std::optional<Device> login,
                                   std::optional<Device> master) {
    if (!login && !master) return 0;
    store::Box<Device>& box = database.box<Device>();
    return box.store().runInTransaction([&]() -> std::int64_t {
        for (Device row : box.getAll()) {
            const bool wasLogin = row.isLoginDevice;
            const bool wasMaster = row.isMasterDevice;
            if (login) row.isLoginDevice = false;
            if (master) row.isMasterDevice = false;
            if (row.isLoginDevice == wasLogin && row.isMasterDevice == wasMaster) continue;
            if (!row.isLoginDevice && !row.isMasterDevice) {
                box.remove(*row.id);
            } else {
                box.put(row);
            }
        }
        if (login && master && login->deviceId == master->deviceId) {
            login->isMasterDevice = true;
            master.reset();
        }
        std::int64_t firstId = 0;
        for (std::optional<Device>* fresh : {&login, &master}) {
            if (!*fresh) continue;
            Device row = **fresh;
            row.id.reset();
            if (auto stored = box.query(store::P<&Device::deviceId>.equals(row.deviceId)).findFirst()) {
                row.isLoginDevice = row.isLoginDevice || stored->isLoginDevice;
                row.isMasterDevice = row.isMasterDevice || stored->isMasterDevice;
            }
            const std::int64_t id = box.put(row);
            if (firstId == 0) firstId = id;
        }
        return firstId;
    });
}
