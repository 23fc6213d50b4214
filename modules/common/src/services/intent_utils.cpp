#include "common/services/intent_utils.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QRegularExpression>

namespace {
IntentUtils::Launcher& intentLauncher() {
    static IntentUtils::Launcher launcher;
    return launcher;
}

bool intentLaunch(const QUrl& url) {
    try {
        if (const auto& launcher = intentLauncher()) return launcher(url);
        return QDesktopServices::openUrl(url);
    } catch (...) {
        return false;
    }
}
}  // namespace

void IntentUtils::setLauncher(Launcher launcher) { intentLauncher() = std::move(launcher); }

QCoro::Task<bool> IntentUtils::openBrowserURL(QString url) {
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    // A link from data must not open files or start programs: web pages only.
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        co_return false;
    }
    co_return intentLaunch(parsed);
}

QCoro::Task<bool> IntentUtils::callPhone(QString number) {
    static const QRegularExpression phone(QStringLiteral("^\\+?[0-9 ()*#.-]{1,32}$"));
    const QString trimmed = number.trimmed();
    if (!phone.match(trimmed).hasMatch()) co_return false;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(trimmed);
    co_return intentLaunch(url);
}

QCoro::Task<bool> IntentUtils::openAppByScheme(QString scheme) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!valid.match(scheme).hasMatch()) co_return false;
    QUrl url;
    url.setScheme(scheme);
    co_return intentLaunch(url);
}
