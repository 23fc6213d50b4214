#include "common/utils/file_utils.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

#include "common/clock.h"
#include "common/utils/double_text.h"

namespace {

// The name with "_" + seconds since the epoch (milliseconds as the decimal fraction) before
// its extension, split at the last ".".
QString fileUtilsStampedName(const QString& fileName, qint64 epochMs) {
    const QString stamp = QLatin1Char('_') + DoubleText::shortest(double(epochMs) / 1000.0);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return fileName + stamp;
    return fileName.left(dot) + stamp + fileName.mid(dot);
}

// Creates the file only when no file of that name exists; false when one does.
bool fileUtilsWriteNew(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (file.exists()) return false;
        throw std::runtime_error("Cannot create " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const std::string error = file.errorString().toStdString();
        file.close();
        file.remove();  // no half-written file under the name
        throw std::runtime_error("Cannot write " + path.toStdString() + ": " + error);
    }
    return true;
}

}  // namespace

QCoro::Task<QString> FileUtils::writeFile(QString fileName, QByteArray bytes) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    co_return co_await writeFile(std::move(fileName), std::move(bytes), documents);
}

QCoro::Task<QString> FileUtils::writeFile(QString fileName, QByteArray bytes, QString folder) {
    // The name comes from documents the shop receives: it names a file, never a place.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))) {
        throw std::invalid_argument("Not a plain file name: " + fileName.toStdString());
    }
    if (folder.isEmpty()) {
        folder = QStringLiteral("/");
    } else if (!QDir().mkpath(folder)) {
        throw std::runtime_error("Cannot create the folder " + folder.toStdString());
    }
    const QDir dir(folder);
    if (fileUtilsWriteNew(dir.filePath(fileName), bytes)) co_return dir.filePath(fileName);
    // Taken: the current time makes the name unique; a clock that has not moved since the last
    // try (or a name already taken at that time) moves on by a millisecond, so the loop ends.
    qint64 stampMs = Clock::instance().nowMs();
    for (;;) {
        const QString candidate = dir.filePath(fileUtilsStampedName(fileName, stampMs));
        if (fileUtilsWriteNew(candidate, bytes)) co_return candidate;
        stampMs = std::max(stampMs + 1, Clock::instance().nowMs());
    }
}

bool FileUtils::isExist(const QString& path) {
    return QFileInfo(path).isFile();
}
