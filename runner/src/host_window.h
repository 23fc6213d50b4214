#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "engine/engine_project.h"

namespace engine {
class ViewController;
}

namespace runner {

// The program's top-level window: hosts the engine's view, offers its events to the engine first,
// follows the title-bar theme, and stays hidden until the application's first frame.
// Sizes are device-independent pixels: Qt scales them by the monitor's DPI (a 150 % monitor gives
// a 1280 x 720 window 1920 x 1080 physical pixels), as the original multiplied by DPI / 96.
class HostWindow : public QWidget {
public:
    explicit HostWindow(engine::EngineProject project);
    ~HostWindow() override;

    // Makes the view controller (engine and view), registers the plug-ins and asks for the first
    // frame; the window shows itself on that frame. False when the engine or view cannot be
    // made (errorString() says why).
    bool create(const QString& title, const QPoint& origin, const QSize& size);
    void setQuitOnClose(bool quit) { quitOnClose_ = quit; }
    QString errorString() const { return error_; }
    engine::ViewController* controller() const { return controller_.get(); }

    // Runs once the window has been shown on the first frame.
    std::function<void()> onFirstFrameShown;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool onCreate();
    void onTeardown();

    engine::EngineProject project_;
    std::unique_ptr<engine::ViewController> controller_;
    bool quitOnClose_ = false;
    QString error_;
};

}  // namespace runner
