#include "system_fixture.h"

#include "common/services/secret_scrubber.h"
#include "data/shift/shift_params.h"
#include "data/system/lark_param.h"
#include "data/system/system_params.h"
#include "network/error_handler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

namespace {

LarkContext larkContext() {
    LarkContext context;
    context.shopId = 31;
    context.appIdentity = Json{{"app_name", "Zentil FnB"}, {"os", "linux"}};
    context.now = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7));
    return context;
}

TEST(LarkCard, AnErrorCardIsRedWithoutTagsAndListsTheFactsAfterTheMessageAndTime) {
    Json details = Json{{"order", nullptr}, {"shopId", "old"}, {"stack_trace", "main()"}};
    const LarkParam card = LarkParam::error(details, QString(), QStringLiteral("Sync Error"),
                                            larkContext());
    EXPECT_EQ(card.toMap().dump(),
              R"({"msg_type":"interactive","card":{"header":{"title":{"tag":"plain_text","content":"Sync Error"},"template":"red"},)"
              R"("elements":[{"tag":"div","text":{"tag":"plain_text","content":""}},)"
              R"({"tag":"div","text":{"tag":"plain_text","content":"Time: 02/03/2026 09:05:07"}},)"
              R"x({"tag":"div","text":{"tag":"plain_text","content":"order: null\nshopId: 31\nstack_trace: main()\napp_name: Zentil FnB\nos: linux"}}]}})x");
    // The caller's facts gain the shop (in its old place) and the installation's identity.
    EXPECT_EQ(details.dump(),
              R"x({"order":null,"shopId":31,"stack_trace":"main()","app_name":"Zentil FnB","os":"linux"})x");
}

TEST(LarkCard, TheDebtFundCardIsBlueWithOneBlueTag) {
    Json details = Json{{"orderLocalId", "A-1"}};
    const Json header = LarkParam::info(details, larkContext()).toMap()["card"]["header"];
    EXPECT_EQ(header.dump(),
              R"({"title":{"tag":"plain_text","content":"OrderPayment — OnPayOrder với quỹ nợ"},"template":"blue",)"
              R"("text_tag_list":[{"tag":"text_tag","text":{"tag":"plain_text","content":"debt_on_pay_order"},"color":"blue"}]})");
}

TEST(LarkCard, SecretsInTheMessageAndTheFactsNeverLeaveOnACard) {
    SecretScrubber::registerSecret(QStringLiteral("live-access-token-123"));
    Json details = Json{{"password", "hunter22"}, {"request", "Bearer live-access-token-123"}};
    const std::string card =
        LarkParam::error(details, QStringLiteral("token live-access-token-123 refused"),
                         QStringLiteral("Force logout: invalid session"), larkContext())
            .toMap()
            .dump();
    SecretScrubber::forgetSecret(QStringLiteral("live-access-token-123"));
    EXPECT_EQ(card.find("live-access-token-123"), std::string::npos) << card;
    EXPECT_EQ(card.find("hunter22"), std::string::npos) << card;
    EXPECT_NE(card.find("password: ***"), std::string::npos) << card;
}

class SystemReportTest : public SystemFixture {
protected:
    void waitForRequests(const QString& path, std::size_t count) {
        // The card leaves without anyone waiting; a wide margin keeps a loaded machine green.
        QDeadlineTimer deadline(30'000);
        while (cloud_.requestsTo(path).size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    const QString hookPath = QStringLiteral("/open-apis/bot/v2/hook/0f8e2c1a-5b7d-4e2f-9c3a-1d2e3f4a5b6c");
};

TEST_F(SystemReportTest, AnErrorCardGoesToTheWebhookOfTheSettingAndNowhereWithoutOne) {
    // No webhook set: nothing is sent and the caller notices nothing.
    useCase_->sendError(QStringLiteral("Sync Error"), QStringLiteral("boom"), Json::object());
    Json details = Json::object();
    EXPECT_THROW(run(useCase_->sendLogToLark(LarkParam::error(details, {}, {}))), ErrorHandler);

    // A webhook in the clear to another machine would carry the bot's token over the network.
    settings_.insert(QStringLiteral("lark_webhook_url"),
                     QStringLiteral("http://chat.example/open-apis/bot/v2/hook/abc"));
    EXPECT_THROW(run(useCase_->sendLogToLark(LarkParam::error(details, {}, {}))), ErrorHandler);
    EXPECT_TRUE(cloud_.requests().empty());

    settings_.insert(QStringLiteral("lark_webhook_url"), cloud_.baseUrl() + hookPath);
    useCase_->sendError(QStringLiteral("Sync Loop Detected"),
                        QStringLiteral("Sync loop detected - order version >= 200"),
                        Json{{"orderId", "A-9"}});
    waitForRequests(hookPath, 1);
    const auto sent = cloud_.requestsTo(hookPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, QStringLiteral("POST"));
    const Json card = sent[0].json();
    EXPECT_EQ(card["card"]["header"]["title"]["content"], "Sync Loop Detected");
    EXPECT_EQ(card["card"]["elements"][0]["text"]["content"],
              "Sync loop detected - order version >= 200");
    EXPECT_EQ(card["card"]["elements"].size(), 3u);
}

TEST_F(SystemReportTest, ATicketCarriesEveryKeyWithTheGeneralShopAndItsUploads) {
    const QString attachment = dir_.path() + "/screen.png";
    {
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png bytes");
    }
    const QString address = run(useCase_->uploadFileToS3(attachment));
    EXPECT_TRUE(address.endsWith(QStringLiteral("/screen.png"))) << address.toStdString();
    const auto upload = cloud_.requestsTo(QStringLiteral("/api/uploads/file-to-s3"));
    ASSERT_EQ(upload.size(), 1u);
    // The form as the server parses it: the general fields first, then the file and "module".
    const Json form = cloud_.state("system")["uploadForms"].back();
    EXPECT_EQ(form["fields"].dump(), R"({"shop_id":")" + std::to_string(shopId_) +
                                         R"(","locale":"vi","module":"reviews"})");
    EXPECT_EQ(form["fileName"], "screen.png");
    EXPECT_EQ(form["fileBytes"], 9);

    // An answer without an address is a failed upload, not an empty address to send on.
    failNext(QStringLiteral("/api/uploads/file-to-s3"), Json::object());
    EXPECT_THROW(run(useCase_->uploadFileToS3(attachment)), ErrorHandler);
    EXPECT_THROW(run(useCase_->uploadFileToS3(dir_.path() + "/absent.db")), ErrorHandler);

    FeedbackRequest ticket(42, QStringLiteral("Quán Một"), {address}, QString());
    ticket.type = 0;
    ticket.description = QStringLiteral("(PDA)");
    EXPECT_TRUE(run(useCase_->tickets(ticket.toMap())));
    EXPECT_EQ(lastRequest().json().dump(),
              generalBody(R"x(,"type":0,"rating":null,"description":"(PDA)","status":0,"customer_id":42,)x"
                          R"("customer_name":"Quán Một","customer_email":null,"customer_tel":null,)"
                          R"("customer_other_info":null,"order_id":null,"order_code":null,"staff_id":null,)"
                          R"("staff_name":"","file_uploads":[")" + address.toStdString() + R"("],"system_flg":1,)"
                          R"("ticket_id":null,"request_local_db_cashier":true,"cashier_device_code":null,)"
                          R"("error_time":"","frequency":null)"));

    ticket.isSendDataCashier = false;
    ticket.dateErr = QDateTime(QDate(2026, 3, 1), QTime(8, 30));
    ticket.shopId = 5;
    const Json map = ticket.toMap();
    EXPECT_EQ(map["request_local_db_cashier"], false);
    EXPECT_EQ(map["error_time"], "2026-03-01 08:30:00");
    EXPECT_EQ(map["shop_id"], 5);

    failNext(QStringLiteral("/api/tickets"), Json());
    EXPECT_FALSE(run(useCase_->tickets(ticket.toMap())));
}

TEST_F(SystemReportTest, OpeningTheDrawerIsLoggedAndAFailedLogOnlyReachesTheErrorLog) {
    run(useCase_->logOpenCashDrawer());
    const Json entry = lastRequest().json();
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/activity-logs"));
    EXPECT_EQ(entry["description"], "Mở két tiền");
    EXPECT_EQ(entry["causer_id"], 77);
    EXPECT_EQ(shownLogs_, 0);

    local_cloud::CloudFault cut;
    cut.dropConnection = true;
    cloud_.failNext(QStringLiteral("/api/activity-logs"), cut, 5);
    run(useCase_->logOpenCashDrawer());
    EXPECT_EQ(shownLogs_, 1);
}

TEST_F(SystemReportTest, TheUpdateFeedIsReadAsTextFromTheAddressOfTheSetting) {
    EXPECT_THROW(run(useCase_->getAppcastXML()), ErrorHandler);
    settings_.insert(QStringLiteral("update_feed_url"), cloud_.baseUrl() + "/zentil-pc/appcast.xml");
    const QString feed = run(useCase_->getAppcastXML());
    EXPECT_TRUE(feed.contains(QStringLiteral("sparkle:version"))) << feed.toStdString();
}

TEST_F(SystemReportTest, TheDatabaseGoesToSupportOnlyWithTheCashiersYesAndWithoutSecrets) {
    ExternalOrderNotification row;
    row.orderId = QStringLiteral("kept-in-copy");
    useCase_->insertExternalOrderNotification(row);

    FeedbackRequest ticket(shopId_, QStringLiteral("Quán Một"), {}, QString());
    ticket.type = 0;
    ticket.ticketId = QStringLiteral("T-88");
    ticket.isSendDataCashier = false;
    EXPECT_FALSE(run(useCase_->sendLocalDatabase(ticket)));
    EXPECT_EQ(confirmations_, 1);
    EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/uploads/file-to-s3")).empty());
    EXPECT_TRUE(cloud_.requestsTo(QStringLiteral("/api/tickets")).empty());

    cashierAgrees_ = true;
    EXPECT_TRUE(run(useCase_->sendLocalDatabase(ticket)));
    const auto upload = cloud_.requestsTo(QStringLiteral("/api/uploads/file-to-s3"));
    ASSERT_EQ(upload.size(), 1u);
    // The uploaded file is a whole SQLite database holding the stored rows.
    const qsizetype start = upload[0].body.indexOf("SQLite format 3");
    ASSERT_GE(start, 0);
    EXPECT_TRUE(upload[0].body.contains("kept-in-copy"));
    const Json sent = lastRequest().json();
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/tickets"));
    EXPECT_EQ(sent["ticket_id"], "T-88");
    EXPECT_EQ(sent["request_local_db_cashier"], false);
    ASSERT_EQ(sent["file_uploads"].size(), 1u);
    EXPECT_TRUE(QString::fromStdString(sent["file_uploads"][0].get<std::string>())
                    .endsWith(QStringLiteral("/local_database.db")));
}

TEST_F(SystemReportTest, ACardCarriesIdsNotTheOrderOrTheUsersNameAndA500NeverReachesTheSender) {
    settings_.insert(QStringLiteral("lark_webhook_url"), cloud_.baseUrl() + hookPath);
    const Json order = Json{{"local_id", "L-7"}, {"id", 991}, {"code", "HD0007"},
                            {"customer_name", "Nguyễn Thị Hoa"}, {"customer_phone", "0912345678"},
                            {"address", "12 Lý Thái Tổ"}};
    cloud_.failNext(hookPath, local_cloud::CloudFault{.status = 500});
    useCase_->sendError(QStringLiteral("Payment Failed"), QStringLiteral("declined"),
                        Json{{"order", order.dump()}, {"stack_trace", "pay()"},
                             {"user_info", "id=5, accountId=61, shopId=31, userName=hoa.nguyen"}});
    waitForRequests(hookPath, 1);
    ASSERT_EQ(cloud_.requestsTo(hookPath).size(), 1u);

    useCase_->sendError(QStringLiteral("Payment Failed"), QStringLiteral("declined"),
                        Json{{"order", order}});
    waitForRequests(hookPath, 2);
    const auto sent = cloud_.requestsTo(hookPath);
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        const std::string facts =
            request.json()["card"]["elements"][2]["text"]["content"].get<std::string>();
        EXPECT_NE(facts.find("order: local_id=L-7, id=991, code=HD0007"), std::string::npos) << facts;
        for (const char* personal : {"Nguyễn", "0912345678", "Lý Thái Tổ", "hoa.nguyen"}) {
            EXPECT_EQ(facts.find(personal), std::string::npos) << personal;
        }
    }
    EXPECT_NE(sent[0].json().dump().find("user_info: id=5, accountId=61, shopId=31"),
              std::string::npos);
}

}  // namespace
