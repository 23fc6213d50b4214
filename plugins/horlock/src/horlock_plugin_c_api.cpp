#include "horlock/horlock_plugin_c_api.h"

#include <QtGlobal>

#include "horlock_plugin.h"

void HorlockPluginRegisterWithRegistrar(ZentilPluginRegistrarRef registrar) {
    if (registrar == nullptr) {
        qWarning("horlock_plugin: registration without a registrar is ignored");
        return;
    }
    device_time_guard::HorlockPlugin::RegisterWithRegistrar(
        engine::PluginRegistrar::fromHandle(registrar));
}
