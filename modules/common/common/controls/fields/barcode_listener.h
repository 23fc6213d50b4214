#pragma once

#include "common/barcode/barcode_capture.h"
#include "common/controls/navigation/navigator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;

// Wraps a page and turns keyboard-wedge scanner bursts into one call of onScan, while typing into
// the page's text fields is left alone. A hidden 1 × 1 focus holder takes the keyboard while no
// text field has it; only the listener the registry makes active (the newest one inside a dialog,
// else the one on the top-most route) holds it. Focus that leaves a text field for anything else
// comes back to the active listener.
class CBarcodeListener : public QWidget {
    Q_OBJECT

public:
    CBarcodeListener(QWidget* child, std::function<void(const QString&)> onScan,
                     BarcodeCaptureSettings settings = {}, QWidget* parent = nullptr);
    ~CBarcodeListener() override;

    bool isActive() const { return active_; }
    bool isInDialog() const { return inDialog_; }
    // Alive, in a window, and not on a route that has been closed.
    bool isInViewTree() const;
    QWidget* focusNode() const { return focusNode_; }
    BarcodeCapture* capture() const { return capture_; }
    QWidget* child() const { return child_; }

    // Whether a text field holds the keyboard (the listener then keeps out of the way).
    static bool shouldDeferToEditableText();

    void setActive(bool active, bool forceFocus);
    void requestFocus(bool force = false);
    // What the focus holder does with a key; true when consumed.
    bool handleKeyEvent(QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    class FocusNode;
    void afterFrame(std::function<void()> fn);
    void handlePrimaryFocusChange();
    void registerAfterFrame();

    QWidget* child_ = nullptr;
    std::function<void(const QString&)> onScan_;
    BarcodeCapture* capture_ = nullptr;
    QWidget* focusNode_ = nullptr;
    bool active_ = false;
    bool inDialog_ = false;
    bool shownOnce_ = false;
};

// The registry of barcode listeners, in registration order; entries stay after unregistering
// until cleanup drops them (more than 30 s after their listener left the view tree).
class BarcodeListenerManager {
public:
    static constexpr qint64 kCleanupAfterMs = 30'000;

    static BarcodeListenerManager& instance();

    void registerListener(CBarcodeListener* listener);
    void unregisterListener(CBarcodeListener* listener);
    void setActive(CBarcodeListener* listener, bool active);
    // Registered entries whose listener is still in the view tree, in registration order.
    std::vector<CBarcodeListener*> getActiveListeners() const;
    bool contains(const CBarcodeListener* listener) const;
    void cleanup();
    int entryCount() const { return int(entries_.size()); }

    // Makes the right listener active: the newest inside a dialog, else the first on the top-most
    // route of its navigator; none when no listener is on the top-most route.
    void runUpdateLogic(bool forceFocus);
    // Tests: forget every entry.
    void resetForTests();

private:
    struct Entry {
        const CBarcodeListener* key;
        QPointer<CBarcodeListener> listener;
        bool isActive = false;
        bool isRegistered = true;
        qint64 lastActivatedMs = 0;
    };
    void activate(CBarcodeListener* chosen, const std::vector<CBarcodeListener*>& all,
                  bool forceFocus);
    std::vector<Entry> entries_;
};

// Attached to the application's navigator: after a push or removal it chooses the active
// listener (then cleans the registry); after a pop it chooses with forced focus, so the page that
// comes back on top takes the keyboard even from a text field.
class BarcodeNavigatorObserver : public NavigatorObserver {
public:
    void didPush(Route* route, Route* previousRoute) override;
    void didPop(Route* route, Route* previousRoute) override;
    void didRemove(Route* route, Route* previousRoute) override;
    // For pages that change what is shown without a navigator event (the home page's tabs).
    static void triggerManualUpdate();
};

// The place kept for NFC card reading beside the barcode listener: it shows its child and reads
// nothing.
class CNfcListener : public QWidget {
    Q_OBJECT

public:
    explicit CNfcListener(QWidget* child, QWidget* parent = nullptr);
};

class NfcNavigatorObserver : public NavigatorObserver {
public:
    // Never filled: no NFC reading takes place.
    int listenerCount() const { return 0; }
};
