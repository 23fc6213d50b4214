#include "common/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

class SecretStoreTest : public ::testing::Test {
protected:
    QString keyPath() const { return dir_.path() + "/keys/secret.key"; }
    QTemporaryDir dir_;
};

TEST_F(SecretStoreTest, ProtectsAndRestoresWithAKeyOnlyTheUserCanRead) {
    SecretStore secrets(keyPath());
    const QString token = QStringLiteral("eyJhbGciOi.secret-token.Ưu đãi");
    const QString sealed = secrets.protect(token, QStringLiteral("accessToken"));
    EXPECT_TRUE(SecretStore::isProtected(sealed));
    EXPECT_FALSE(sealed.contains(QStringLiteral("secret-token")));
    EXPECT_NE(sealed, secrets.protect(token, QStringLiteral("accessToken")));  // fresh nonce
    EXPECT_EQ(secrets.unprotect(sealed, QStringLiteral("accessToken")), token);
    EXPECT_EQ(secrets.unprotect(secrets.protect(QString())), QString());

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(keyPath()).size(), 32);

    // Another instance (another process) on the same key file reads it.
    SecretStore again(keyPath());
    EXPECT_EQ(again.unprotect(sealed, QStringLiteral("accessToken")), token);
}

TEST_F(SecretStoreTest, RefusesChangedMovedOrForeignValues) {
    SecretStore secrets(keyPath());
    const QString sealed = secrets.protect(QStringLiteral("1234"), QStringLiteral("pin"));

    QString changed = sealed;
    const qsizetype at = changed.size() - 5;
    changed[at] = changed[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    SecretStore other(dir_.path() + "/other.key");
    const struct {
        const char* what;
        std::optional<QString> result;
    } cases[] = {
        {"changed text", secrets.unprotect(changed, QStringLiteral("pin"))},
        {"other context", secrets.unprotect(sealed, QStringLiteral("accessToken"))},
        {"other key", other.unprotect(sealed, QStringLiteral("pin"))},
        {"clear text", secrets.unprotect(QStringLiteral("1234"), QStringLiteral("pin"))},
        {"cut short", secrets.unprotect(QStringLiteral("zsec1:AAAA"), QStringLiteral("pin"))},
        {"not base64", secrets.unprotect(QStringLiteral("zsec1:!!!!"), QStringLiteral("pin"))},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.result.has_value()) << c.what;
}

// Whether protecting with the key at `path` fails with SecretStoreError for a user who does not
// own that key: as root in a child process that gives root up, else with the key made unreadable.
bool secretRefusedToAnotherUser(const QString& path) {
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(path).constData(), 0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 1;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        try {
            SecretStore(path).protect(QStringLiteral("x"));
        } catch (const SecretStoreError&) {
            code = 0;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SecretStoreTest, AnUnusableKeyFileIsAnErrorNeverANewOrEmptyKey) {
    const QString keys = dir_.path() + "/keys";
    ASSERT_TRUE(QDir().mkpath(keys));
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"too short",
         [&] {
             QFile file(keyPath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("short");
         }},
        {"a link to nowhere",
         [&] { ASSERT_TRUE(QFile::link(keys + "/gone.key", keyPath())); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(keyPath())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(keyPath());
        QDir(keyPath()).removeRecursively();
        c.make();
        const QFileInfo before(keyPath());
        SecretStore secrets(keyPath());
        EXPECT_THROW(secrets.protect(QStringLiteral("x")), SecretStoreError);
        // A second use does not go on with whatever the first one found.
        EXPECT_THROW(secrets.protect(QStringLiteral("x")), SecretStoreError);
        EXPECT_THROW(secrets.unprotect(QStringLiteral("zsec1:") + QString(40, QLatin1Char('A'))),
                     SecretStoreError);
        // Nothing was put in its place.
        const QFileInfo after(keyPath());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_FALSE(QFile::exists(keys + "/gone.key"));
    }

    // A key made by another user (the program once run as root) cannot be read by this one.
    QDir(keyPath()).removeRecursively();
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(keys).constData(), 0755), 0);
    SecretStore(keyPath()).protect(QStringLiteral("x"));
    // The folder is the user's own; only the key in it is not.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(keys).constData(), 65534, 65534), 0);
    }
    EXPECT_TRUE(secretRefusedToAnotherUser(keyPath()));
}

}  // namespace
