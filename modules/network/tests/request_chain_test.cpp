// The steps each family's requests pass: their order, the time and language headers, the
// connectivity check and the paging guard.
#include "network_test_fixture.h"

#include "network/http_client.h"
#include "network/interceptors/header_interceptor.h"
#include "network/interceptors/paging_overload_interceptor.h"

namespace {

std::vector<std::string> stepNames(HttpClient& client) {
    std::vector<std::string> names;
    for (const auto& step : client.interceptors()) names.emplace_back(step->name());
    return names;
}

TEST_F(NetworkTest, EachFamilyHasItsStepsInOrder) {
    const std::vector<std::string> tail = {"ConnectivityInterceptor", "PagingOverloadInterceptor",
                                           "RetryOnErrorInterceptor", "CustomLogInterceptor"};
    std::vector<std::string> system = {"HeaderInterceptor", "AuthInterceptor"};
    system.insert(system.end(), tail.begin(), tail.end());
    std::vector<std::string> systemV2 = {"HeaderInterceptor"};
    systemV2.insert(systemV2.end(), tail.begin(), tail.end());

    for (const ApiType type : api_type::values()) {
        SCOPED_TRACE(api_type::toString(type).toStdString());
        const std::vector<std::string> names = stepNames(client->client(type));
        if (type == ApiType::system)
            EXPECT_EQ(names, system);
        else if (type == ApiType::systemV2)
            EXPECT_EQ(names, systemV2);
        else if (type == ApiType::operation)
            EXPECT_TRUE(names.empty());
        else
            EXPECT_EQ(names, tail);
    }
}

TEST_F(NetworkTest, SystemFamiliesCarryLocalTimeZoneAndLanguage) {
    struct Zone {
        int offsetSeconds;
        const char* expected;
    };
    for (const Zone zone : {Zone{7 * 3600, "+07:00"}, Zone{-(3 * 3600 + 1800), "-03:30"},
                            Zone{0, "Z"}, Zone{-1800, "-00:30"}}) {
        SCOPED_TRACE(zone.expected);
        env->nowValue =
            QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9), Qt::OffsetFromUTC, zone.offsetSeconds);
        for (const ApiType type : {ApiType::system, ApiType::systemV2}) {
            call(QStringLiteral("/api/h"), RequestType::get, {.apiType = type});
            EXPECT_EQ(peer.last().header("Request-Local-Time"), "2024-05-31 14:03:09");
            EXPECT_EQ(peer.last().header("Request-Local-Time-Zone"), zone.expected);
        }
    }
    // No language chosen yet: English.
    EXPECT_EQ(peer.last().header("locale"), "en");
    env->language = QStringLiteral("vi");
    call(QStringLiteral("/api/h"), RequestType::get);
    EXPECT_EQ(peer.last().header("locale"), "vi");
    EXPECT_EQ(peer.last().header("Accept-Language"), "vi");

    // Payment families and the notice file carry none of them.
    for (const ApiType type : {ApiType::zalo, ApiType::operation}) {
        call(QStringLiteral("/p"), RequestType::get, {.apiType = type});
        EXPECT_FALSE(peer.last().hasHeader("Request-Local-Time"));
        EXPECT_FALSE(peer.last().hasHeader("locale"));
    }
}

TEST_F(NetworkTest, WithoutNetworkRequestsFailAtOnceExceptTheNoticeFile) {
    env->connectivity = {ConnectionKind::none};
    for (const ApiType type :
         {ApiType::system, ApiType::systemV2, ApiType::momo, ApiType::custom}) {
        SCOPED_TRACE(api_type::toString(type).toStdString());
        const Failure failure =
            failureOf(QStringLiteral("/api/x"), RequestType::post,
                      {.apiType = type, .headers = {{QStringLiteral("isRetry"), true}}});
        EXPECT_EQ(failure.errorCode, -6);
        EXPECT_EQ(failure.errorMessage, QStringLiteral("Không có kết nối internet"));
    }
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_TRUE(env->console.empty()) << "a refusal for lack of network leaves no console entry";
    EXPECT_TRUE(env->sleeps.empty()) << "and is not retried";

    // The notice file has no steps: it is sent anyway.
    const int checks = env->connectivityCalls;
    call(QString(), RequestType::get, {.apiType = ApiType::operation});
    EXPECT_EQ(peer.count(QStringLiteral("/noti.json")), 1);
    EXPECT_EQ(env->connectivityCalls, checks);
}

TEST_F(NetworkTest, PagingGuardFollowsTheMonotonicClock) {
    struct Step {
        qint64 atMs;
        Json query;
        Json body;
        bool passes;
    };
    const qint64 t0 = env->monotonicValue;
    const std::vector<Step> timeline = {
        {0, {{"page", 1}}, nullptr, true},
        {100, {{"page", 2}}, nullptr, false},  // 100 ms after page 1
        {350,
         {{"page", "2"}},
         nullptr,
         false},  // 250 ms after the refused one, which set the clock
        {400, Json::object(), Json{{"name", "x"}}, true},  // no page: clock untouched
        {700, {{"page", 2}}, nullptr, true},               // 350 ms after the last paged request
        // The query's page wins over the body's; "abc" and 2.5 are no page numbers.
        {750, {{"page", 3}}, Json{{"page", 1}}, false},
        {1200, {{"page", "abc"}}, Json{{"page", 2}}, true},
        {1250, {{"page", 2.5}}, Json{{"page", 5}}, false},
    };
    for (const Step& step : timeline) {
        SCOPED_TRACE(step.atMs);
        env->monotonicValue = t0 + step.atMs;
        // The wall clock jumping back an hour changes nothing.
        env->nowValue = env->nowValue.addSecs(-3600);
        InvokeArgs args{.queryParameters = step.query};
        if (!step.body.is_null()) args.requestBody = step.body;
        if (step.passes) {
            EXPECT_NO_THROW(call(QStringLiteral("/api/list"), RequestType::post, args));
        } else {
            const Failure failure = failureOf(QStringLiteral("/api/list"), RequestType::post, args);
            EXPECT_EQ(failure.errorCode, -2);
            EXPECT_EQ(failure.errorMessage, QStringLiteral("Lỗi tải thêm dữ liệu"));
        }
    }

    // A refused page leaves a console entry without an answer; families are guarded apart.
    ASSERT_FALSE(env->console.empty());
    EXPECT_EQ(env->console.back().second.statusCode, 0);
    EXPECT_FALSE(env->console.back().second.headers.has_value());
    EXPECT_FALSE(env->console.back().second.body.has_value());
    env->monotonicValue += 1000;
    call(QStringLiteral("/api/list"), RequestType::get,
         {.apiType = ApiType::systemV2, .queryParameters = {{"page", 2}}});
    EXPECT_NO_THROW(
        call(QStringLiteral("/api/list"), RequestType::get, {.queryParameters = {{"page", 2}}}));
}

TEST(PagingOverloadInterceptorTest, ReadsThePageNumber) {
    struct Case {
        Json query;
        Json body;
        std::optional<qint64> page;
    };
    const std::vector<Case> cases = {
        {{{"page", 3}}, nullptr, 3},
        {{{"page", "4"}}, nullptr, 4},
        {{{"page", "abc"}}, {{"page", 2}}, 2},
        {{{"page", 2.5}}, {{"page", "x"}}, std::nullopt},
        {Json::object(), Json::array({1}), std::nullopt},
        {Json::object(), nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        ApiRequest request;
        request.queryParameters = c.query;
        if (!c.body.is_null()) request.body = c.body;
        EXPECT_EQ(PagingOverloadInterceptor::pageOf(request), c.page) << c.query.dump();
    }
}

}  // namespace
