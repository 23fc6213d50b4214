#include "einvoice/detail_pdf_viewer.h"
#include "einvoice/e_invoice_page.h"
#include "einvoice/e_invoice_pdf_downloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPdfDocument>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <stdexcept>

#include "local_cloud/local_cloud.h"
#include "local_cloud/server_certificate.h"
#include "sync_wait.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

const local_cloud::ServerCertificate& pagesCertificate() {
    static const auto certificate = local_cloud::ServerCertificate::generate();
    return certificate;
}

class EInvoicePdfTest : public ::testing::Test {
protected:
    EInvoicePdfTest() : cloud_([] {
          local_cloud::LocalCloud::Options options;
          options.certificate = &pagesCertificate();
          return options;
      }()) {}
    void SetUp() override { ASSERT_TRUE(cloud_.start()); }
    local_cloud::LocalCloud cloud_;
};

TEST_F(EInvoicePdfTest, TheDocumentIsFetchedOverHttpsWithoutCredentialsIntoAPrivateFile) {
    EInvoicePdfDownloader downloader({pagesCertificate().caCertificatePem});
    const QUrl url(cloud_.baseUrl() + QStringLiteral("/files/einvoice/o1.pdf"));
    ASSERT_EQ(url.scheme(), QStringLiteral("https"));
    std::shared_ptr<QTemporaryFile> file = syncWait(downloader.download(url));
    ASSERT_TRUE(file);
    EXPECT_TRUE(cloud_.requests().back().header("authorization").isEmpty());
    EXPECT_TRUE(cloud_.requests().back().header("cookie").isEmpty());
    EXPECT_FALSE(file->permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    const QString path = file->fileName();
    {
        DetailPdfViewer viewer(std::move(file), QStringLiteral("Hóa đơn điện tử"));
        viewer.resize(480, 640);
        viewer.show();
        EXPECT_EQ(viewer.document()->status(), QPdfDocument::Status::Ready);
        EXPECT_EQ(viewer.document()->pageCount(), 1);
        // The view renders its pages on a worker; give it a moment before the picture.
        QElapsedTimer rendering;
        rendering.start();
        widget_test::spinUntil([&] { return rendering.elapsed() > 1000; });
        widget_test::screenshot(&viewer, "einvoice_pdf_preview");
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(EInvoicePdfTest, AnyAddressButHttpsIsRefusedBeforeAnythingIsSent) {
    EInvoicePdfDownloader downloader;
    for (const char* address : {"http://127.0.0.1/x.pdf", "file:///etc/passwd", "https://user:pw@127.0.0.1/x.pdf", "x.pdf"}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(syncWait(downloader.download(QUrl(QString::fromLatin1(address)))), std::invalid_argument);
    }
}

TEST(EInvoicePageTest, TheListShowsItsCardsAndSelection) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    EInvoiceEnvironment env;
    env.getEInvoiceOrders = [](EInvoiceOrdersQuery) -> QCoro::Task<EInvoiceOrdersDto> {
        EInvoiceOrdersDto page;
        for (int i = 0; i < 3; ++i) {
            EInvoiceOrderDto row;
            row.id = QStringLiteral("o%1").arg(i);
            row.code = QStringLiteral("HD00%1").arg(i);
            row.channelName = QStringLiteral("Tại quán");
            row.assetName = QStringLiteral("Tiền mặt");
            row.paymentCompletionTime = QStringLiteral("2026-12-18 09:3%1:00").arg(i);
            row.grandTotal = 125000 * (i + 1);
            row.eInvoiceStatus = i == 2 ? 2 : 0;
            if (i == 2) {
                EInvoiceDetailsDto details;
                details.data.errorDescription = QStringLiteral("Sai mã số thuế người mua");
                details.updatedAt = QStringLiteral("2026-12-18 09:40:00");
                row.eInvoice = details;
            }
            page.orders.append(row);
        }
        page.total = 3;
        co_return page;
    };
    env.getEInvoiceSetting = [](std::int64_t) -> QCoro::Task<SettingEInvoiceDto> {
        SettingEInvoiceDto setting;
        setting.externalAppIdentifyIdDefault = 31;
        co_return setting;
    };
    env.getEInvoiceBalance = [](std::int64_t, std::int64_t) -> QCoro::Task<std::int64_t> { co_return 480; };
    env.today = [] { return QDate(2026, 12, 18); };
    EInvoicePage page(env, 77);
    page.resize(720, 720);
    page.show();
    ASSERT_TRUE(widget_test::spinUntil([&] { return page.bloc()->state().orders.size() == 3 && !page.bloc()->isProcessing(); }));
    page.bloc()->add(EInvoiceEvents::EInvoiceOrderSelected{QStringLiteral("o1"), true});
    ASSERT_TRUE(widget_test::spinUntil([&] { return page.bloc()->state().selectedOrderIds.size() == 1; }));
    widget_test::spin();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChildren<QWidget*>(QStringLiteral("EInvoiceItemCard")).size(), 3);
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("EInvoiceQuota"))->text().contains(QStringLiteral("480")));
    widget_test::screenshot(&page, "einvoice_list");
}

}  // namespace
