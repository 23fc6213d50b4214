#include "vespane/vespane_plugin_c_api.h"

#include <QtGlobal>

#include "vespane_plugin.h"

void VespanePluginRegisterWithRegistrar(ZentilPluginRegistrarRef registrar) {
    if (registrar == nullptr) {
        qWarning("vespane_plugin: registration without a registrar is ignored");
        return;
    }
    vespane::VespanePlugin::registerWithRegistrar(engine::PluginRegistrar::fromHandle(registrar));
}
