#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
struct SelectableDevice;

namespace QCoro {
template <typename T>
class Task;
}

// What the session code shows on screen. The application shell implements it with the control
// kit (dialogs, loading layer, root navigator) and registers it in the ServiceLocator. A context
// is the page a dialog belongs to; it is "mounted" while the object lives.
class SessionUi {
public:
    virtual ~SessionUi() = default;

    // The root navigator's current page, or null when no page is shown.
    virtual QObject* currentContext() = 0;
    virtual void showLoading(QObject* context) = 0;
    virtual void closeLoading() = 0;
    // A notice that a tap outside does not close: title "systemNotification" with its close
    // button, the message, one button "understood". Returns when it closed.
    virtual QCoro::Task<void> showSystemNotice(QObject* context, const QString& message) = 0;
    // The device-selection dialog; onSelect runs for the chosen device. Returns when it closed.
    virtual QCoro::Task<void> showSelectDevice(
        QObject* context, const QList<SelectableDevice>& devices,
        std::function<void(const SelectableDevice&)> onSelect) = 0;

    // The sign-out confirmation ("logout", "msgLogout"; cancel and agree), which a tap outside
    // does not close: true when the user agreed.
    virtual QCoro::Task<bool> showLogoutDialog(QObject* context) = 0;
    // The choice while a shift is open ("msgLogoutWithOpenShift"): true to close the shift first,
    // false to sign out at once, none when closed with its × button.
    virtual QCoro::Task<std::optional<bool>> showCloseShiftDialog(QObject* context) = 0;

    static std::shared_ptr<SessionUi> current();
};
