// Console entries of requests: what they hold, and that no credential reaches them while the
// request and the answer stay as they were.
#include "network_test_fixture.h"

#include "network/endpoints_constants.h"

namespace {

QString entryText(const NetworkRequestLogConsoleEntry& request,
                  const NetworkResponseLogConsoleEntry& response) {
    QString text = request.url + request.method + QString::fromStdString(request.headers.dump()) +
                   QString::fromStdString(request.body.dump());
    if (response.headers) {
        for (const auto& [name, value] : *response.headers) text += name + value;
    }
    if (response.body) text += QString::fromStdString(response.body->dump());
    return text;
}

TEST_F(NetworkTest, PlantedSecretsNeverReachTheConsole) {
    const QStringList secrets = {"Bearer S-AUTH", "S-PASS",   "S-PIN",       "S-TOKEN",
                                 "S-ACCESS",      "S-OTP",    "S-EMAILPW",   "S-NESTED",
                                 "S-QUERY",       "S-COOKIE", "S-ANSWER-PW", "S-FORM"};
    const Json body = {{"user_name", "thu"},
                       {"pass", "S-PASS"},
                       {"device", {{"pin_code", "S-PIN"}}},
                       {"list", {{{"token", "S-TOKEN"}}}},
                       {"otp_code", "S-OTP"},
                       {"email_password", "S-EMAILPW"},
                       {"extra", R"({"password":"S-NESTED","keep":"visible"})"}};
    peer.enqueue(EndpointsConstants::systemLogin,
                 PeerAnswer{200,
                            {{"Content-Type", "application/json"},
                             {"Set-Cookie", "sid=S-COOKIE"},
                             {"X-Two", "a"},
                             {"X-Two", "b"}},
                            QByteArray::fromStdString(Json{
                                {"data",
                                 {{"access_token", "S-ACCESS"},
                                  {"account", {{"password", "S-ANSWER-PW"}, {"name", "Thu"}}}}}}
                                                          .dump()),
                            false});
    const ApiResponse response =
        call(EndpointsConstants::systemLogin, RequestType::post,
             {.requestBody = body,
              .queryParameters = {{"otp", "S-QUERY"}, {"lang", "vi"}},
              .headers = {{QStringLiteral("Authorization"), "Bearer S-AUTH"}}});

    // What went out and what came back are untouched.
    EXPECT_EQ(peer.last().json(), body);
    EXPECT_EQ(peer.last().header("Authorization"), "Bearer S-AUTH");
    EXPECT_EQ(peer.last().query.queryItemValue(QStringLiteral("otp")), QStringLiteral("S-QUERY"));
    EXPECT_EQ(response.data["access_token"], "S-ACCESS");

    // A form with a password field.
    call(QStringLiteral("/form"), RequestType::post,
         {.apiType = ApiType::custom,
          .requestBody = FormData{{{QStringLiteral("email"), QStringLiteral("a@b.vn")},
                                   {QStringLiteral("password"), QStringLiteral("S-FORM")}},
                                  {}}});
    EXPECT_TRUE(peer.last().body.contains("S-FORM"));

    ASSERT_EQ(env->console.size(), 2u);
    for (const auto& [request, answer] : env->console) {
        const QString text = entryText(request, answer);
        for (const QString& secret : secrets) {
            EXPECT_FALSE(text.contains(secret))
                << secret.toStdString() << " in " << text.toStdString();
        }
    }
    const auto& [request, answer] = env->console[0];
    EXPECT_EQ(request.headers["Authorization"], "***");
    EXPECT_EQ(request.body["user_name"], "thu");
    EXPECT_EQ(request.body["pass"], "***");
    EXPECT_TRUE(request.body["extra"].get<std::string>().find("visible") != std::string::npos);
    EXPECT_TRUE(request.url.contains(QStringLiteral("lang=vi")));
    EXPECT_EQ((*answer.body)["data"]["account"]["name"], "Thu");
    ASSERT_TRUE(answer.headers.has_value());
    const auto two = std::find_if(answer.headers->begin(), answer.headers->end(),
                                  [](const auto& h) { return h.first == QStringLiteral("x-two"); });
    ASSERT_NE(two, answer.headers->end());
    EXPECT_EQ(two->second, QStringLiteral("a, b"));
    EXPECT_EQ(env->console[1].first.body["fields"]["email"], "a@b.vn");
}

TEST_F(NetworkTest, EntriesCarryTimesForAnswersOnly) {
    const QDateTime start = env->nowValue;
    call(QStringLiteral("/api/ok"), RequestType::get);
    peer.enqueue(QStringLiteral("/api/missing"), PeerAnswer::json(404, {{"msg", "none"}}));
    failureOf(QStringLiteral("/api/missing"), RequestType::get);

    ASSERT_EQ(env->console.size(), 2u);
    const auto& ok = env->console[0];
    EXPECT_EQ(ok.first.method, QStringLiteral("GET"));
    EXPECT_EQ(ok.first.url, peer.baseUrl() + QStringLiteral("/api/ok"));
    EXPECT_EQ(ok.first.time, start);
    EXPECT_EQ(ok.second.time, start);
    EXPECT_EQ(ok.second.statusCode, 200);

    const auto& missing = env->console[1];
    EXPECT_EQ(missing.second.statusCode, 404);
    EXPECT_FALSE(missing.first.time.has_value());
    EXPECT_FALSE(missing.second.time.has_value());
    ASSERT_TRUE(missing.second.body.has_value());
    EXPECT_EQ((*missing.second.body)["msg"], "none");
    EXPECT_TRUE(missing.second.headers.has_value());
}

TEST_F(NetworkTest, NoConsoleNoEntryAndBoundedEntriesOtherwise) {
    // Nobody reads the console: nothing is built or written.
    env->consoleListening = false;
    call(QStringLiteral("/api/ok"), RequestType::get);
    peer.enqueue(QStringLiteral("/api/missing"), PeerAnswer::json(404, {{"msg", "none"}}));
    failureOf(QStringLiteral("/api/missing"), RequestType::get);
    EXPECT_TRUE(env->console.empty());

    env->consoleListening = true;
    const QByteArray upload(300 * 1024, 'u');
    const std::string longText(100 * 1024, 't');
    peer.enqueue(QStringLiteral("/api/big"),
                 PeerAnswer::json(200, {{"data", {{"note", longText}, {"more", longText}}}}));
    call(QStringLiteral("/api/big"), RequestType::post,
         {.apiType = ApiType::momo, .requestBody = upload});
    ASSERT_EQ(env->console.size(), 1u);
    const auto& [request, answer] = env->console[0];
    // Raw bytes by their size; texts cut to the entry's budget, and marked.
    EXPECT_EQ(request.body, Json("<307200 bytes>"));
    ASSERT_TRUE(answer.body.has_value());
    const std::string shown = answer.body->dump();
    EXPECT_LT(shown.size(), 80u * 1024);
    EXPECT_NE(shown.find("(cut)"), std::string::npos);

    // Nesting deeper than the console shows (but within what an answer may hold) is marked.
    Json deep = Json::array();
    for (int i = 0; i < 50; ++i) deep = Json::array({deep});
    peer.enqueue(QStringLiteral("/api/deep"), PeerAnswer::json(200, {{"data", deep}}));
    call(QStringLiteral("/api/deep"), RequestType::get, {.apiType = ApiType::momo});
    ASSERT_EQ(env->console.size(), 2u);
    EXPECT_NE(env->console[1].second.body->dump().find("nested too deeply"), std::string::npos);
}

}  // namespace
