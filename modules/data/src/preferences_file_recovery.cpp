#include "data/preferences_file_recovery.h"

#include "common/json.h"

#include <QFile>
#include <QSaveFile>
#include "data_log.h"
#include "preferences_json.h"

namespace {

// The file's text; nullopt when it cannot be read. A file beyond the bounds of a preferences
// document is not read at all: it reads as an empty text that is no document.
std::optional<QByteArray> recoveryRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.size() > PreferencesJson::kMaxBytes) return QByteArray("\x01");
    return file.read(PreferencesJson::kMaxBytes + 1);
}

bool recoveryWrite(const QString& path, const QByteArray& text, QString& error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) {
        return true;
    }
    error = file.errorString();
    return false;
}

}  // namespace

bool PreferencesFileRecovery::isSound(const QByteArray& text) {
    // Only an object is a preferences document: an array or a bare number would be read as no
    // values at all, or refused, and either way the settings would be gone.
    const std::optional<Json> parsed = PreferencesJson::parse(text);
    return parsed && parsed->is_object();
}

void PreferencesFileRecovery::validateAndRepair(const QString& prefsFile) {
    try {
        if (!QFile::exists(prefsFile)) return;
        const std::optional<QByteArray> text = recoveryRead(prefsFile);
        if (!text) return;
        if (text->trimmed().isEmpty()) return;  // blank: left as it is, opens with no values
        if (isSound(*text)) return;
        const std::optional<QByteArray> backup = usableBackup(prefsFile);
        // The damaged file is set aside before anything else, so no repair loses what it holds.
        QFile::remove(damagedFile(prefsFile));
        QFile damaged(prefsFile);
        if (!damaged.rename(damagedFile(prefsFile))) {
            qCWarning(lcData).noquote()
                << "The preferences file is damaged but cannot be set aside (" +
                       damaged.errorString() + "); it is left as it is" +
                       (backup ? " and not restored from its backup" : QString());
            return;
        }
        if (!backup) {
            qCWarning(lcData).noquote()
                << "The preferences file was damaged and had no usable backup; it is kept as " +
                       damagedFile(prefsFile) + " and the program starts without settings";
            return;
        }
        QString error;
        if (recoveryWrite(prefsFile, *backup, error)) {
            qCWarning(lcData).noquote()
                << "The preferences file was damaged and has been restored from its backup; the "
                   "damaged file is kept as " + damagedFile(prefsFile);
            return;
        }
        qCWarning(lcData).noquote()
            << "The preferences file was damaged and could not be restored from its backup (" +
                   error + "); it is kept as " + damagedFile(prefsFile) +
                   " and the program starts without settings";
    } catch (const std::exception& e) {
        qCWarning(lcData) << "Checking the preferences file failed:" << e.what();
    }
}

std::optional<QByteArray> PreferencesFileRecovery::usableBackup(const QString& prefsFile) {
    std::optional<QByteArray> text = recoveryRead(backupFile(prefsFile));
    if (!text || !isSound(*text)) return std::nullopt;
    return text;
}

void PreferencesFileRecovery::backup(const QString& prefsFile) {
    try {
        const std::optional<QByteArray> text = recoveryRead(prefsFile);
        if (!text || text->trimmed().isEmpty() || !isSound(*text)) return;
        QString error;
        if (!recoveryWrite(backupFile(prefsFile), *text, error)) {
            qCWarning(lcData).noquote() << "Backing up the preferences file failed: " + error;
        }
    } catch (const std::exception& e) {
        qCWarning(lcData) << "Backing up the preferences file failed:" << e.what();
    }
}
