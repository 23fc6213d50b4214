#include "engine/view_controller.h"

#include <QEvent>
#include <QImage>
#include <QTimer>

#include "engine/child_instance.h"
#include "engine/engine.h"

namespace engine {

ViewWidget::ViewWidget(Engine* engine, QWidget* parent) : QWidget(parent), engine_(engine) {
    setFocusPolicy(Qt::StrongFocus);
}

ViewWidget::~ViewWidget() {
    if (root_) root_->removeEventFilter(this);
    if (engine_) engine_->detachView();
}

const QImage& ViewWidget::lastOffscreenFrame() const {
    static const QImage none;
    return offscreen_ ? *offscreen_ : none;
}

void ViewWidget::setRoot(QWidget* root) {
    if (root == root_) return;
    if (root_) {
        root_->removeEventFilter(this);
        root_->hide();
        root_->deleteLater();
    }
    root_ = root;
    if (root_) {
        root_->setParent(this);
        root_->setGeometry(rect());
        root_->installEventFilter(this);
        root_->show();
        setFocusProxy(root_);
    }
    requestFrame();
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (root_) root_->setGeometry(rect());
}

void ViewWidget::requestFrame() {
    if (frameQueued_) return;
    frameQueued_ = true;
    QTimer::singleShot(0, this, [this] { produceFrame(); });
}

void ViewWidget::produceFrame() {
    frameQueued_ = false;
    if (!root_) return;  // nothing to draw until the application gives its root
    if (isVisible()) {
        root_->update();
        return;
    }
    // Still hidden (the window waits for the first frame): draw into an image instead. A hidden
    // widget gets no resize events, so the root is sized here.
    root_->setGeometry(rect());
    const qreal dpr = devicePixelRatioF();
    QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    if (!offscreen_ || offscreen_->size() != pixels) {
        offscreen_ = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
        offscreen_->setDevicePixelRatio(dpr);
    }
    offscreen_->fill(Qt::transparent);
    root_->render(offscreen_.get());
}

bool ViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root_ && event->type() == QEvent::Paint && !paintReportQueued_) {
        // Reported once the paint has finished and the event loop turns.
        paintReportQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            paintReportQueued_ = false;
            if (engine_) engine_->framePainted();
        });
    }
    return QWidget::eventFilter(watched, event);
}

ViewController::ViewController(int width, int height, std::unique_ptr<Engine> engine)
    : engine_(std::move(engine)) {
    if (!engine_) {
        error_ = QStringLiteral("no engine");
        return;
    }
    if (!engine_->runsInChildProcess() && !engine_->willRunInChildProcess()) {
        view_ = std::make_unique<ViewWidget>(engine_.get());
        view_->resize(std::max(1, width), std::max(1, height));
        engine_->attachView(view_.get());
    }
    if (!engine_->run()) {
        error_ = engine_->errorString();
        view_.reset();
        engine_.reset();
        return;
    }
    if (ChildInstance* child = engine_->childInstance()) {
        child->setWindowGeometry(QRect(0, 0, std::max(1, width), std::max(1, height)));
    }
}

ViewController::ViewController(int width, int height, const EngineProject& project)
    : ViewController(width, height, std::make_unique<Engine>(project)) {}

ViewController::~ViewController() {
    view_.reset();
    engine_.reset();
}

bool ViewController::handleTopLevelEvent(QWidget* window, QEvent* event) {
    if (!engine_) return false;
    if (event->type() == QEvent::WindowActivate && view_) view_->setFocus();
    return engine_->offerTopLevelEvent(window, event);
}

void ViewController::forceRedraw() {
    if (engine_) engine_->forceRedraw();
}

}  // namespace engine
