// The application's entry points. The engine runs "main" for the main window and
// "secondaryDisplayMain" for the customer display. The command-line arguments the engine passes
// are not read.
#include <memory>

#include "engine/engine.h"
#include "fnb/app_runner.h"
#include "fnb/fnb_config.h"

ZENTIL_APP_ENTRY(main) {
    AppRunner runner(std::make_shared<FnbConfig>());
    return runner.run(engine::Engine::fromHandle(handle));
}

ZENTIL_APP_ENTRY(secondaryDisplayMain) {
    return AppRunner::runSecondary(engine::Engine::fromHandle(handle));
}
