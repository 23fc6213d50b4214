#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Keeps the preferences file usable at start: a damaged file (broken JSON, no object, or larger,
// deeper or with more keys than any real preferences file) is first set aside as `.damaged`, then
// restored from its backup copy when that is sound; after a good start the file is copied to the
// backup. Nothing here reports an error (each outcome is logged as it is, a folder that cannot be
// written included); opening the preferences decides whether start-up goes on.
class PreferencesFileRecovery {
public:
    static void validateAndRepair(const QString& prefsFile);
    static void backup(const QString& prefsFile);

    static QString backupFile(const QString& prefsFile) {
        return prefsFile + QStringLiteral(".bak");
    }
    // Where a damaged file with no usable backup is moved, so that nothing is lost.
    static QString damagedFile(const QString& prefsFile) {
        return prefsFile + QStringLiteral(".damaged");
    }

    // True when the text is a preferences document: a JSON object.
    static bool isSound(const QByteArray& text);

private:
    // The backup's text when it is a sound preferences document.
    static std::optional<QByteArray> usableBackup(const QString& prefsFile);
};
