#include "common/secret_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>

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

TEST_F(SecretStoreTest, ADamagedKeyFileIsAnErrorNotANewKey) {
    QDir().mkpath(dir_.path() + "/keys");
    QFile file(keyPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    file.close();
    SecretStore secrets(keyPath());
    EXPECT_THROW(secrets.protect(QStringLiteral("x")), SecretStoreError);
    QFile check(keyPath());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("short"));
}

}  // namespace
