#include "common/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr char kSecretMarker[] = "zsec1:";
constexpr int kSecretKeySize = 32;
constexpr int kSecretNonceSize = 12;
constexpr int kSecretTagSize = 16;

struct SecretCipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using SecretCipher = std::unique_ptr<EVP_CIPHER_CTX, SecretCipherDeleter>;

// The key, or nullopt when nothing at all is at the path (the key is then made). Anything else
// that keeps the key from being read (a link to nowhere, a file of another user, a folder) is
// an error: a new key would make every stored secret unreadable, and no key must never mean an
// empty one.
std::optional<QByteArray> secretReadKeyFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        struct stat entry {};
        if (openError == ENOENT && ::lstat(native.constData(), &entry) != 0 && errno == ENOENT) {
            return std::nullopt;
        }
        throw SecretStoreError("The secret key file " + path.toStdString() +
                               " cannot be read: " + std::strerror(openError));
    }
    QByteArray key(kSecretKeySize + 1, '\0');
    qsizetype total = 0;
    while (total < key.size()) {
        const ssize_t n = ::read(fd, key.data() + total, static_cast<size_t>(key.size() - total));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += n;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) {
        // Readable by others: take it back to the user alone.
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    }
    ::close(fd);
    if (total != kSecretKeySize) {
        throw SecretStoreError("The secret key file " + path.toStdString() + " is damaged");
    }
    key.resize(kSecretKeySize);
    return key;
}

// Makes the key file without ever exposing a partly written or world-readable key: written to a
// private temporary file, synced, then linked into place only if no other process got there
// first.
QByteArray secretCreateKeyFile(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw SecretStoreError("Cannot create the folder of the secret key " +
                               folder.toStdString());
    }
    QByteArray key(kSecretKeySize, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(key.data()),
                                         reinterpret_cast<quint32*>(key.data() + key.size()));
    const QByteArray temp = QFile::encodeName(
        path + QStringLiteral(".%1.tmp").arg(QRandomGenerator::system()->generate64(), 0, 16));
    const int fd =
        ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw SecretStoreError("Cannot create the secret key file: " +
                               std::string(std::strerror(errno)));
    }
    const bool written =
        ::write(fd, key.constData(), kSecretKeySize) == kSecretKeySize && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temp.constData());
        throw SecretStoreError("Cannot write the secret key file");
    }
    const QByteArray target = QFile::encodeName(path);
    const int linked = ::link(temp.constData(), target.constData());
    const int linkError = errno;
    ::unlink(temp.constData());
    if (linked != 0) {
        if (linkError == EEXIST) {
            // Another process made it first, or something unreadable stands there.
            if (std::optional<QByteArray> existing = secretReadKeyFile(path)) return *existing;
            throw SecretStoreError("The secret key file " + path.toStdString() +
                                   " cannot be read");
        }
        throw SecretStoreError("Cannot place the secret key file: " +
                               std::string(std::strerror(linkError)));
    }
    const QByteArray dir = QFile::encodeName(folder);
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return key;
}

}  // namespace

SecretStore::SecretStore(QString keyFilePath) : keyFilePath_(std::move(keyFilePath)) {}

QString SecretStore::defaultKeyFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/secret.key");
}

bool SecretStore::isProtected(const QString& text) {
    return text.startsWith(QLatin1String(kSecretMarker));
}

const QByteArray& SecretStore::key() const {
    if (key_.isEmpty()) {
        std::optional<QByteArray> key = secretReadKeyFile(keyFilePath_);
        if (!key) key = secretCreateKeyFile(keyFilePath_);
        // The cipher reads exactly this many bytes from the key.
        if (key->size() != kSecretKeySize) {
            throw SecretStoreError("The secret key file " + keyFilePath_.toStdString() +
                                   " is damaged");
        }
        key_ = *key;
    }
    return key_;
}

QString SecretStore::protect(const QString& plainText, const QString& context) const {
    const QByteArray& secretKey = key();
    const QByteArray plain = plainText.toUtf8();
    const QByteArray aad = context.toUtf8();
    QByteArray nonce(kSecretNonceSize, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(nonce.data()),
                                         reinterpret_cast<quint32*>(nonce.data() + nonce.size()));

    SecretCipher ctx(EVP_CIPHER_CTX_new());
    QByteArray out(plain.size() + 16, '\0');
    QByteArray tag(kSecretTagSize, '\0');
    int length = 0;
    int total = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(secretKey.constData());
    const auto* nonceBytes = reinterpret_cast<const unsigned char*>(nonce.constData());
    bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kSecretNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, keyBytes, nonceBytes) == 1;
    if (ok && !aad.isEmpty()) {
        ok = EVP_EncryptUpdate(ctx.get(), nullptr, &length,
                               reinterpret_cast<const unsigned char*>(aad.constData()),
                               static_cast<int>(aad.size())) == 1;
    }
    if (ok) {
        ok = EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                               reinterpret_cast<const unsigned char*>(plain.constData()),
                               static_cast<int>(plain.size())) == 1;
        total = length;
    }
    if (ok) {
        ok = EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total,
                                 &length) == 1;
        total += length;
    }
    if (ok) {
        ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kSecretTagSize, tag.data()) == 1;
    }
    if (!ok) throw SecretStoreError("Encrypting a secret failed");
    out.resize(total);
    return QLatin1String(kSecretMarker) + QString::fromLatin1((nonce + out + tag).toBase64());
}

std::optional<QString> SecretStore::unprotect(const QString& protectedText,
                                              const QString& context) const {
    if (!isProtected(protectedText)) return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(
        protectedText.mid(static_cast<qsizetype>(std::strlen(kSecretMarker))).toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (raw.size() < kSecretNonceSize + kSecretTagSize) return std::nullopt;
    const QByteArray& secretKey = key();
    const QByteArray nonce = raw.left(kSecretNonceSize);
    const QByteArray tag = raw.right(kSecretTagSize);
    const QByteArray cipher =
        raw.mid(kSecretNonceSize, raw.size() - kSecretNonceSize - kSecretTagSize);
    const QByteArray aad = context.toUtf8();

    SecretCipher ctx(EVP_CIPHER_CTX_new());
    QByteArray plain(cipher.size() + 16, '\0');
    int length = 0;
    int total = 0;
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kSecretNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char*>(secretKey.constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) == 1;
    if (ok && !aad.isEmpty()) {
        ok = EVP_DecryptUpdate(ctx.get(), nullptr, &length,
                               reinterpret_cast<const unsigned char*>(aad.constData()),
                               static_cast<int>(aad.size())) == 1;
    }
    if (ok) {
        ok = EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                               reinterpret_cast<const unsigned char*>(cipher.constData()),
                               static_cast<int>(cipher.size())) == 1;
        total = length;
    }
    if (ok) {
        QByteArray tagCopy = tag;
        ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kSecretTagSize, tagCopy.data()) ==
             1;
    }
    // The tag check: a changed text, another key or another context fails here.
    if (ok) {
        ok = EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + total,
                                 &length) == 1;
        total += length;
    }
    if (!ok) return std::nullopt;
    plain.resize(total);
    return QString::fromUtf8(plain);
}
