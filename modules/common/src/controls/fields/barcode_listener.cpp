#include "common/controls/fields/barcode_listener.h"

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/window_host.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
bool barcodeIsEditable(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) {
        return true;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return false;
}

BarcodeKeyEvent barcodeKeyEventFrom(const QKeyEvent* e) {
    BarcodeKeyEvent out;
    if (e->type() == QEvent::KeyRelease) {
        out.phase = BarcodeKeyPhase::up;
    } else {
        out.phase = e->isAutoRepeat() ? BarcodeKeyPhase::repeat : BarcodeKeyPhase::down;
    }
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            out.kind = BarcodeKeyKind::enter;
            break;
        case Qt::Key_Shift:
            out.kind = BarcodeKeyKind::shift;
            break;
        case Qt::Key_Control:
        case Qt::Key_Meta:
            out.kind = BarcodeKeyKind::control;
            break;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            out.kind = BarcodeKeyKind::alt;
            break;
        default:
            out.kind = BarcodeKeyKind::other;
    }
    out.character = e->text();
    return out;
}
}  // namespace

// The hidden focus holder: 1 × 1, clear, no cursor; not a text field, so it never counts as one.
class CBarcodeListener::FocusNode : public QWidget {
public:
    FocusNode(CBarcodeListener* owner) : QWidget(owner), owner_(owner) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setGeometry(0, 0, 1, 1);
        setObjectName(QStringLiteral("BarcodeListener-%1").arg(quintptr(owner), 0, 16));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (owner_->handleKeyEvent(e)) {
            e->accept();
        } else {
            e->ignore();
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override { keyPressEvent(e); }
    // Tab must reach the handler like any other key, not move the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    CBarcodeListener* owner_;
};

// ---- listener --------------------------------------------------------------------------------

CBarcodeListener::CBarcodeListener(QWidget* child, std::function<void(const QString&)> onScan,
                                   BarcodeCaptureSettings settings, QWidget* parent)
    : QWidget(parent), child_(child), onScan_(std::move(onScan)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child_) l->addWidget(child_);
    capture_ = new BarcodeCapture(
        [this](const QString& text) {
            if (onScan_) onScan_(text);
        },
        settings, this);
    focusNode_ = new FocusNode(this);
    focusNode_->raise();
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (active_ && isInViewTree()) handlePrimaryFocusChange();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) return;
        afterFrame([this] {
            if (!isInViewTree()) return;
            BarcodeListenerManager::instance().registerListener(this);
            requestFocus(false);
        });
    });
}

CBarcodeListener::~CBarcodeListener() {
    capture_->reset();
    BarcodeListenerManager::instance().unregisterListener(this);
}

void CBarcodeListener::afterFrame(std::function<void()> fn) {
    QTimer::singleShot(0, this, std::move(fn));
}

bool CBarcodeListener::isInViewTree() const {
    if (!WindowHost::of(this) && !window()->isVisible()) return false;
    Route* route = Route::of(this);
    return !route || route->isActive();
}

bool CBarcodeListener::shouldDeferToEditableText() {
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (barcodeIsEditable(w)) return true;
    }
    return false;
}

void CBarcodeListener::setActive(bool active, bool forceFocus) {
    const bool changed = active != active_;
    active_ = active;
    if (active && (changed || forceFocus)) {
        afterFrame([this, forceFocus] { requestFocus(forceFocus); });
    } else if (!active && changed) {
        capture_->reset();
    }
}

void CBarcodeListener::requestFocus(bool force) {
    if (!active_ || !isInViewTree()) return;
    if (!force && shouldDeferToEditableText()) return;
    focusNode_->setFocus(Qt::OtherFocusReason);
}

void CBarcodeListener::handlePrimaryFocusChange() {
    if (shouldDeferToEditableText() || focusNode_->hasFocus()) return;
    afterFrame([this] {
        if (isInViewTree() && active_ && !focusNode_->hasFocus() && !shouldDeferToEditableText()) {
            requestFocus(true);
        }
    });
}

bool CBarcodeListener::handleKeyEvent(QKeyEvent* event) {
    if (!active_ || !isInViewTree()) return false;
    return capture_->handleKeyEvent(barcodeKeyEventFrom(event));
}

void CBarcodeListener::registerAfterFrame() {
    afterFrame([this] {
        if (isInViewTree() && !BarcodeListenerManager::instance().contains(this)) {
            BarcodeListenerManager::instance().registerListener(this);
        }
    });
}

void CBarcodeListener::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    inDialog_ = ViewUtils::isInDialog(this);
    if (!shownOnce_) {
        shownOnce_ = true;
        registerAfterFrame();
    }
}

bool CBarcodeListener::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) {
        inDialog_ = ViewUtils::isInDialog(this);
        if (shownOnce_) registerAfterFrame();
    }
    return QWidget::event(e);
}

// ---- registry --------------------------------------------------------------------------------

BarcodeListenerManager& BarcodeListenerManager::instance() {
    static BarcodeListenerManager manager;
    return manager;
}

void BarcodeListenerManager::registerListener(CBarcodeListener* listener) {
    const qint64 now = Clock::instance().monotonicMs();
    for (Entry& e : entries_) {
        if (e.key == listener) {
            e.isRegistered = true;
            e.listener = listener;
            e.lastActivatedMs = now;
            return;
        }
    }
    entries_.push_back({listener, listener, false, true, now});
    BarcodeNavigatorObserver::triggerManualUpdate();
}

void BarcodeListenerManager::unregisterListener(CBarcodeListener* listener) {
    for (Entry& e : entries_) {
        if (e.key == listener) {
            e.isRegistered = false;
            e.isActive = false;
            BarcodeNavigatorObserver::triggerManualUpdate();
            return;
        }
    }
}

void BarcodeListenerManager::setActive(CBarcodeListener* listener, bool active) {
    for (Entry& e : entries_) {
        if (e.key == listener) {
            e.isActive = active;
            if (active) e.lastActivatedMs = Clock::instance().monotonicMs();
            return;
        }
    }
}

std::vector<CBarcodeListener*> BarcodeListenerManager::getActiveListeners() const {
    std::vector<CBarcodeListener*> out;
    for (const Entry& e : entries_) {
        if (e.isRegistered && e.listener && e.listener->isInViewTree()) out.push_back(e.listener);
    }
    return out;
}

bool BarcodeListenerManager::contains(const CBarcodeListener* listener) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [listener](const Entry& e) { return e.key == listener; });
}

void BarcodeListenerManager::cleanup() {
    const qint64 now = Clock::instance().monotonicMs();
    std::erase_if(entries_, [now](const Entry& e) {
        const bool gone = !e.listener || !e.listener->isInViewTree();
        return !e.isRegistered && gone && now - e.lastActivatedMs > kCleanupAfterMs;
    });
}

void BarcodeListenerManager::activate(CBarcodeListener* chosen,
                                      const std::vector<CBarcodeListener*>& all, bool forceFocus) {
    for (CBarcodeListener* l : all) {
        if (l == chosen) continue;
        setActive(l, false);
        l->setActive(false, forceFocus);
    }
    if (chosen) {
        setActive(chosen, true);
        chosen->setActive(true, forceFocus);
    }
}

void BarcodeListenerManager::runUpdateLogic(bool forceFocus) {
    const std::vector<CBarcodeListener*> listeners = getActiveListeners();
    if (listeners.empty()) return;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if ((*it)->isInDialog()) {
            activate(*it, listeners, forceFocus);
            return;
        }
    }
    for (CBarcodeListener* l : listeners) {
        Route* route = Route::of(l);
        if (route && route->isCurrent()) {
            activate(l, listeners, forceFocus);
            return;
        }
    }
    activate(nullptr, listeners, forceFocus);
}

void BarcodeListenerManager::resetForTests() {
    entries_.clear();
}

// ---- observer --------------------------------------------------------------------------------

namespace {
void barcodeAfterFrame(std::function<void()> fn) {
    QTimer::singleShot(0, qApp, std::move(fn));
}
}  // namespace

void BarcodeNavigatorObserver::didPush(Route*, Route*) {
    barcodeAfterFrame([] {
        BarcodeListenerManager::instance().runUpdateLogic(false);
        BarcodeListenerManager::instance().cleanup();
    });
}

void BarcodeNavigatorObserver::didRemove(Route*, Route*) {
    didPush(nullptr, nullptr);
}

void BarcodeNavigatorObserver::didPop(Route*, Route*) {
    // The route has been popped by now; the page back on top takes the keyboard after the next
    // frame, even from a text field that kept it.
    barcodeAfterFrame(
        [] { barcodeAfterFrame([] { BarcodeListenerManager::instance().runUpdateLogic(true); }); });
}

void BarcodeNavigatorObserver::triggerManualUpdate() {
    barcodeAfterFrame([] { BarcodeListenerManager::instance().runUpdateLogic(false); });
}

CNfcListener::CNfcListener(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
}
