#include "data/preferences_file_recovery.h"

#include "common/json.h"

#include <QFile>
#include <QSaveFile>
#include "data_log.h"

namespace {

std::optional<QByteArray> recoveryRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool recoveryWrite(const QString& path, const QByteArray& text) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

}  // namespace

bool PreferencesFileRecovery::isSound(const QByteArray& text) {
    // Only an object is a preferences document: an array or a bare number would be read as no
    // values at all, or refused, and either way the settings would be gone.
    return Json::parse(text.constBegin(), text.constEnd(), nullptr, false).is_object();
}

void PreferencesFileRecovery::validateAndRepair(const QString& prefsFile) {
    try {
        if (!QFile::exists(prefsFile)) return;
        const std::optional<QByteArray> text = recoveryRead(prefsFile);
        if (!text) return;
        if (text->trimmed().isEmpty()) return;  // blank: left as it is, opens with no values
        if (isSound(*text)) return;
        if (restoreFromBackup(prefsFile)) {
            qCWarning(lcData) << "The preferences file was damaged and has been restored "
                                 "from its backup";
            return;
        }
        // No usable backup: start without settings, but keep the damaged file aside.
        QFile::remove(damagedFile(prefsFile));
        if (!QFile::rename(prefsFile, damagedFile(prefsFile))) QFile::remove(prefsFile);
        qCWarning(lcData) << "The preferences file was damaged and had no usable backup; "
                             "starting without settings";
    } catch (const std::exception& e) {
        qCWarning(lcData) << "Checking the preferences file failed:" << e.what();
    }
}

bool PreferencesFileRecovery::restoreFromBackup(const QString& prefsFile) {
    const std::optional<QByteArray> text = recoveryRead(backupFile(prefsFile));
    if (!text || !isSound(*text)) return false;
    return recoveryWrite(prefsFile, *text);
}

void PreferencesFileRecovery::backup(const QString& prefsFile) {
    try {
        const std::optional<QByteArray> text = recoveryRead(prefsFile);
        if (!text || text->trimmed().isEmpty() || !isSound(*text)) return;
        recoveryWrite(backupFile(prefsFile), *text);
    } catch (const std::exception& e) {
        qCWarning(lcData) << "Backing up the preferences file failed:" << e.what();
    }
}
