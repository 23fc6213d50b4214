// Server answers and transport errors -> the envelope, or the exact failure a caller sees.
#include "network_test_fixture.h"

#include "network/cancel_token.h"
#include "network/data_source.h"
#include "resources/s.h"

#include <QTcpServer>
#include <QTimer>

namespace {

const QString kAuthorizationException = QStringLiteral("AuthorizationException");

QString vi(DataSource source) {
    return QString::fromUtf8(data_source::info(source).vietnamese);
}

struct FailureCase {
    const char* name;
    ApiType family;
    PeerAnswer answer;
    qint64 code;
    QString message;
    int signOuts;    // how many sign-outs the failure starts
    bool acceptAll;  // the call's options accept every status

    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

PeerAnswer rawJson(int status, const char* body) {
    return PeerAnswer::text(status, body, "application/json");
}

class ResponseMappingTest : public NetworkTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResponseMappingTest, MapsToTheFailureOfItsStatusAndBody) {
    const FailureCase& c = GetParam();
    peer.enqueue(QStringLiteral("/api/case"), c.answer);
    InvokeArgs args{.apiType = c.family};
    if (c.acceptAll) args.options = RequestOptions{.validateStatus = [](int) { return true; }};
    const Failure failure = failureOf(QStringLiteral("/api/case"), RequestType::post, args);
    EXPECT_EQ(failure.errorCode, c.code);
    EXPECT_EQ(failure.errorMessage, c.message);
    EXPECT_TRUE(failure.isShow);
    EXPECT_EQ(env->logoutCalls, c.signOuts);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ResponseMappingTest,
    ::testing::Values(
        // Envelopes with an error code.
        FailureCase{
            "code12", ApiType::system,
            PeerAnswer::json(200, {{"data", nullptr}, {"error_code", 12}, {"msg", "Lỗi 12"}}), 12,
            QStringLiteral("Lỗi 12"), 0, false},
        FailureCase{"codeAsText", ApiType::system,
                    PeerAnswer::json(200, {{"data", 1}, {"error_code", "12"}, {"message", "m"}}),
                    12, QStringLiteral("m"), 0, false},
        FailureCase{"codeReal", ApiType::system,
                    PeerAnswer::json(200, {{"data", 1}, {"error_code", 3.7}, {"msg", "x"}}), 3,
                    QStringLiteral("x"), 0, false},
        FailureCase{"codeNoMessage", ApiType::system,
                    PeerAnswer::json(200, {{"data", 1}, {"error_code", 7}}), 7, QString(), 0,
                    false},
        FailureCase{"errorKey", ApiType::system,
                    PeerAnswer::json(201, {{"data", 1}, {"error", 5}, {"msg", "e"}}), 5,
                    QStringLiteral("e"), 0, false},
        // Statuses that are answers but not successes.
        FailureCase{"accepted202", ApiType::system, PeerAnswer::json(202, {{"data", 1}}), -1,
                    QStringLiteral("Fail to send request"), 0, false},
        // 205 carries no content.
        FailureCase{"reset205System", ApiType::system, PeerAnswer::text(205, ""), 205,
                    kAuthorizationException, 1, false},
        FailureCase{"reset205V2", ApiType::systemV2, PeerAnswer::text(205, ""), 205,
                    kAuthorizationException, 1, false},
        FailureCase{"reset205Provider", ApiType::momo, PeerAnswer::text(205, ""), 205,
                    kAuthorizationException, 0, false},
        FailureCase{"reset205NinePay", ApiType::ninePay, PeerAnswer::text(205, ""), 205,
                    kAuthorizationException, 0, false},
        FailureCase{"accepted401NinePay", ApiType::ninePay,
                    PeerAnswer::json(401, {{"message", ""}, {"failure_reason", "Sai chữ ký"}}), 401,
                    QStringLiteral("Sai chữ ký"), 0, true},
        FailureCase{"accepted400", ApiType::system,
                    PeerAnswer::json(400, {{"data", nullptr}, {"msg", "Sai dữ liệu"}}), 400,
                    QStringLiteral("Sai dữ liệu"), 0, true},
        FailureCase{"accepted400NoData", ApiType::system, PeerAnswer::json(400, {{"msg", "x"}}),
                    400, QStringLiteral("Exception"), 0, true},
        FailureCase{"accepted401", ApiType::system, PeerAnswer::json(401, {{"data", 1}}), 401,
                    kAuthorizationException, 1, true},
        // Bad answers.
        FailureCase{"bad400Description", ApiType::system,
                    PeerAnswer::json(400, {{"error_description", "Thiếu mã"}}), 400,
                    QStringLiteral("Thiếu mã"), 0, false},
        FailureCase{"bad400EmptyDescription", ApiType::system,
                    PeerAnswer::json(400, {{"error_description", ""}, {"msg", "ignored"}}), 400,
                    vi(DataSource::badRequest), 0, false},
        FailureCase{"bad400Msg", ApiType::system, PeerAnswer::json(400, {{"msg", "Thiếu trường"}}),
                    400, QStringLiteral("Thiếu trường"), 0, false},
        FailureCase{"bad401System", ApiType::system, PeerAnswer::json(401, {{"msg", "x"}}), 401,
                    vi(DataSource::unautorised), 1, false},
        FailureCase{"bad401V2", ApiType::systemV2, PeerAnswer::json(401, Json::object()), 401,
                    vi(DataSource::unautorised), 1, false},
        FailureCase{"bad401Provider", ApiType::momo, PeerAnswer::json(401, Json::object()), 401,
                    vi(DataSource::unautorised), 0, false},
        FailureCase{"bad401Custom", ApiType::custom, PeerAnswer::json(401, Json::object()), 401,
                    vi(DataSource::unautorised), 0, false},
        FailureCase{"bad401NinePay", ApiType::ninePay,
                    PeerAnswer::json(401, {{"message", ""}, {"failure_reason", "Hết hạn"}}), 401,
                    QStringLiteral("Hết hạn"), 0, false},
        FailureCase{"bad401NinePayNoBody", ApiType::ninePay, PeerAnswer::text(401, ""), 401,
                    kAuthorizationException, 0, false},
        FailureCase{"bad403Msg", ApiType::system,
                    PeerAnswer::json(403, {{"msg", "Không đủ quyền"}}), 403,
                    QStringLiteral("Không đủ quyền"), 0, false},
        FailureCase{"bad403NoBody", ApiType::system, PeerAnswer::text(403, ""), 403,
                    vi(DataSource::forbidden), 1, false},
        FailureCase{"bad403Provider", ApiType::momo, PeerAnswer::text(403, ""), 403,
                    vi(DataSource::forbidden), 0, false},
        FailureCase{"bad404", ApiType::system, PeerAnswer::json(404, {{"msg", "x"}}), 404,
                    vi(DataSource::notFound), 0, false},
        FailureCase{"bad500", ApiType::system, PeerAnswer::json(500, {{"msg", "x"}}), 500,
                    vi(DataSource::internalServerError), 0, false},
        FailureCase{
            "bad422NestedError", ApiType::system,
            PeerAnswer::json(422, {{"error", {{"message", "Sai định dạng"}}}, {"message", "no"}}),
            422, QStringLiteral("Sai định dạng"), 0, false},
        FailureCase{"bad422Message", ApiType::system, PeerAnswer::json(422, {{"message", "M"}}),
                    422, QStringLiteral("M"), 0, false},
        FailureCase{"bad422NotObject", ApiType::system, PeerAnswer::text(422, "oops"), -7,
                    vi(DataSource::errorDefault), 0, false},
        FailureCase{"bad503Html", ApiType::system,
                    PeerAnswer::text(503, "<html>down</html>", "text/html"), -7,
                    vi(DataSource::errorDefault), 0, false},
        // An answer that cannot be read.
        FailureCase{"unreadableJson", ApiType::system, rawJson(200, "{\"data\": [1,"), -7,
                    vi(DataSource::errorDefault), 0, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(NetworkTest, SuccessfulEnvelopesAreReturned) {
    struct SuccessCase {
        PeerAnswer answer;
        Json data;
        std::optional<QString> status;
        std::optional<QString> message;
    };
    const std::vector<SuccessCase> cases = {
        {PeerAnswer::json(200,
                          {{"data", {{"a", 1}}}, {"error_code", 0}, {"msg", "ok"}, {"status", 1}}),
         Json{{"a", 1}}, QStringLiteral("1"), QStringLiteral("ok")},
        // "msg" null falls back to "message"; no "status" reads as the empty text.
        {PeerAnswer::json(200, {{"data", nullptr}, {"msg", nullptr}, {"message", "m"}}), Json(),
         QString(), QStringLiteral("m")},
        // An "error" object reads as code 0.
        {PeerAnswer::json(200, {{"data", 2}, {"error", {{"x", 1}}}}), Json(2), QString(),
         std::nullopt},
        // Without "data" the whole body is the data, whatever its error code.
        {PeerAnswer::json(200, {{"error_code", 9}, {"x", 1}}), Json{{"error_code", 9}, {"x", 1}},
         std::nullopt, std::nullopt},
        {rawJson(200, "[1,2]"), Json{1, 2}, std::nullopt, std::nullopt},
        {PeerAnswer::text(204, ""), Json(), std::nullopt, std::nullopt},
        // A body that does not say it is JSON stays a text.
        {PeerAnswer::text(200, "plain"), Json("plain"), std::nullopt, std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        peer.enqueue(QStringLiteral("/api/ok"), cases[i].answer);
        const ApiResponse response = call(QStringLiteral("/api/ok"), RequestType::get);
        EXPECT_EQ(response.errorCode, 0);
        EXPECT_EQ(response.data, cases[i].data);
        EXPECT_EQ(response.status, cases[i].status);
        EXPECT_EQ(response.message, cases[i].message);
    }
    EXPECT_EQ(env->logoutCalls, 0);
}

TEST(EnvelopeTest, NonFinitePrepaidCardAmountsReadAsNone) {
    for (const char* form : {R"("NaN")", R"("Infinity")", R"("1e400")"}) {
        SCOPED_TRACE(form);
        const std::string value(form);
        const ApiResponse envelope = ApiResponse::fromJson(
            Json::parse("{\"data\": null, \"prepaid_card_debt_amount\": " + value +
                        ", \"amount_paid_with_prepaid_card\": " + value + "}"));
        EXPECT_FALSE(envelope.prepaidCardDebtAmount.has_value());
        EXPECT_EQ(envelope.amountPaidWithPrepaidCard, 0.0);
    }
}

TEST_F(NetworkTest, EnvelopeKeepsPrepaidCardAmountsAndWarning) {
    peer.enqueue(QStringLiteral("/api/v2/prepaid-cards/payment/create"),
                 PeerAnswer::json(200, {{"data", {{"id", 3}}},
                                        {"message_warning", "Sắp hết hạn"},
                                        {"prepaid_card_debt_amount", "1500.5"},
                                        {"amount_paid_with_prepaid_card", 20000}}));
    const ApiResponse response =
        call(QStringLiteral("/api/v2/prepaid-cards/payment/create"), RequestType::post);
    EXPECT_EQ(response.messageWarning, QStringLiteral("Sắp hết hạn"));
    EXPECT_EQ(response.prepaidCardDebtAmount, 1500.5);
    EXPECT_EQ(response.amountPaidWithPrepaidCard, 20000.0);

    const ApiResponse bare = ApiResponse::fromJson(Json{1, 2});
    EXPECT_EQ(bare.messageWarning, QString());
    EXPECT_EQ(bare.prepaidCardDebtAmount, 0.0);
    EXPECT_FALSE(bare.status.has_value());
}

TEST_F(NetworkTest, TransportErrorsMapToTheirFixedFailures) {
    // Connection refused: nothing listens on a port that was just freed.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 freePort = probe.serverPort();
    probe.close();
    client->setBaseUrl(ApiType::momo, QStringLiteral("http://127.0.0.1:%1").arg(freePort));
    Failure failure =
        failureOf(QStringLiteral("/pay"), RequestType::post, {.apiType = ApiType::momo});
    EXPECT_EQ(failure.errorCode, -6);
    EXPECT_EQ(failure.errorMessage, QStringLiteral("Không có kết nối internet"));

    // Cancelled by its caller.
    peer.enqueue(QStringLiteral("/api/slow"), PeerAnswer::never());
    auto token = std::make_shared<CancelToken>();
    QTimer::singleShot(20, token.get(), [token] { token->cancel(); });
    failure = failureOf(QStringLiteral("/api/slow"), RequestType::get, {.cancelToken = token});
    EXPECT_EQ(failure.errorCode, -2);
    EXPECT_EQ(failure.errorMessage, QStringLiteral("Hủy"));

    // Not mapped twice: an ErrorHandler handed to handle() keeps its failure.
    const ErrorHandler again = ErrorHandler::handle(
        std::make_exception_ptr(ErrorHandler(Failure{12, QStringLiteral("x"), true, nullptr})),
        *env);
    EXPECT_EQ(again.failure.errorCode, 12);
    const ErrorHandler other =
        ErrorHandler::handle(std::make_exception_ptr(std::runtime_error("boom")), *env);
    EXPECT_EQ(other.failure.errorCode, -7);
    EXPECT_STREQ(other.what(), "Đã xảy ra lỗi. Vui lòng thử lại.");
}

TEST(DataSourceTextTest, FailureTextsFollowTheApplicationLanguage) {
    NetworkEnvironment application;  // reads the text accessor
    // Before any language is loaded: the Vietnamese texts.
    EXPECT_EQ(data_source::getFailure(DataSource::noInternetConnection, nullptr, application)
                  .errorMessage,
              QStringLiteral("Không có kết nối internet"));
    S::load(AppLocale{QStringLiteral("en"), std::nullopt});
    const Failure offline =
        data_source::getFailure(DataSource::noInternetConnection, nullptr, application);
    const Failure paging =
        data_source::getFailure(DataSource::pagingOverload, nullptr, application);
    const QString forbidden =
        data_source::getFailure(DataSource::forbidden, nullptr, application).errorMessage;
    const S english = S::current();
    const QString englishOffline = english.noInternetConnection();
    const QString englishPaging = english.pagingOverloadError();
    const QString englishForbidden = english.forbiden();
    S::resetForTesting();
    EXPECT_EQ(offline.errorCode, -6);
    EXPECT_EQ(offline.errorMessage, englishOffline);
    EXPECT_NE(offline.errorMessage, QStringLiteral("Không có kết nối internet"));
    EXPECT_EQ(paging.errorCode, -2);
    EXPECT_EQ(paging.errorMessage, englishPaging);
    EXPECT_EQ(forbidden, englishForbidden);
}

}  // namespace
