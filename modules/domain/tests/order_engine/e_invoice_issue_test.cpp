#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <stdexcept>

#include "common/deployment_settings.h"
#include "data/entities/order/order.h"
#include "domain/order_engine/e_invoice_issue.h"
#include "sync_wait.h"

TEST(EInvoiceIssueTest, TheLookupCodeIsRegroupedInFivesAfterTheHostsServerIndex) {
    const ScopedDeploymentSettings settings(Json{
        {"einvoice_api_host_1", "api1.example.test"},
        {"einvoice_api_host_2", "https://api2.example.test/"},
        {"einvoice_api_host_retail", "retail.example.test"},
        {"einvoice_lookup_page", "https://invoice.example.test/lookup"},
        {"einvoice_lookup_page_retail", "https://retail-invoice.example.test/lookup"}});
    struct Case {
        const char* code;
        const char* domain;
        const char* link;
    };
    const Case cases[] = {
        {"K24TNQ0001234", "https://api2.example.test",
         "https://invoice.example.test/lookup?lookup=2-K24TN-Q0001234"},
        {"K24T", "api1.example.test", "https://invoice.example.test/lookup?lookup=1K24T"},
        {"123456789012345678901234567890", "retail.example.test",
         "https://retail-invoice.example.test/lookup?lookup=1-12345-67890-12345-67890-12345-67890"},
        {"ABCDEF", "unknown.example.test", "https://invoice.example.test/lookup?lookup=-ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OrderUtils::getEInvoiceLookupLink(QString::fromLatin1(c.code),
                                                    QString::fromLatin1(c.domain)),
                  QString::fromLatin1(c.link));
    }
}

TEST(EInvoiceIssueTest, AFailedIssueOffersRetriesAndADeclinedRetryDuringPaymentCanIssueLater) {
    int attempts = 0;
    std::vector<std::pair<QString, bool>> dialogs;
    std::vector<std::pair<bool, bool>> answers;
    QStringList loading;
    EInvoiceIssueEnvironment env;
    env.publishEInvoice = [&](Order) -> QCoro::Task<IssuedEInvoice> {
        if (++attempts < 3) throw std::runtime_error("provider down");
        IssuedEInvoice info;
        info.urlLookup = QStringLiteral("https://invoice.example.test/x");
        info.searchKey = QStringLiteral("KEY");
        info.invoiceNo = QStringLiteral("0000123");
        co_return info;
    };
    env.showPublishFailedDialog = [&](QString error,
                                      bool fromPayment) -> QCoro::Task<std::pair<bool, bool>> {
        dialogs.emplace_back(error, fromPayment);
        const auto answer = answers.front();
        answers.erase(answers.begin());
        co_return answer;
    };
    env.showLoading = [&] { loading << QStringLiteral("show"); };
    env.closeLoading = [&] { loading << QStringLiteral("close"); };

    // Two failures, retried each time: the third attempt issues and fills the order.
    answers = {{true, false}, {true, false}};
    Order order(QStringLiteral("E1"), 77);
    IssueInvoiceResult issued = syncWait(OrderUtils::performPublishEInvoice(env, order, false));
    ASSERT_TRUE(issued.info);
    EXPECT_EQ(order.invoiceNo, QStringLiteral("0000123"));
    EXPECT_EQ(order.searchKey, QStringLiteral("KEY"));
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(loading, (QStringList{QStringLiteral("close"), QStringLiteral("show"),
                                    QStringLiteral("close"), QStringLiteral("show")}));

    // During payment the user pays without retrying and ticks "issue later".
    attempts = 0;
    dialogs.clear();
    answers = {{false, true}};
    Order unpaid(QStringLiteral("E2"), 77);
    const IssueInvoiceResult later = syncWait(OrderUtils::performPublishEInvoice(env, unpaid));
    EXPECT_FALSE(later.info);
    EXPECT_TRUE(later.issueLater);
    const Order untouched(QStringLiteral("E2"), 77);
    EXPECT_EQ(unpaid.invoiceNo, untouched.invoiceNo);
    EXPECT_EQ(unpaid.urlLookup, untouched.urlLookup);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].first, QStringLiteral("provider down"));
    EXPECT_TRUE(dialogs[0].second);

    // Outside payment the box is not offered: a declined retry never issues later.
    attempts = 0;
    answers = {{false, true}};
    EXPECT_FALSE(syncWait(OrderUtils::performPublishEInvoice(env, unpaid, false)).issueLater);
}
