#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "engine/engine.h"
#include "engine/view_controller.h"
#include "plugin_registrant.h"
#include "windows_steps.h"

namespace runner {

HostWindow::HostWindow(engine::EngineProject project) : project_(std::move(project)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

HostWindow::~HostWindow() {
    onTeardown();
}

bool HostWindow::create(const QString& title, const QPoint& origin, const QSize& size) {
    onTeardown();
    setWindowTitle(title);
    move(origin);
    resize(size);
    applyTitleBarTheme(this);
    return onCreate();
}

bool HostWindow::onCreate() {
    controller_ = std::make_unique<engine::ViewController>(width(), height(), project_);
    if (!controller_->engine() || !controller_->view()) {
        error_ = controller_->errorString();
        controller_.reset();
        return false;
    }
    engine::Engine* eng = controller_->engine();
    registerPlugins(eng);
    layout()->addWidget(controller_->view());
    controller_->view()->setFocus();
    eng->setNextFrameCallback([this] {
        show();
        if (onFirstFrameShown) onFirstFrameShown();
    });
    controller_->forceRedraw();
    return true;
}

void HostWindow::onTeardown() {
    if (!controller_) return;
    auto controller = std::move(controller_);
    if (controller->view()) layout()->removeWidget(controller->view());
    controller.reset();  // the view, then the engine and its plug-ins
}

bool HostWindow::event(QEvent* e) {
    if (controller_ && controller_->handleTopLevelEvent(this, e)) return true;
    switch (e->type()) {
        case QEvent::ApplicationFontChange:
        case QEvent::FontChange:
            if (controller_) controller_->engine()->reloadSystemFonts();
            break;
        case QEvent::ThemeChange:
            applyTitleBarTheme(this);
            break;
        case QEvent::WindowActivate:
            if (controller_ && controller_->view()) controller_->view()->setFocus();
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

void HostWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    onTeardown();
    if (quitOnClose_) QCoreApplication::exit(0);
}

}  // namespace runner
