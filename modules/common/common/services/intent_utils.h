#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace QCoro {
template <typename T>
class Task;
}

// Hands links to the operating system: web pages to the browser, numbers to the dialler, other
// applications by their URL scheme. Each answers whether the system took the link.
class IntentUtils {
public:
    // Opens a URL with the system's handler (QDesktopServices by default; tests replace it).
    using Launcher = std::function<bool(const QUrl&)>;
    static void setLauncher(Launcher launcher);

    // Only http and https addresses are opened.
    static QCoro::Task<bool> openBrowserURL(QString url);
    // "tel:" + the number; only digits, blanks and "+()-.*#" are accepted.
    static QCoro::Task<bool> callPhone(QString number);
    // A URI made of the scheme alone ("zalo:").
    static QCoro::Task<bool> openAppByScheme(QString scheme);
};
