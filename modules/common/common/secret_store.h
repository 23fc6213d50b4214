#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

// The key cannot be made or read: nothing secret may then be written.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps secrets (tokens, PINs, offline sign-in data) out of clear text on disk: AES-256-GCM with
// a key file that only the current user can read (mode 0600), made on first use. A protected
// text carries its own marker, so a value left unprotected by an older version is recognised and
// read as it is. Each secret is bound to a context (the name it is kept under), so a protected
// value moved under another name does not decrypt.
class SecretStore {
public:
    explicit SecretStore(QString keyFilePath);

    // The key file in the user's application data folder.
    static QString defaultKeyFilePath();
    static bool isProtected(const QString& text);

    // Throws SecretStoreError when the key file cannot be made or read (damaged, a link to
    // nowhere, another user's): an unusable key is never replaced or taken as empty.
    QString protect(const QString& plainText, const QString& context = {}) const;
    // nullopt when the text is not protected, was made with another key or context, or was
    // changed. Throws SecretStoreError when the key file is there but cannot be read.
    std::optional<QString> unprotect(const QString& protectedText,
                                     const QString& context = {}) const;

    const QString& keyFilePath() const { return keyFilePath_; }

private:
    const QByteArray& key() const;

    QString keyFilePath_;
    mutable QByteArray key_;
};
