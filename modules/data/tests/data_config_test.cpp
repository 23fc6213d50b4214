#include "data/data_config.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/base_data_mapper.h"
#include "data/base_param.h"
#include "data/pref_keys.h"
#include "data/preferences_file_recovery.h"
#include "data/preferences_store.h"
#include "data/request_payload_extensions.h"
#include "data/store/store.h"
#include "data/store/store_model.h"
#include "task_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <qcoro/qcorotask.h>

namespace {

class DataConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths_ = {dir_.path() + "/Documents", dir_.path() + "/support"};
        DataConfig::reset();
        RequestPayloadExtensions::setSources({}, {});
    }
    void TearDown() override {
        DataConfig::reset();
        RequestPayloadExtensions::setSources({}, {});
    }
    QTemporaryDir dir_;
    DataPaths paths_;
};

TEST_F(DataConfigTest, OpensPreferencesThenStoreAndRunsTheRegistrations) {
    QDir().mkpath(paths_.appSupportDir);
    QFile prefs(paths_.preferencesFile());
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write(R"({"shopId":12})");
    prefs.close();

    std::vector<std::string> seen;
    DataConfig::addRegistration([&](DataContext& context) {
        seen.push_back("first");
        EXPECT_EQ(context.appPreferences().getInt(PrefKeys::kShopId), 12);
        EXPECT_TRUE(context.store() != nullptr);
    });
    DataConfig::addRegistration([&](DataContext&) { seen.push_back("second"); });
    QCoro::waitFor(DataConfig::init(true, paths_));

    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    ASSERT_NE(DataConfig::context(), nullptr);
    // The backup equals the file after a good start; the store is in Documents/app_database.
    EXPECT_TRUE(QFile::exists(PreferencesFileRecovery::backupFile(paths_.preferencesFile())));
    EXPECT_EQ(DataConfig::context()->store()->directory(),
              QFileInfo(dir_.path() + "/Documents/app_database").canonicalFilePath());
    EXPECT_EQ(&DataConfig::context()->appDatabase(), &DataConfig::context()->appDatabase());
    // The container hands out the same objects, AppPreferences also as SessionPreferences.
    ServiceLocator& locator = ServiceLocator::instance();
    EXPECT_EQ(locator.get<AppPreferences>().get(), &DataConfig::context()->appPreferences());
    EXPECT_EQ(locator.get<SessionPreferences>().get(),
              static_cast<SessionPreferences*>(locator.get<AppPreferences>().get()));
    EXPECT_EQ(SessionPreferences::current()->getInt(PrefKeys::kShopId), 12);
    EXPECT_EQ(locator.get<AppDatabase>().get(), &DataConfig::context()->appDatabase());
    EXPECT_EQ(locator.get<store::Store>(), DataConfig::context()->store());
    QCoro::waitFor(DataConfig::context()->appDatabase().migrateIfNeeded());
}

TEST_F(DataConfigTest, AStoreThatCannotOpenStopsTheRegistration) {
    // A file where the store folder should be.
    QDir().mkpath(paths_.documentsDir);
    QFile blocker(paths_.storeDirectory());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    bool registered = false;
    DataConfig::addRegistration([&](DataContext&) { registered = true; });
    EXPECT_NE(waitForError(DataConfig::init(false, paths_)), nullptr);
    EXPECT_FALSE(registered);
    EXPECT_EQ(DataConfig::context(), nullptr);
}

TEST_F(DataConfigTest, MigrateIfNeededNeverFails) {
    auto s = store::Store::open(dir_.path() + "/db", store::getStoreModel());
    for (bool cashier : {true, false}) {
        AppDatabase database(s, [cashier] { return cashier; });
        EXPECT_NO_THROW(QCoro::waitFor(database.migrateIfNeeded()));
    }
    AppDatabase failing(s, []() -> bool { throw std::runtime_error("no device"); });
    EXPECT_NO_THROW(QCoro::waitFor(failing.migrateIfNeeded()));
}

TEST_F(DataConfigTest, GeneralBodyAndParamsCarryShopAndLanguageInOrder) {
    RequestPayloadExtensions::setSources([] { return std::optional<int64_t>(12); },
                                         [] { return std::optional<QString>("vi"); });
    const Json page = Json{{"page", 1}};
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(page).dump(),
              R"({"shop_id":12,"locale":"vi","page":1})");
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(page, false).dump(),
              R"({"shop_id":12,"page":1})");
    EXPECT_EQ(
        RequestPayloadExtensions::withGeneralBody(Json{{"locale", "ja"}, {"shop_id", 3}}).dump(),
        R"({"shop_id":3,"locale":"ja"})");
    EXPECT_EQ(RequestPayloadExtensions::withGeneralParams(Json{{"q", "x"}, {"shop_id", 5}}).dump(),
              R"({"shop_id":5,"q":"x"})");
    EXPECT_EQ(page.dump(), R"({"page":1})");

    RequestPayloadExtensions::setSources([] { return std::optional<int64_t>(); }, {});
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(Json::object()).dump(),
              R"({"shop_id":null,"locale":"en"})");
    EXPECT_EQ(BaseParam().toMap().dump(), "{}");
    EXPECT_EQ(BaseParam(12).toMap().dump(), R"({"shop_id":12})");
}

TEST_F(DataConfigTest, GeneralBodyReadsTheShopFromThePreferencesAndTheAppLanguage) {
    QDir().mkpath(paths_.appSupportDir);
    QCoro::waitFor(DataConfig::init(false, paths_));
    EXPECT_EQ(RequestPayloadExtensions::withGeneralParams(Json::object()).dump(),
              R"({"shop_id":null})");
    QCoro::waitFor(DataConfig::context()->appPreferences().setInt(PrefKeys::kShopId, 44));
    EXPECT_EQ(RequestPayloadExtensions::withGeneralParams(Json::object()).dump(),
              R"({"shop_id":44})");

    auto& locator = ServiceLocator::instance();
    locator.unregister<AppInfo>();
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(Json::object()).dump(),
              R"({"shop_id":44,"locale":"en"})");
    auto info = std::make_shared<AppInfo>();
    locator.registerSingleton(info);
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(Json::object()).dump(),
              R"({"shop_id":44,"locale":"en"})");
    // The language switch of the running application is followed at once.
    info->languageCode = QStringLiteral("vi");
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(Json::object()).dump(),
              R"({"shop_id":44,"locale":"vi"})");
    info->languageCode = QStringLiteral("ko");
    EXPECT_EQ(RequestPayloadExtensions::withGeneralBody(Json::object()).dump(),
              R"({"shop_id":44,"locale":"ko"})");
    locator.unregister<AppInfo>();
}

struct NumberResponse {
    int value;
};
struct NumberEntity {
    QString text;
};
class NumberMapper : public BaseDataMapper<NumberResponse, NumberEntity> {
public:
    NumberEntity mapToEntity(const NumberResponse& r) const override {
        return {QString::number(r.value)};
    }
};

TEST_F(DataConfigTest, MapperMapsListsInOrder) {
    NumberMapper mapper;
    EXPECT_TRUE(mapper.mapToListEntity({}).empty());
    const auto mapped = mapper.mapToListEntity({{3}, {1}, {2}});
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_EQ(mapped[0].text, "3");
    EXPECT_EQ(mapped[2].text, "2");
}

}  // namespace
