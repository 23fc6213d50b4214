#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/clock.h"
#include "common/utils/file_utils.h"
#include "sync_wait.h"

namespace {

QByteArray fileUtilsTestRead(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A name already taken gets the time beside it; nothing is ever overwritten, even when the clock
// has not moved between two writes.
TEST(FileUtils, WritesNewFilesWithoutReplacingAny) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("documents/zentil");  // made on the way
    ManualClock clock(QDateTime::fromMSecsSinceEpoch(1718000000123, Qt::UTC));
    ScopedClockOverride use(clock);

    const QString first = syncWait(FileUtils::writeFile("report.pdf", "one", folder));
    const QString second = syncWait(FileUtils::writeFile("report.pdf", "two", folder));
    const QString third = syncWait(FileUtils::writeFile("report.pdf", "three", folder));
    const QString plain = syncWait(FileUtils::writeFile("notes", "a", folder));
    const QString plainAgain = syncWait(FileUtils::writeFile("notes", "b", folder));
    const QDir out(folder);
    EXPECT_EQ(first, out.filePath("report.pdf"));
    EXPECT_EQ(second, out.filePath("report_1718000000.123.pdf"));
    EXPECT_EQ(third, out.filePath("report_1718000000.124.pdf"));
    EXPECT_EQ(plainAgain, out.filePath("notes_1718000000.123"));
    EXPECT_EQ(fileUtilsTestRead(first), "one");
    EXPECT_EQ(fileUtilsTestRead(second), "two");
    EXPECT_EQ(fileUtilsTestRead(third), "three");
    EXPECT_TRUE(FileUtils::isExist(plain));
    EXPECT_FALSE(FileUtils::isExist(out.filePath("missing.pdf")));
    EXPECT_FALSE(FileUtils::isExist(folder));  // a folder is not a file
}

// The name comes from outside: it may only name a file in the folder.
TEST(FileUtils, RefusesNamesThatAreNotPlainFileNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"../escape.pdf", "sub/report.pdf", "..\\x.pdf", "..", ".", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(syncWait(FileUtils::writeFile(QString::fromLatin1(name), "x", dir.path())),
                     std::invalid_argument);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

}  // namespace
