#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "win32/windows_api.h"
#include "win32_test_support.h"

namespace {

// Stand-in settings programs record how they were started into `launched`.
class ShellTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString bin = dir.filePath("bin");
    QString launched = dir.filePath("launched");
    win32_test::ScopedEnv pathEnv{"PATH", bin.toLocal8Bit()};

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(bin)); }
    void install(const char* program) {
        // Written aside and renamed, so the test never reads a half-written record.
        const QByteArray record = launched.toLocal8Bit();
        ASSERT_TRUE(win32_test::writeExecutable(
            bin + "/" + program, QByteArray("echo \"") + program + " $*\" > '" + record +
                                     ".tmp' && /bin/mv '" + record + ".tmp' '" + record + "'"));
    }
    // What the started program recorded, once it has run.
    QByteArray waitForLaunch() {
        const QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(launched) && !deadline.hasExpired()) QThread::msleep(5);
        QFile file(launched);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    static intptr_t open(const char16_t* verb, const char16_t* target) {
        return reinterpret_cast<intptr_t>(
            ShellExecuteW(nullptr, verb, target, nullptr, nullptr, SW_SHOWNORMAL));
    }
};

TEST_F(ShellTest, DateTimeSettingsOpenTheDesktopsOwnPage) {
    install("gnome-control-center");
    install("systemsettings");
    win32_test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_GT(open(u"open", u"ms-settings:dateandtime"), 32);
    EXPECT_EQ(waitForLaunch(), "systemsettings kcm_clock");
}

TEST_F(ShellTest, AnyKnownSettingsProgramServesAnotherDesktop) {
    install("gnome-control-center");
    win32_test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "sway");
    EXPECT_GT(open(nullptr, u"MS-Settings:DateAndTime"), 32);
    EXPECT_EQ(waitForLaunch(), "gnome-control-center datetime");
}

TEST_F(ShellTest, WhatCannotBeOpenedFailsAtOrBelow32) {
    win32_test::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_EQ(open(u"open", u"ms-settings:dateandtime"), SE_ERR_NOASSOC);  // nothing installed
    install("gnome-control-center");
    EXPECT_LE(open(u"edit", u"ms-settings:dateandtime"), 32);
    EXPECT_LE(open(u"open", u"ms-settings:network"), 32);
    EXPECT_LE(open(u"open", u"https://example.com"), 32);
    EXPECT_LE(open(u"open", nullptr), 32);
    QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(launched));
}

}  // namespace
