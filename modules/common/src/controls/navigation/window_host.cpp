#include "common/controls/navigation/window_host.h"

#include "common/controls/feedback/toast_manager.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/overlay_manager.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/app_theme.h"
#include "common/controls/theme/kit_fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>

#include <cmath>
#include <vector>

namespace {
std::vector<QPointer<WindowHost>>& windowHostsAlive() {
    static std::vector<QPointer<WindowHost>> hosts;
    return hosts;
}
QPointer<WindowHost>& windowHostPrimarySlot() {
    static QPointer<WindowHost> primary;
    return primary;
}
}  // namespace

WindowHost::WindowHost(QWidget* parent) : QWidget(parent) {
    KitFonts::ensureLoaded();
    // The themes register their palettes on first use; the light mode is forced.
    radiantYellowTheme();
    darkTheme();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::lightPalette().background);
    setPalette(pal);

    navigator_ = new Navigator(this);
    overlays_ = new OverlayManager(this);
    toasts_ = new ToastContainer(this);
    windowHostsAlive().push_back(this);
    refreshMetrics();
    // The root view hears every pointer-down in its window (auto-lock, notification sound).
    CommonFunc::watchGlobalTaps();
}

WindowHost::~WindowHost() {
    std::erase_if(windowHostsAlive(),
                  [this](const QPointer<WindowHost>& h) { return !h || h == this; });
}

WindowHost* WindowHost::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<const WindowHost*>(w)) return const_cast<WindowHost*>(host);
    }
    return nullptr;
}

WindowHost* WindowHost::primary() {
    if (windowHostPrimarySlot()) return windowHostPrimarySlot();
    for (const auto& h : windowHostsAlive()) {
        if (h) return h;
    }
    return nullptr;
}

void WindowHost::setPrimary(WindowHost* host) {
    windowHostPrimarySlot() = host;
}

WindowHost* WindowHost::resolve(const QWidget* context) {
    if (WindowHost* h = of(context)) return h;
    return primary();
}

std::vector<WindowHost*> WindowHost::all() {
    std::vector<WindowHost*> out;
    for (const auto& h : windowHostsAlive()) {
        if (h) out.push_back(h);
    }
    return out;
}

void WindowHost::refreshMetrics() {
    AppDimen::of(this);
    AppColors::of(this);
}

double WindowHost::devicePixelRatio() const {
    return devicePixelRatio_.value_or(devicePixelRatioF());
}

void WindowHost::setDevicePixelRatio(std::optional<double> ratio) {
    // A ratio that is not a positive finite number would lay pages out at no size at all.
    if (ratio && !(std::isfinite(*ratio) && *ratio > 0)) ratio.reset();
    devicePixelRatio_ = ratio;
    refreshMetrics();
    updateGeometry();
    update();
}

void WindowHost::restack() {
    navigator_->lower();
    toasts_->raise();
}

void WindowHost::keyPressEvent(QKeyEvent* event) {
    // With no widget focused the platform hands keys to the window itself; Escape still closes
    // what the top route lets close instead of reaching nothing.
    if (event->key() == Qt::Key_Escape && !QApplication::focusWidget()) {
        navigator_->handleEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowHost::resizeEvent(QResizeEvent*) {
    refreshMetrics();
    navigator_->setGeometry(rect());
    overlays_->relayout();
    toasts_->relayout();
    restack();
}

void WindowHost::showEvent(QShowEvent*) {
    refreshMetrics();
    navigator_->setGeometry(rect());
    overlays_->relayout();
    toasts_->relayout();
}
