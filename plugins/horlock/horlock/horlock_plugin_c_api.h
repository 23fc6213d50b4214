#pragma once

#include "engine/plugin_registrar.h"

#if defined(_WIN32)
#if defined(HORLOCK_PLUGIN_IMPL)
#define HORLOCK_PLUGIN_API __declspec(dllexport)
#else
#define HORLOCK_PLUGIN_API __declspec(dllimport)
#endif
#else
#define HORLOCK_PLUGIN_API __attribute__((visibility("default")))
#endif

// Registers the device-clock plug-in on the engine whose registrar `registrar` names. The runner
// calls it once per engine, at start-up.
extern "C" HORLOCK_PLUGIN_API void HorlockPluginRegisterWithRegistrar(
    ZentilPluginRegistrarRef registrar);
