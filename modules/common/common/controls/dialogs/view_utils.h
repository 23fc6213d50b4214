#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

struct ViewUtilsConfirmDialogArgs {
    std::optional<QString> title;    // "Xác nhận"
    std::optional<QString> message;  // centred, maxLines lines
    QWidget* child = nullptr;        // shown when there is no message
    std::optional<int> maxLines;
    std::optional<QString> noText;   // "Đóng"
    std::optional<QString> yesText;  // "Xác nhận"
    std::function<void()> onNo;      // replaces closing with false
    std::function<void()> onYes;     // replaces closing with true
    bool showNoButton = true;
    std::optional<QColor> yesColor;  // the palette's secondary
    bool canDismiss = true;
};

struct ViewUtilsErrorDialogArgs {
    std::optional<QString> title;  // "Đã có lỗi xảy ra"
    std::optional<QString> confirmText;
    std::function<void()> onClosed;
    std::function<void()> onConfirmed;
};

struct ViewUtilsInputDialogArgs {
    std::optional<QString> hintText;
    std::optional<QString> initialText;
};

struct ViewUtilsToastPaymentArgs {
    bool isSuccess = true;
};

struct ViewUtilsOpenPageArgs {
    bool canDismiss = false;
    std::optional<double> dialogWidth;
};

// The application's standard dialogs, toasts, loading layer and page opening. Everything shows
// on the window of `context` (any widget of it), or on the main window when `context` is null.
// Dialogs are routes of that window's navigator and their callers await the answer; nothing here
// runs a nested event loop.
class ViewUtils {
public:
    static constexpr const char* kLoadingGroup = "loading";
    static constexpr const char* kNoticeGroup = "notice";
    static constexpr const char* kOverlayDialogGroup = "overlayDialog";

    // ---- dialogs ----
    using ConfirmDialogArgs = ViewUtilsConfirmDialogArgs;
    // true or false as the dialog was closed with; nothing for any other ending.
    static QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context,
                                                              ConfirmDialogArgs args = {});

    using ErrorDialogArgs = ViewUtilsErrorDialogArgs;
    // true exactly when the confirm button closed it.
    static QCoro::Task<bool> showErrorDialog(QWidget* context, const QString& error,
                                             ErrorDialogArgs args = {});

    using InputDialogArgs = ViewUtilsInputDialogArgs;
    // The confirmed text (empty included), or nothing when closed otherwise.
    static QCoro::Task<std::optional<QString>> showInputDialog(QWidget* context,
                                                               const QString& title,
                                                               InputDialogArgs args = {});

    // The one-time-code dialog around CInputOtp: `onComplete` gets the finished code (the dialog
    // then closes), `onResend` runs when a new code is asked for. Completes when the dialog
    // closes, however it closes.
    static QCoro::Task<void> showInputOtp(QWidget* context,
                                          std::function<void(const QString& code)> onComplete,
                                          std::function<void()> onResend, const QString& message,
                                          const QString& title);

    // The money keypad in a bottom sheet, starting from `initial`; done hands the typed amount
    // (0 when it does not read as a number) to `onDone` and closes the sheet. Returns at once.
    static void showNumpadKeyboard(QWidget* context, std::function<void(double)> onDone,
                                   double initial);

    // Neither the barrier nor the back action closes it; its select button closes it and then
    // runs `select`. Completes when the dialog closes.
    static QCoro::Task<void> showSelectDevice(QWidget* context,
                                              std::function<QCoro::Task<void>()> select);

    // Shows the view `builder` makes (given its close action) over a 20 % black layer that lets
    // the pages below react. Completes when the view is closed, whoever closes it.
    static QCoro::Task<void> showOverlayDialog(
        std::function<QWidget*(std::function<void()> close)> builder, QWidget* context = nullptr);

    // ---- toasts and notices ----
    static void showToastError(const QString& message);
    static void showToastSuccess(const QString& message);
    // Clears the toasts and every overlay entry (loading layer, notices, overlay dialogs).
    static void closeToast();
    using ToastPaymentArgs = ViewUtilsToastPaymentArgs;
    static void showToastPayment(ToastPaymentArgs args = {});
    static void showOnboardingComplete();

    // ---- loading layer ----
    // At most one loading layer: nested calls do not stack.
    static void showLoading(QWidget* context = nullptr);
    // One call closes the layer however many showLoading preceded it; safe when none shows.
    static void closeLoading();

    // ---- pages ----
    using OpenPageArgs = ViewUtilsOpenPageArgs;
    // Full screen on a phone-sized window (the named route), else `pageBuilder`'s page as a
    // dialog.
    static QCoro::Task<QVariant> openPage(QWidget* context, const QVariant& arguments,
                                          std::function<QWidget*()> pageBuilder,
                                          const QString& routeName, OpenPageArgs args = {});
    static QCoro::Task<QVariant> openPageAsDialog(QWidget* context, QWidget* page,
                                                  OpenPageArgs args = {});
    static QCoro::Task<QVariant> openPageNoRoute(QWidget* context, QWidget* page);
    // Opens the re-authentication page (ConfirmAuthen) full screen; once the user has proved
    // who they are, the page closes and then `action` runs. The back action cannot leave it, so
    // without a successful check the action never runs. Returns at once; false when there is
    // no navigator to open it on.
    static bool confirmAuthen(QWidget* context, std::function<void()> action);

    static double getScreenWidth(const QWidget* context);
    static double getScreenHeight(const QWidget* context);
    static bool isFirstRoute(const QWidget* context);
    static void hideKeyboard(const QWidget* context);
    static bool isInDialog(const QWidget* context);
};
