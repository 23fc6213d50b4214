#include "data/app_preferences.h"
#include "common/secret_store.h"
#include "data/pref_keys.h"
#include "data/preferences_file_recovery.h"
#include "data/preferences_store.h"
#include "data/service_module.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gmock/gmock.h>
#include <qcoro/qcorotask.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        paths_ = {dir_.path() + "/Documents", dir_.path() + "/support"};
        QDir().mkpath(paths_.appSupportDir);
    }
    QString file() const { return paths_.preferencesFile(); }
    QString backup() const { return PreferencesFileRecovery::backupFile(file()); }
    std::shared_ptr<PreferencesStore> open() {
        return QCoro::waitFor(ServiceModule(paths_).getPrefs());
    }
    AppPreferences preferences(std::shared_ptr<PreferencesStore> store,
                               AppPreferences::LoginDeviceCheck check = {}) {
        return AppPreferences(std::move(store),
                              std::make_shared<SecretStore>(paths_.secretKeyFile()),
                              std::move(check));
    }

    QTemporaryDir dir_;
    DataPaths paths_;
};

TEST_F(PreferencesTest, OpeningRepairsTheFileByTheseRules) {
    const QByteArray good = R"({"shopId":12,"languageCode":"vi"})";
    const QByteArray older = R"({"shopId":7})";
    struct RepairCase {
        const char* name;
        std::optional<QByteArray> fileBefore;
        std::optional<QByteArray> backupBefore;
        std::optional<int64_t> shopIdAfter;
        std::optional<QByteArray> fileAfter;    // nullopt: no file
        std::optional<QByteArray> backupAfter;  // nullopt: no backup
        bool damagedKept;
    };
    const QByteArray deep = "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    QByteArray manyKeys = "{";
    for (int i = 0; i < 20000; ++i) manyKeys += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
    manyKeys += "}";
    const QByteArray huge = "{\"a\":\"" + QByteArray(9 * 1024 * 1024, 'x') + "\"}";
    const RepairCase cases[] = {
        {"no file", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"sound file is backed up", good, std::nullopt, 12, good, good, false},
        {"blank file is left alone", QByteArray(" \n\t "), older, std::nullopt,
         QByteArray(" \n\t "), older, false},
        {"array counts as damaged", QByteArray("[1,2]"), older, 7, older, older, true},
        {"bare number counts as damaged", QByteArray("42"), std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, true},
        {"broken file, good backup", QByteArray(R"({"shopId":1)"), older, 7, older, older, true},
        // Beyond any real preferences file: slow to read, or fatal to write back.
        {"nested 100,000 levels, good backup", deep, older, 7, older, older, true},
        {"20,000 keys in one object", manyKeys, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, true},
        {"larger than any preferences file", huge, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, true},
        {"broken file, broken backup", QByteArray("{oops"), QByteArray("{also"), std::nullopt,
         std::nullopt, QByteArray("{also"), true},
        {"broken file, no backup", QByteArray("\x00\x01garbage", 9), std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, true},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        QFile::remove(backup());
        QFile::remove(PreferencesFileRecovery::damagedFile(file()));
        if (c.fileBefore) writeAll(file(), *c.fileBefore);
        if (c.backupBefore) writeAll(backup(), *c.backupBefore);

        auto store = open();
        auto prefs = preferences(store);
        EXPECT_EQ(prefs.getInt(PrefKeys::kShopId), c.shopIdAfter);
        EXPECT_EQ(QFile::exists(file()), c.fileAfter.has_value());
        if (c.fileAfter) {
            EXPECT_EQ(readAll(file()), *c.fileAfter);
        }
        EXPECT_EQ(QFile::exists(backup()), c.backupAfter.has_value());
        if (c.backupAfter) {
            EXPECT_EQ(readAll(backup()), *c.backupAfter);
        }
        // Nothing is thrown away: a damaged file is set aside, restored or not.
        EXPECT_EQ(QFile::exists(PreferencesFileRecovery::damagedFile(file())), c.damagedKept);
        if (c.damagedKept) {
            EXPECT_EQ(readAll(PreferencesFileRecovery::damagedFile(file())), *c.fileBefore);
        }
        // The store opened either way and takes writes.
        EXPECT_TRUE(QCoro::waitFor(prefs.setInt(PrefKeys::kLoginType, 2)));
        EXPECT_EQ(prefs.getInt(PrefKeys::kLoginType), 2);
    }
}

QStringList* gPreferencesWarnings = nullptr;

// Runs fn where the preferences folder can be read but not written: as root in a child process
// that gives root up (root may write anywhere), else here with the folder made read-only.
// Returns fn's result.
int asReaderOfFolder(const QString& top, const QString& folder, const std::function<int()>& fn) {
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        const int result = fn();
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        return result;
    }
    ::chmod(QFile::encodeName(top).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(PreferencesTest, AFolderThatCannotBeWrittenIsReportedAsSuch) {
    writeAll(file(), R"({"shopId":1)");
    writeAll(backup(), R"({"shopId":7})");
    for (const QString& path : {file(), backup()}) {
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    const int failures = asReaderOfFolder(dir_.path(), paths_.appSupportDir, [&] {
        int failed = 0;
        QStringList warnings;
        gPreferencesWarnings = &warnings;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            gPreferencesWarnings->push_back(message);
        });
        PreferencesFileRecovery::validateAndRepair(file());
        const QString said = warnings.join('\n');
        // Not "no usable backup": there is one, it just cannot be put in place.
        if (!said.contains("cannot be set aside") || said.contains("no usable backup")) failed |= 1;
        if (readAll(file()) != R"({"shopId":1)") failed |= 2;
        PreferencesStore store(file());
        store.load();
        try {
            store.setValue("shopId", Json(3));
            failed |= 4;
        } catch (const PreferencesWriteError& e) {
            const QString message = QString::fromUtf8(e.what());
            if (message.contains("another process") || !message.contains("folder")) failed |= 8;
        }
        qInstallMessageHandler(nullptr);
        return failed;
    });
    EXPECT_EQ(failures, 0) << "1: repair message, 2: file changed, 4: write taken, 8: write message";
}

TEST_F(PreferencesTest, ReadsNeverThrowAndGiveAbsentOrTheDefault) {
    auto prefs = preferences(open());
    QCoro::waitFor(prefs.setString("text", "hello"));
    QCoro::waitFor(prefs.setInt("number", 5));
    QCoro::waitFor(prefs.setBool("flag", true));
    QCoro::waitFor(prefs.setStringList("list", {"a", "b"}));
    QCoro::waitFor(prefs.setString("arrayText", "[1,2]"));
    QCoro::waitFor(prefs.setString("brokenText", "{not json"));
    QCoro::waitFor(prefs.setHashMap("map", Json{{"b", 1}, {"a", Json::array({true})}}));

    EXPECT_EQ(prefs.getInt("text"), std::nullopt);
    EXPECT_EQ(prefs.getBool("number"), std::nullopt);
    EXPECT_EQ(prefs.getInt("flag"), std::nullopt);
    EXPECT_EQ(prefs.getInt("missing"), std::nullopt);
    EXPECT_EQ(prefs.getString("missing", QString("fallback")), QString("fallback"));
    EXPECT_EQ(prefs.getString("list", QString("fallback")), QString("fallback"));
    EXPECT_EQ(prefs.getString("number"), std::nullopt);
    EXPECT_EQ(prefs.getStringList("text", QStringList{"d"}), QStringList{"d"});
    EXPECT_EQ(prefs.getStringList("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(prefs.getHashMap("arrayText"), Json::object());
    EXPECT_EQ(prefs.getHashMap("brokenText"), Json::object());
    EXPECT_EQ(prefs.getHashMap("missing"), Json::object());
    EXPECT_EQ(prefs.getHashMap("number"), Json::object());
    EXPECT_EQ(prefs.getHashMap("map").dump(), R"({"b":1,"a":[true]})");

    // A map that cannot be encoded is refused with false and leaves the stored value.
    EXPECT_FALSE(QCoro::waitFor(prefs.setHashMap("map", Json{{"bad", std::string("\xff\xfe")}})));
    EXPECT_EQ(prefs.getHashMap("map").dump(), R"({"b":1,"a":[true]})");
}

TEST_F(PreferencesTest, SecretsAreNeverInClearInTheFile) {
    auto store = open();
    auto prefs = preferences(store);
    const QString token = QStringLiteral("tok-9f8e7d6c5b4a");
    const QString offline =
        QStringLiteral(R"({"user":{"username":"thu","password":"PIN-4321"},"shop":{"id":3}})");
    QCoro::waitFor(prefs.setString(PrefKeys::kAccessToken, token));
    QCoro::waitFor(prefs.setString(PrefKeys::kLoginLocalData, offline));
    QCoro::waitFor(prefs.setString(PrefKeys::kApiDomain, "api.example.test"));

    const QByteArray text = readAll(file());
    EXPECT_FALSE(text.contains("tok-9f8e7d6c5b4a"));
    EXPECT_FALSE(text.contains("PIN-4321"));
    EXPECT_TRUE(text.contains("api.example.test"));
    EXPECT_EQ(prefs.getString(PrefKeys::kAccessToken), token);
    EXPECT_EQ(prefs.getHashMap(PrefKeys::kLoginLocalData)["user"]["password"], "PIN-4321");

    // A value moved under another key does not read as a secret.
    const Json stored = Json::parse(text.constBegin(), text.constEnd());
    QCoro::waitFor(prefs.remove(PrefKeys::kAccessToken));
    store->setValue(PrefKeys::kAccessToken, stored.at(PrefKeys::kLoginLocalData));
    EXPECT_EQ(prefs.getString(PrefKeys::kAccessToken, QString("none")), QString("none"));

    // A token left in clear by an older version is read, and protected at its next write.
    store->setValue(PrefKeys::kAccessToken, Json("legacy-token"));
    EXPECT_EQ(prefs.getString(PrefKeys::kAccessToken), QString("legacy-token"));
    QCoro::waitFor(prefs.setString(PrefKeys::kAccessToken, "legacy-token"));
    EXPECT_FALSE(readAll(file()).contains("legacy-token"));
}

TEST_F(PreferencesTest, SignOutFollowsTheKeyRegister) {
    for (bool boundToShopDevice : {false, true}) {
        SCOPED_TRACE(boundToShopDevice ? "bound to a shop device" : "no shop device");
        QFile::remove(file());
        auto prefs = preferences(open(), [boundToShopDevice] { return boundToShopDevice; });
        // Every key of the register, with a value of its kind, written at once.
        Json all = Json::object();
        for (const PrefKeyInfo& info : prefKeyRegister()) {
            switch (info.kind) {
                case PrefKind::Integer:
                    all[info.key] = 1;
                    break;
                case PrefKind::Boolean:
                    all[info.key] = true;
                    break;
                case PrefKind::TextList:
                    all[info.key] = Json::array({"x"});
                    break;
                case PrefKind::JsonMap:
                    all[info.key] = R"({"k":1})";
                    break;
                default:
                    all[info.key] = "value";
                    break;
            }
        }
        writeAll(file(), QByteArray::fromStdString(all.dump()));
        QCoro::waitFor(prefs.reload());
        QCoro::waitFor(prefs.clear());
        prefs.store().reload();  // what is on disk, not only in memory
        for (const PrefKeyInfo& info : prefKeyRegister()) {
            const bool removed =
                info.atSignOut == AtSignOut::Removed ||
                (info.atSignOut == AtSignOut::RemovedWithoutLoginDevice && !boundToShopDevice);
            EXPECT_EQ(prefs.store().contains(info.key), !removed) << info.key;
        }
    }
    // The register's fixed points.
    auto kept = [](const char* key) {
        for (const PrefKeyInfo& info : prefKeyRegister()) {
            if (QLatin1String(info.key) == QLatin1String(key)) return info.atSignOut;
        }
        return AtSignOut::Removed;
    };
    for (const char* key :
         {"apiDomainV2", "wsAuthDomain", "languageCode", "configDomain", "shiftInfo",
          "generatedDeviceId", "migration_version", "kdsPrinter", "kdsPrintKitchenType",
          "kioskConfigPrintWhenScan", "notCompleteOrderWhenPay", "playSoundWhenPaymentCard",
          "topUpCashFund", "localDataShopId"}) {
        EXPECT_EQ(kept(key), AtSignOut::Kept) << key;
    }
    EXPECT_EQ(signOutKeys().size(), 24);
}

TEST_F(PreferencesTest, WritesKeepWhatAnotherProcessWrote) {
    auto mine = preferences(open());
    auto theirs = std::make_shared<PreferencesStore>(file());
    theirs->load();
    QCoro::waitFor(mine.setInt("a", 1));
    theirs->setValue("requireLogoutFlag", Json(true));
    // Not seen until reload...
    EXPECT_EQ(mine.getBool("requireLogoutFlag"), std::nullopt);
    QCoro::waitFor(mine.reload());
    EXPECT_EQ(mine.getBool("requireLogoutFlag"), true);
    // ...and never lost by a later write from this side.
    theirs->setValue("b", Json(2));
    QCoro::waitFor(mine.setInt("c", 3));
    theirs->reload();
    EXPECT_EQ(theirs->getInt("a"), 1);
    EXPECT_EQ(theirs->getInt("b"), 2);
    EXPECT_EQ(theirs->getInt("c"), 3);
    EXPECT_EQ(theirs->getBool("requireLogoutFlag"), true);
}

}  // namespace
