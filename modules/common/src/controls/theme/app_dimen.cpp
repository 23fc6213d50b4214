#include "common/controls/theme/app_dimen.h"

#include "common/controls/navigation/window_host.h"

#include <QWidget>

namespace {
AppDimen& appDimenSlot() {
    static AppDimen current;
    return current;
}
}  // namespace

AppDimen AppDimen::fromSize(double width, double height, double topPadding) {
    AppDimen d;
    d.width = width;
    d.height = height;
    d.screenType = screenTypeFor(width);
    d.isLandscape = width > height;
    d.topPadding = topPadding;
    return d;
}

const AppDimen& AppDimen::of(const QWidget* context) {
    const QWidget* area = nullptr;
    if (context) {
        area = WindowHost::of(context);
        if (!area) area = context->window();
    }
    if (area) {
        AppDimen d = fromSize(area->width(), area->height());
        const WindowHost* host = WindowHost::of(area);
        d.devicePixelRatio = host ? host->devicePixelRatio() : area->devicePixelRatioF();
        appDimenSlot() = d;
    }
    return appDimenSlot();
}

const AppDimen& AppDimen::current() {
    return appDimenSlot();
}

void AppDimen::setCurrent(const AppDimen& dimen) {
    appDimenSlot() = dimen;
}
