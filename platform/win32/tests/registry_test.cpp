#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "win32/windows_api.h"
#include "win32_test_support.h"

namespace {

constexpr const char16_t* kTimeKey = u"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters";
constexpr const char16_t* kThemeKey =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

struct RegistryRead {
    LSTATUS status = -1;
    DWORD type = 0xDEAD;
    DWORD size = 0;
    std::vector<BYTE> data;

    std::u16string text() const {
        return std::u16string(reinterpret_cast<const char16_t*>(data.data()));
    }
    DWORD dword() const { return *reinterpret_cast<const DWORD*>(data.data()); }
};

RegistryRead registryRead(HKEY hive, const char16_t* key, const char16_t* name, DWORD flags,
                          DWORD capacity = 128) {
    RegistryRead read;
    read.data.assign(capacity + 2, 0xCC);  // the extra bytes catch writes past the capacity
    read.size = capacity;
    read.status = RegGetValueW(hive, key, name, flags, &read.type, read.data.data(), &read.size);
    return read;
}

// Every test gets its own registry file and a PATH with no real host programs, so the host's
// clock settings never leak in.
class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("registry.json");
    QString bin = dir.filePath("bin");
    win32_test::ScopedEnv registryEnv{"ZENTIL_WIN32_REGISTRY", file.toLocal8Bit()};
    win32_test::ScopedEnv pathEnv{"PATH", bin.toLocal8Bit()};

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(bin)); }
    void writeRegistry(const QByteArray& json) { ASSERT_TRUE(win32_test::writeText(file, json)); }
    void fakeTimedatectl(const QByteArray& script) {
        ASSERT_TRUE(win32_test::writeExecutable(bin + "/timedatectl", script));
    }
};

TEST_F(RegistryTest, StringValueComesWithTerminatorTypeAndSize) {
    writeRegistry(
        R"({"HKEY_LOCAL_MACHINE": {"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": {"Type": "NTP"}}})");
    const RegistryRead read = registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ);
    ASSERT_EQ(read.status, ERROR_SUCCESS);
    EXPECT_EQ(read.type, DWORD(REG_SZ));
    EXPECT_EQ(read.size, 8u);  // "NTP" and its terminator, two bytes each
    EXPECT_EQ(read.text(), u"NTP");
    EXPECT_EQ(read.data[128], 0xCC);
}

TEST_F(RegistryTest, StringSizeAgainstTheBuffer) {
    // 128 bytes hold 63 code units and the terminator; one more needs 130.
    struct Case {
        int length;
        DWORD capacity;
        LSTATUS status;
        DWORD size;
    };
    for (const Case& c : {Case{63, 128, ERROR_SUCCESS, 128}, Case{64, 128, ERROR_MORE_DATA, 130},
                          Case{200, 128, ERROR_MORE_DATA, 402}, Case{0, 2, ERROR_SUCCESS, 2},
                          Case{0, 1, ERROR_MORE_DATA, 2}}) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        writeRegistry(
            R"({"HKLM": {"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": {"Type": ")" +
            QByteArray::fromStdString(text) + "\"}}}");
        const RegistryRead read =
            registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ, c.capacity);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.size, c.size);
        if (c.status == ERROR_SUCCESS) {
            EXPECT_EQ(read.text(), std::u16string(c.length, u'x'));
        }
        EXPECT_EQ(read.data[c.capacity], 0xCC);
    }
}

TEST_F(RegistryTest, SizeQueryWithoutBuffer) {
    writeRegistry(
        R"({"HKCU": {"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize": {"AppsUseLightTheme": 1}}})");
    DWORD size = 0;
    DWORD type = 0;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kThemeKey, u"AppsUseLightTheme", RRF_RT_REG_DWORD,
                           &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(type, DWORD(REG_DWORD));
}

TEST_F(RegistryTest, ValueKindsAndTypeFilters) {
    writeRegistry(R"({
      "HKEY_CURRENT_USER": {
        "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize": {
          "AppsUseLightTheme": 0, "Max": 4294967295, "Big": 4294967296, "Negative": -1,
          "Flag": true, "Name": "Giờ Việt Nam 時間 😀", "Gone": null, "": "default"
        }
      }
    })");
    struct Case {
        const char16_t* name;
        DWORD flags;
        LSTATUS status;
        DWORD type;
    };
    for (const Case& c : {
             Case{u"AppsUseLightTheme", RRF_RT_REG_DWORD, ERROR_SUCCESS, REG_DWORD},
             Case{u"AppsUseLightTheme", RRF_RT_REG_SZ, ERROR_UNSUPPORTED_TYPE, 0xDEAD},
             Case{u"Max", RRF_RT_REG_DWORD, ERROR_SUCCESS, REG_DWORD},
             Case{u"Big", RRF_RT_REG_DWORD, ERROR_UNSUPPORTED_TYPE, 0xDEAD},
             Case{u"Big", RRF_RT_REG_QWORD, ERROR_SUCCESS, REG_QWORD},
             Case{u"Negative", RRF_RT_REG_DWORD, ERROR_UNSUPPORTED_TYPE, 0xDEAD},
             Case{u"Flag", RRF_RT_ANY, ERROR_SUCCESS, REG_NONE},
             Case{u"Name", RRF_RT_REG_DWORD, ERROR_UNSUPPORTED_TYPE, 0xDEAD},
             Case{u"Name", RRF_RT_ANY, ERROR_SUCCESS, REG_SZ},
             Case{u"Gone", RRF_RT_ANY, ERROR_FILE_NOT_FOUND, 0xDEAD},
             Case{u"Missing", RRF_RT_ANY, ERROR_FILE_NOT_FOUND, 0xDEAD},
             Case{u"", RRF_RT_REG_SZ, ERROR_SUCCESS, REG_SZ},
             Case{nullptr, RRF_RT_REG_SZ, ERROR_SUCCESS, REG_SZ},
         }) {
        SCOPED_TRACE(c.name ? QString::fromUtf16(c.name).toStdString() : "(null)");
        const RegistryRead read = registryRead(HKEY_CURRENT_USER, kThemeKey, c.name, c.flags);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.type, c.type);
    }
    EXPECT_EQ(registryRead(HKEY_CURRENT_USER, kThemeKey, u"Max", RRF_RT_REG_DWORD).dword(),
              4294967295u);
    EXPECT_EQ(registryRead(HKEY_CURRENT_USER, kThemeKey, u"Name", RRF_RT_REG_SZ).text(),
              u"Giờ Việt Nam 時間 😀");
    EXPECT_EQ(registryRead(HKEY_CURRENT_USER, kThemeKey, nullptr, RRF_RT_REG_SZ).text(),
              u"default");
}

TEST_F(RegistryTest, NamesMatchWithoutCaseButHivesStayApart) {
    writeRegistry(
        R"({"HKEY_LOCAL_MACHINE": {"system\\currentcontrolset\\services\\w32time\\parameters": {"TYPE": "NT5DS"}}})");
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"type", RRF_RT_REG_SZ).text(), u"NT5DS");
    EXPECT_EQ(registryRead(HKEY_CURRENT_USER, kTimeKey, u"Type", RRF_RT_REG_SZ).status,
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE, u"SYSTEM\\CurrentControlSet", u"Type", RRF_RT_REG_SZ)
                  .status,
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, BadArgumentsAreRefused) {
    writeRegistry(R"({})");
    DWORD size = 4;
    DWORD value = 0;
    EXPECT_EQ(RegGetValueW(reinterpret_cast<HKEY>(0x1234), kThemeKey, u"X", RRF_RT_ANY, nullptr,
                           &value, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, kThemeKey, u"X", 0, nullptr, &value, &size),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(
        RegGetValueW(HKEY_CURRENT_USER, kThemeKey, u"X", RRF_RT_ANY, nullptr, &value, nullptr),
        ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ZeroOnFailureClearsTheBuffer) {
    writeRegistry(
        R"({"HKLM": {"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": {"Type": "a string far longer than eight bytes"}}})");
    const RegistryRead read =
        registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ | RRF_ZEROONFAILURE, 8);
    EXPECT_EQ(read.status, ERROR_MORE_DATA);
    EXPECT_EQ(std::vector<BYTE>(read.data.begin(), read.data.begin() + 8), std::vector<BYTE>(8, 0));
    EXPECT_EQ(read.data[8], 0xCC);
}

TEST_F(RegistryTest, MissingOrBrokenFileReadsAsEmpty) {
    EXPECT_EQ(registryRead(HKEY_CURRENT_USER, kThemeKey, u"AppsUseLightTheme", RRF_RT_ANY).status,
              ERROR_FILE_NOT_FOUND);
    for (const QByteArray& broken :
         {QByteArray("{\"HKCU\": "), QByteArray("[1, 2]"), QByteArray("\xff\xfe not json")}) {
        writeRegistry(broken);
        EXPECT_EQ(
            registryRead(HKEY_CURRENT_USER, kThemeKey, u"AppsUseLightTheme", RRF_RT_ANY).status,
            ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(RegistryTest, TimeServiceTypeFollowsTheHostWhereTheFileIsSilent) {
    struct Case {
        const char* script;
        LSTATUS status;
        const char16_t* text;
    };
    for (const Case& c : {
             Case{"[ \"$*\" = 'show -p NTP --value' ] && echo yes", ERROR_SUCCESS, u"NTP"},
             Case{"echo no", ERROR_SUCCESS, u"NoSync"},
             Case{"echo maybe", ERROR_FILE_NOT_FOUND, nullptr},
             Case{"echo yes; exit 1", ERROR_FILE_NOT_FOUND, nullptr},
             Case{nullptr, ERROR_FILE_NOT_FOUND, nullptr},  // no timedatectl at all
         }) {
        SCOPED_TRACE(c.script ? c.script : "(none)");
        QFile::remove(bin + "/timedatectl");
        if (c.script) fakeTimedatectl(c.script);
        const RegistryRead read =
            registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ);
        EXPECT_EQ(read.status, c.status);
        if (c.text) {
            EXPECT_EQ(read.text(), c.text);
        }
    }
}

TEST_F(RegistryTest, TheFileWinsOverTheHostAndNothingElseIsInvented) {
    fakeTimedatectl("echo yes");
    writeRegistry(
        R"({"HKLM": {"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": {"Type": "NoSync"}}})");
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ).text(), u"NoSync");
    writeRegistry(
        R"({"HKLM": {"SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": {"Type": null}}})");
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ).status,
              ERROR_FILE_NOT_FOUND);
    writeRegistry("{}");
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"NtpServer", RRF_RT_ANY).status,
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE,
                           u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory "
                           u"Management\\PrefetchParameters",
                           u"BootId", RRF_RT_REG_DWORD)
                  .status,
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registryRead(HKEY_CURRENT_USER, kThemeKey, u"AppsUseLightTheme", RRF_RT_ANY).status,
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AHungHostProbeIsAbandoned) {
    fakeTimedatectl("exec /bin/sleep 30");
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(registryRead(HKEY_LOCAL_MACHINE, kTimeKey, u"Type", RRF_RT_REG_SZ).status,
              ERROR_FILE_NOT_FOUND);
    EXPECT_LT(timer.elapsed(), 10000);
}

}  // namespace
