#pragma once

#include <QString>

#include <functional>

class QWidget;
namespace QCoro {
template <typename T>
class Task;
}

// What the order screen's side pages (split, return, checking bill, table pickers) show besides
// themselves: toasts, the loading layer, a yes/no question and closing the page. Tests replace
// each function; `standard()` binds them to the application's ViewUtils and navigator.
struct SidePageUi {
    // Tablet-type screens lay rows out in columns; phone-type screens stack them.
    bool tablet = true;
    std::function<void(const QString&)> showToastError;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(QWidget* page)> close;
    // true only when the user confirmed with `yes`.
    std::function<QCoro::Task<bool>(QWidget* page, QString title, QString message, QString yes)>
        confirm;

    static SidePageUi standard();

    void toastError(const QString& text) const {
        if (showToastError) showToastError(text);
    }
    void toastSuccess(const QString& text) const {
        if (showToastSuccess) showToastSuccess(text);
    }
    void loading(bool on) const {
        if (on && showLoading) showLoading();
        if (!on && closeLoading) closeLoading();
    }
};
