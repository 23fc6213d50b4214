#pragma once

#include <QByteArray>
#include <QString>

namespace QCoro {
template <typename T>
class Task;
}

// Files the application saves for the user (the e-invoice preview's PDF).
class FileUtils {
public:
    // Writes `bytes` as a new file named `fileName` in the documents folder (made when missing)
    // and answers its path. An existing file is never replaced: the name then gets "_" and the
    // current time in seconds since the epoch with its milliseconds ("report_1718000000.123.pdf").
    // A name that is not a plain file name (a folder part, "." or "..") is refused; write errors
    // reach the caller as exceptions.
    static QCoro::Task<QString> writeFile(QString fileName, QByteArray bytes);
    // The same in `folder` (tests).
    static QCoro::Task<QString> writeFile(QString fileName, QByteArray bytes, QString folder);

    // Whether a file exists at `path` now.
    static bool isExist(const QString& path);
};
