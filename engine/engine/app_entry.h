#pragma once

// How the application module meets its engine. The module exports one C function per entry point,
// named "zentil_entry_" followed by the entry point's name, taking the engine handle and returning
// 0 when it started (anything else is a failed start). The entry function sets up the application
// (channel handlers, the root widget) and returns; the application then lives on the event loop.
//
//     ZENTIL_APP_ENTRY(main) {
//         auto* engine = engine::Engine::fromHandle(handle);
//         engine->setRootWidget(new RootWidget);
//         return 0;
//     }

typedef struct ZentilEngine* ZentilEngineRef;
typedef int (*ZentilEntryFunction)(ZentilEngineRef handle);

#define ZENTIL_ENTRY_PREFIX "zentil_entry_"

#if defined(_WIN32)
#define ZENTIL_APP_ENTRY(name) \
    extern "C" __declspec(dllexport) int zentil_entry_##name(ZentilEngineRef handle)
#else
#define ZENTIL_APP_ENTRY(name) \
    extern "C"                 \
        __attribute__((visibility("default"))) int zentil_entry_##name(ZentilEngineRef handle)
#endif
