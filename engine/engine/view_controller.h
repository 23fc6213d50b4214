#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QImage;

namespace engine {

class Engine;
struct EngineProject;

// The widget the application draws into: it holds the application's root, filling it.
class ViewWidget : public QWidget {
public:
    explicit ViewWidget(Engine* engine, QWidget* parent = nullptr);
    ~ViewWidget() override;

    Engine* engine() const { return engine_; }
    QWidget* root() const { return root_; }
    void setRoot(QWidget* root);  // takes ownership
    // Schedules a frame: a repaint when shown, an off-screen render while hidden.
    void requestFrame();
    // The last off-screen frame (null until one was rendered while hidden).
    const QImage& lastOffscreenFrame() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Engine;
    void produceFrame();

    Engine* engine_;
    QWidget* root_ = nullptr;
    bool frameQueued_ = false;
    bool paintReportQueued_ = false;
    std::unique_ptr<QImage> offscreen_;
};

// Owns an engine and the view it draws into. Made of a size in device-independent pixels; makes
// the view, hands it to the engine and runs the engine. When the engine cannot run, engine() and
// view() are null and errorString() says why. An engine running in a child process has no view
// here: its window lives in the child (see ChildInstance).
class ViewController {
public:
    ViewController(int width, int height, std::unique_ptr<Engine> engine);
    ViewController(int width, int height, const EngineProject& project);
    // The view (and with it the application's widgets) goes first, then the engine.
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Engine* engine() const { return engine_.get(); }
    ViewWidget* view() const { return view_.get(); }
    QString errorString() const { return error_; }

    // Offers an event of the top-level window hosting the view; true when it was taken.
    bool handleTopLevelEvent(QWidget* window, QEvent* event);
    void forceRedraw();

private:
    std::unique_ptr<ViewWidget> view_;
    std::unique_ptr<Engine> engine_;
    QString error_;
};

}  // namespace engine
