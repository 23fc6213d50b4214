#pragma once

#include <functional>
#include <optional>

#include "common/controls/navigation/navigator.h"

class QWidget;

// What a route generator answers for a name it knows: the settings it was asked with, the
// builder of the page and whether the page is a full-screen dialog (no route of this application
// is one).
struct RouteSpec {
    RouteSettings settings;
    std::function<QWidget*(const RouteSettings&)> builder;
    bool fullscreenDialog = false;
};

// A module's route generator: the description of a name it knows, none for any other name. Asking builds
// nothing; only the description's builder makes the page.
using RouteGenerator = std::function<std::optional<RouteSpec>(const RouteSettings&)>;
