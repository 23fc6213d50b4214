#include "plugin_registrant.h"

#include <iterator>

#include "engine/engine.h"
#include "engine/plugin_registrar.h"
#include "horlock/horlock_plugin_c_api.h"
#include "printing/printing_stand_in.h"
#include "vespane/vespane_plugin_c_api.h"

namespace runner {
namespace {

using RegisterFunction = void (*)(ZentilPluginRegistrarRef);

// Plug-ins that come from outside this repository or from later work hold their place in the
// order with a registration that only claims the registrar under their name.
void standIn(ZentilPluginRegistrarRef) {}

struct PluginSlot {
    const char* name;
    RegisterFunction registerWith;
};

const PluginSlot kPluginSlots[] = {
    {"AppLinksPlugin", standIn},
    {"AudioPlaybackPlugin", standIn},
    {"AppUpdaterPlugin", standIn},
    {"ConnectivityPlugin", standIn},
    {"HorlockPlugin", HorlockPluginRegisterWithRegistrar},
    {"VespanePlugin", VespanePluginRegisterWithRegistrar},
    {"FileSelectionPlugin", standIn},
    {"FirebaseCorePlugin", standIn},
    {"TextToSpeechPlugin", standIn},
    {"DeviceIdentifierPlugin", standIn},
    {"PictureGalleryPlugin", standIn},
    {"ObjectDatabasePlugin", standIn},
    {"PdfRenderingPlugin", standIn},
    {"PermissionsPlugin", standIn},
    {"BluetoothThermalPrintingPlugin", standIn},
    {"QuillonPlugin", PrintingStandInRegisterWithRegistrar},
    {"SharingPlugin", standIn},
    {"SpeechToTextPlugin", standIn},
    {"UrlLaunchingPlugin", standIn},
};
static_assert(std::size(kPluginSlots) == 19);

}  // namespace

void registerPlugins(engine::Engine* engine) {
    for (const PluginSlot& slot : kPluginSlots) {
        slot.registerWith(engine->registrar(slot.name)->handle());
    }
}

}  // namespace runner
