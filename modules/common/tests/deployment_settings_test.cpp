#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/deployment_settings.h"

TEST(DeploymentSettings, FileValuesEnvironmentOverridesAndMissingKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentil.settings.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"telemetry_key_production":"abc","batch_size":12,"enabled":true})");
    file.close();

    QString error;
    const DeploymentSettings settings = DeploymentSettings::fromFile(path, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(settings.value(QStringLiteral("telemetry_key_production")), "abc");
    EXPECT_EQ(settings.value(QStringLiteral("batch_size")), "12");
    EXPECT_EQ(settings.value(QStringLiteral("enabled")), "true");
    EXPECT_EQ(settings.find(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(settings.value(QStringLiteral("missing")), "");

    qputenv("ZENTIL_TELEMETRY_KEY_PRODUCTION", "from-env");
    qputenv("ZENTIL_ONLY_IN_ENV", "");
    EXPECT_EQ(settings.value(QStringLiteral("telemetry_key_production")), "from-env");
    EXPECT_EQ(settings.find(QStringLiteral("only_in_env")), QString(""));  // set but empty
    qunsetenv("ZENTIL_TELEMETRY_KEY_PRODUCTION");
    qunsetenv("ZENTIL_ONLY_IN_ENV");
    EXPECT_EQ(settings.value(QStringLiteral("telemetry_key_production")), "abc");
}

TEST(DeploymentSettings, MissingOrMalformedFileGivesEmptySettingsWithAReason) {
    QTemporaryDir dir;
    QString error;
    EXPECT_EQ(DeploymentSettings::fromFile(dir.filePath(QStringLiteral("none.json")), &error)
                  .find(QStringLiteral("a")),
              std::nullopt);
    EXPECT_TRUE(error.isEmpty());

    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[1, 2");
    file.close();
    EXPECT_EQ(DeploymentSettings::fromFile(bad, &error).find(QStringLiteral("a")), std::nullopt);
    EXPECT_TRUE(error.contains(QStringLiteral("not a JSON object")));
}

TEST(DeploymentSettings, ScopedInstanceIsRestored) {
    const auto before = DeploymentSettings::shared();
    {
        ScopedDeploymentSettings use(Json{{"k", "v"}});
        EXPECT_EQ(DeploymentSettings::instance().value(QStringLiteral("k")), "v");
    }
    EXPECT_EQ(DeploymentSettings::shared(), before);
}
