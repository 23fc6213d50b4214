#pragma once

#include <QString>

// Registers the background services in the container: the table locks, the order processing
// queue, the upload driver. The queues write the one store of a data folder, so only one
// process may run them there: the first to take the folder's "order_services.lock" registers
// them; any other process on the same folder (a second program started on it) registers none,
// and the home start then finds nothing to start. The lock is held for the rest of the run and
// a lock left by a killed process is taken over.
class ServicesConfig {
public:
    // True when this process owns the folder's queues and registered them.
    static bool init(const QString& dataFolder);
    // Drops the registrations and the lock (tests).
    static void reset();
};
