// The application's entry points. The engine runs "main" for the main window and
// "secondaryDisplayMain" for the customer display.
#include "engine/engine.h"
#include "placeholder_root.h"

ZENTIL_APP_ENTRY(main) {
    engine::Engine::fromHandle(handle)->setRootWidget(
        new PlaceholderRoot(QStringLiteral(ZENTIL_VERSION)));
    return 0;
}

ZENTIL_APP_ENTRY(secondaryDisplayMain) {
    engine::Engine::fromHandle(handle)->setRootWidget(new PlaceholderRoot(QString()));
    return 0;
}
