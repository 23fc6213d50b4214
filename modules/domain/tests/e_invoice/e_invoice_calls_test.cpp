#include "domain/e_invoice/integration_use_case.h"
#include "domain/e_invoice/order_e_invoice_use_case.h"
#include "domain/e_invoice/report_use_case.h"

#include "data/e_invoice/e_invoice_info.h"
#include "data/e_invoice/e_invoice_remote.h"
#include "data/e_invoice/integration_remote.h"
#include "data/entities/order/order.h"

#include <QSet>

#include "../config_cloud_fixture.h"
#include "sync_wait.h"

namespace {

class EInvoiceCallsTest : public ConfigCloudFixture {
protected:
    void SetUp() override {
        ConfigCloudFixture::SetUp();
        report_ = std::make_unique<ReportUseCase>(std::make_shared<EInvoiceRemoteImpl>(clientSource()));
        orders_ = std::make_unique<OrderEInvoiceUseCase>(
            std::make_shared<EInvoiceRemoteImpl>(clientSource()),
            [] { return std::pair<QString, QString>{QStringLiteral("Demo"), QStringLiteral("D1")}; });
        integrations_ =
            std::make_unique<IntegrationUseCase>(std::make_shared<IntegrationRemoteImpl>(clientSource()));
    }

    void seedRows(int count, const std::string& paidAt) {
        Json rows = Json::array();
        for (int i = 0; i < count; ++i) {
            rows.push_back({{"id", "o" + std::to_string(1000 + i)}, {"code", "C" + std::to_string(i)},
                            {"payment_completion_time", paidAt}, {"grand_total", 10}, {"e_invoice_status", 0}});
        }
        cloud_.state("eInvoiceOrders") = {{"rows", rows}};
    }

    std::unique_ptr<ReportUseCase> report_;
    std::unique_ptr<OrderEInvoiceUseCase> orders_;
    std::unique_ptr<IntegrationUseCase> integrations_;
};

TEST_F(EInvoiceCallsTest, TheListQueryCarriesTheFiltersInItsOrder) {
    seedRows(3, "2026-12-18 10:00:00");
    EInvoiceOrdersQuery query;
    query.dateStart = query.dateEnd = QDate(2026, 12, 18);
    query.shopId = shopId_;
    query.statuses = {0, 2};
    query.assetIds = {4, 5};
    const EInvoiceOrdersDto page = syncWait(report_->getEInvoiceOrders(query));
    EXPECT_EQ(page.total, 3);
    EXPECT_EQ(lastRequest().query.toString(QUrl::FullyDecoded),
              QStringLiteral("sort_field=payment_completion_time&sort_direction=desc&status=0,2&page=1&limit=50&"
                             "date_start=2026-12-18&date_end=2026-12-18&with_overview=1&shop_id=%1&asset_ids=4,5&"
                             "sale_channel_ids=")
                  .arg(shopId_));
}

// Every row of the same payment time, paged: each appears exactly once.
TEST_F(EInvoiceCallsTest, PagesOverTiedSortValuesNeitherSkipNorRepeat) {
    seedRows(120, "2026-12-18 10:00:00");
    QSet<QString> seen;
    int rows = 0;
    EInvoiceOrdersQuery query;
    query.dateStart = query.dateEnd = QDate(2026, 12, 18);
    query.shopId = shopId_;
    for (query.page = 1; query.page <= 3; ++query.page) {
        environment_->skewMs += 10000;  // a person's pace between pages
        for (const EInvoiceOrderDto& row : syncWait(report_->getEInvoiceOrders(query)).orders) {
            seen.insert(row.id);
            ++rows;
        }
    }
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(seen.size(), 120);
}

TEST_F(EInvoiceCallsTest, IssuingManyNeedsIdsOrAPeriod) {
    seedRows(2, "2026-12-18 10:00:00");
    cloud_.clearRequests();
    EXPECT_THROW(syncWait(report_->publishMultipleEInvoices(true, shopId_, std::nullopt, std::nullopt, QList<QString>{})),
                 std::invalid_argument);
    EXPECT_TRUE(cloud_.requests().empty());

    const QDateTime from(QDate(2026, 12, 18), QTime(0, 0));
    const QDateTime to(QDate(2026, 12, 18), QTime(23, 59, 59));
    EXPECT_TRUE(syncWait(report_->publishMultipleEInvoices(false, shopId_, from, to, QList<QString>{})));
    EXPECT_EQ(lastRequest().json().dump(),
              R"({"send_email_to_customer":false,"shop_id":)" + std::to_string(shopId_) +
                  R"(,"date_from":"2026-12-18 00:00:00","date_to":"2026-12-18 23:59:59"})");
    EXPECT_TRUE(syncWait(report_->publishMultipleEInvoices(true, shopId_, from, to, QList<QString>{"o1000"})));
    EXPECT_EQ(lastRequest().json().dump(),
              R"({"send_email_to_customer":true,"shop_id":)" + std::to_string(shopId_) + R"(,"order_ids":["o1000"]})");
}

// A reply lost after the provider issued, then the retry: the same batch id gets the same
// invoice, so the shop has one legal invoice.
TEST_F(EInvoiceCallsTest, ARetriedIssueWithTheSameBatchMakesOneInvoice) {
    Order order(QStringLiteral("L1"), shopId_);
    EInvoiceInfo record;
    record.batchId = QStringLiteral("batch-1");
    record.customer = CustomerEInvoiceInfo{};
    record.customer->customerName = QStringLiteral("Công ty A");
    order.eInvoice = record.toText();

    local_cloud::CloudFault lost;
    lost.dropConnection = true;
    lost.afterCommit = true;
    cloud_.failNext(QStringLiteral("/api/e-invoice/publish"), lost);
    EXPECT_ANY_THROW(syncWait(orders_->publishEInvoice(order)));
    const EInvoiceInfo issued = syncWait(orders_->publishEInvoice(order));

    EXPECT_EQ(cloud_.state("eInvoiceProvider")["invoices"].size(), 1u);
    EXPECT_TRUE(issued.searchKey);
    const Json body = lastRequest().json();
    EXPECT_EQ(body["batch_id"], "batch-1");
    EXPECT_EQ(body["customer_name"], "Công ty A");
    EXPECT_EQ(body["publish_type"], 1);
    EXPECT_EQ(body["send_email_to_customer"], true);
    EXPECT_EQ(Json::parse(body["order_local_data"].get<std::string>())["shop_code"], "D1");
}

TEST_F(EInvoiceCallsTest, TheProviderCodeTravelsInAHeaderAndUnlinkSendsAnInteger) {
    environment_->listening = true;
    const QList<IntegrationDto> found = syncWait(integrations_->getListIntegrationByPartnerKey(
        QStringLiteral("ABC123"), Json{{"status", "all"}, {"category_id", 3}}));
    EXPECT_EQ(found.size(), 2);
    EXPECT_FALSE(lastRequest().query.hasQueryItem(QStringLiteral("validation_key")));
    EXPECT_EQ(lastRequest().header("X-Validation-Key"), QByteArray("ABC123"));
    for (const QString& url : environment_->loggedUrls) EXPECT_FALSE(url.contains(QStringLiteral("ABC123")));

    syncWait(integrations_->unregisterIntegration(28));
    EXPECT_EQ(lastRequest().json().dump(), generalBody(R"(,"external_app_identify_id":28)"));
}

TEST_F(EInvoiceCallsTest, ALinkAnswerWithoutAnObjectFails) {
    failNext(QStringLiteral("/api/integrations/register"), Json::array());
    EXPECT_THROW(syncWait(integrations_->registerIntegration(Json{{"external_app_identify_id", 28}})),
                 std::invalid_argument);
}

}  // namespace
