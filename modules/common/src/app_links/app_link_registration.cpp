#include "common/app_links/app_link_registration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

QString AppLinkRegistration::quoteExecArgument(const QString& executable) {
    // Inside double quotes the desktop entry format reserves ", `, $ and \ (escaped with \);
    // the key's value then escapes \ once more, and % is doubled so it is no field code.
    QString quoted;
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString AppLinkRegistration::desktopEntry(const QString& executable) {
    QString exec = executable;
    exec.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Zentil FnB\n"
               "Exec=%1 %u\n"
               "Icon=zentil-fnb\n"
               "Terminal=false\n"
               "NoDisplay=true\n"
               "MimeType=%2;\n")
        .arg(quoteExecArgument(exec), mimeType());
}

bool AppLinkRegistration::install(const QString& applicationsDir, const QString& mimeappsList,
                                  const QString& executable) {
    if (!QDir().mkpath(applicationsDir)) return false;
    QSaveFile entry(QDir(applicationsDir).filePath(desktopFileName()));
    if (!entry.open(QIODevice::WriteOnly)) return false;
    entry.write(desktopEntry(executable).toUtf8());
    if (!entry.commit()) return false;

    // mimeapps.list: the scheme's line under [Default Applications], everything else kept.
    QStringList lines;
    QFile existing(mimeappsList);
    if (existing.open(QIODevice::ReadOnly)) {
        lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
        existing.close();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    const QString key = mimeType() + QLatin1Char('=');
    const QString line = key + desktopFileName() + QLatin1Char(';');
    int section = -1;
    int sectionEnd = int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            if (section >= 0 && sectionEnd == int(lines.size())) sectionEnd = i;
            if (t == QStringLiteral("[Default Applications]")) section = i;
        }
    }
    if (section < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << QStringLiteral("[Default Applications]") << line;
    } else {
        bool replaced = false;
        for (int i = section + 1; i < sectionEnd; ++i) {
            if (lines[i].trimmed().startsWith(key)) {
                lines[i] = line;
                replaced = true;
            }
        }
        if (!replaced) lines.insert(sectionEnd, line);
    }
    if (!QDir().mkpath(QFileInfo(mimeappsList).absolutePath())) return false;
    QSaveFile list(mimeappsList);
    if (!list.open(QIODevice::WriteOnly)) return false;
    list.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return list.commit();
}
