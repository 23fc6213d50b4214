#pragma once

#include <QString>

// Keeps the preferences file usable at start: a damaged file is restored from its backup copy
// (or set aside when the backup is no good either), and after a good start the file is copied to
// the backup. Nothing here reports an error; opening the preferences decides whether start-up
// goes on.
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
    static bool restoreFromBackup(const QString& prefsFile);
};
