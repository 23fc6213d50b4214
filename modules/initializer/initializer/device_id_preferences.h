#pragma once

#include "common/services/device_utils.h"
#include "data/data_paths.h"

// Where DeviceUtils keeps the identity it generates on a machine without a system machine id:
// the preference "generatedDeviceId". The common step asks for the identity before the data step
// has opened the preferences, so until then this store reads and writes the preferences file
// itself (repaired first, exactly as the data step would open it; every write takes the file's
// lock and re-reads it, so the data step later loads what was written). Once the preferences are
// open it goes through them.
DeviceUtils::IdStore devicePreferencesIdStore(DataPaths paths);
