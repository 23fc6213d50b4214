#pragma once

#include "engine/plugin_registrar.h"

#if defined(_WIN32)
#if defined(VESPANE_PLUGIN_IMPL)
#define VESPANE_PLUGIN_API __declspec(dllexport)
#else
#define VESPANE_PLUGIN_API __declspec(dllimport)
#endif
#else
#define VESPANE_PLUGIN_API __attribute__((visibility("default")))
#endif

// Registers the second-display plug-in on the main engine whose registrar `registrar` names. The
// runner calls it once at start-up.
extern "C" VESPANE_PLUGIN_API void VespanePluginRegisterWithRegistrar(ZentilPluginRegistrarRef registrar);
