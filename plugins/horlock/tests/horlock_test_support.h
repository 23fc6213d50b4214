#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace horlock_test {

// Sets an environment variable for one scope and puts back what was there before.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (previous_) {
            qputenv(name_, *previous_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> previous_;
};

// A registry file of the test's own and a PATH without the host's programs, so neither the
// developer's registry nor the host's clock settings reach a test.
class RegistrySandbox : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString registryFile = dir.filePath("registry.json");
    QString bin = dir.filePath("bin");
    ScopedEnv registryEnv{"ZENTIL_WIN32_REGISTRY", registryFile.toLocal8Bit()};
    ScopedEnv pathEnv{"PATH", bin.toLocal8Bit()};

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(bin)); }

    // `timeType` and `bootId` are JSON texts; empty leaves the value out of the file.
    void writeRegistry(const QByteArray& timeType, const QByteArray& bootId = {}) {
        QByteArray json = R"({"HKEY_LOCAL_MACHINE": {)";
        json += R"("SYSTEM\\CurrentControlSet\\Services\\W32Time\\Parameters": {)";
        if (!timeType.isEmpty()) json += R"("Type": )" + timeType;
        json +=
            R"(}, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters": {)";
        if (!bootId.isEmpty()) json += R"("BootId": )" + bootId;
        json += "}}}";
        QFile file(registryFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    // A stand-in for a host program on the sandboxed PATH.
    void installProgram(const QString& name, const QByteArray& script) {
        QFile file(bin + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
};

}  // namespace horlock_test
