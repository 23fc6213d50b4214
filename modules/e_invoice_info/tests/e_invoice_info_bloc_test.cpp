#include "e_invoice_info/e_invoice_info_bloc.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "config_cloud_fixture.h"
#include "data/e_invoice/e_invoice_info.h"
#include "data/e_invoice/e_invoice_remote.h"
#include "domain/e_invoice/order_e_invoice_use_case.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

using namespace EInvoiceInfoEvents;

namespace {

bool infoSettle(const BlocBase& bloc) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!widget_test::spinUntil([&] { return !bloc.isProcessing(); })) return false;
    }
    return true;
}

EInvoiceInfoEnvironment infoQuietEnvironment(QStringList* toasts) {
    S::load(AppLocale{QStringLiteral("vi"), std::nullopt});
    EInvoiceInfoEnvironment env;
    env.setting = [] {
        SettingEInvoiceDto setting;
        setting.externalAppIdentifyIdDefault = 7;
        return setting;
    };
    env.toastError = [toasts](const QString& text) { toasts->append(text); };
    env.toastSuccess = [toasts](const QString& text) { toasts->append(text); };
    return env;
}

TEST(ETaxMobileQr, OnlyTheEightPartFormWithItsValuesIsRead) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"eTaxMobile|TT|0101|Công ty A|Hà Nội|x|0901|a@b.vn", true},
        {" eTaxMobile | TT | 0101 | A | HN |  | 0901 | a@b.vn ", true},
        {"eTaxMobile|TT|0101|A|HN|x|0901", false},
        {"eTaxMobile|TT|0101|A|HN|x|0901|a@b.vn|extra", false},
        {"ETAXMOBILE|TT|0101|A|HN|x|0901|a@b.vn", false},
        {"eTaxMobile|TT|0101|A|HN|x|0901|", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ETaxMobileQrInfo::tryParse(QString::fromUtf8(c.text)).has_value(), c.valid);
    }
}

TEST(EInvoiceInfoConfirm, AnIndividualNeedsAnIdentityUnlessTheNameIsGeneric) {
    struct Case {
        const char* name;
        bool generic;
    };
    for (const Case c : {Case{"", true}, Case{"Bán cho người tiêu dùng", true}, Case{"BAN CHO NGUOI TIEU DUNG", true},
                         Case{"Khách: bán cho người tiêu dùng cuối", true}, Case{"Nguyễn Văn A", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EInvoiceInfoBloc::isGenericCustomerName(QString::fromUtf8(c.name)), c.generic);
    }
}

TEST(EInvoiceInfoConfirm, WithoutTheEditRightTheCustomerRecordStaysAsItIs) {
    QStringList toasts;
    EInvoiceInfoEnvironment env = infoQuietEnvironment(&toasts);
    int updates = 0;
    bool mayEdit = false;
    env.isGranted = [&](Permission permission) { return permission == Permission::editCustomer && mayEdit; };
    env.updateCustomer = [&](Customer customer) -> QCoro::Task<std::optional<Customer>> {
        ++updates;
        co_return customer;
    };
    Customer stored;
    stored.customerId = 12;
    stored.name = QStringLiteral("Nguyễn Văn A");
    stored.identificationNumber = QStringLiteral("001");
    stored.wholeRecord = true;
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        mayEdit = granted;
        EInvoiceInfoBloc bloc(Order(QStringLiteral("L1"), 1), env);
        bloc.add(OnChangeCustomer{stored});
        ASSERT_TRUE(infoSettle(bloc));
        bloc.fields.phone = QStringLiteral("0909");
        bool confirmed = false;
        bloc.add(OnConfirmEInvoice{[&] { confirmed = true; }});
        ASSERT_TRUE(infoSettle(bloc));
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(bloc.state().customer->tel, QStringLiteral("0909"));
    }
    EXPECT_EQ(updates, 1);
}

TEST(EInvoiceInfoInit, APaymentPageKeepsTheRecordsIssueLater) {
    QStringList toasts;
    Order order(QStringLiteral("L1"), 1);
    EInvoiceInfo record;
    record.publishType = 2;
    record.customer = CustomerEInvoiceInfo{};
    record.customer->customerName = QStringLiteral("Công ty B");
    record.customer->customerCompanyName = QStringLiteral("B");
    record.customer->typeCustomer = 1;
    order.eInvoice = record.toText();
    order.customerId = 5;
    struct Case {
        EInvoiceInfoPageType type;
        int publishType;
        bool canChange;
    };
    for (const Case c : {Case{EInvoiceInfoPageType::payment, 2, true}, Case{EInvoiceInfoPageType::issue, 1, false},
                         Case{EInvoiceInfoPageType::updateInfo, 2, false}}) {
        SCOPED_TRACE(int(c.type));
        EInvoiceInfoBloc bloc(order, infoQuietEnvironment(&toasts));
        EInvoiceInfoPageArgs args;
        args.order = order;
        args.pageType = c.type;
        bloc.add(EInvoiceInfoPageInitiated{args});
        ASSERT_TRUE(infoSettle(bloc));
        EXPECT_EQ(bloc.state().publishType, c.publishType);
        EXPECT_EQ(bloc.state().canChangeCustomer, c.canChange);
        EXPECT_EQ(bloc.fields.companyName, QStringLiteral("B"));
    }
}

// The page issues through the real order service against local_cloud's provider.
class EInvoiceInfoIssueTest : public ConfigCloudFixture {
protected:
    EInvoiceInfoEnvironment issuing() {
        EInvoiceInfoEnvironment env = infoQuietEnvironment(&toasts_);
        auto orders = std::make_shared<OrderEInvoiceUseCase>(std::make_shared<EInvoiceRemoteImpl>(clientSource()));
        env.performPublishEInvoice = [this, orders](Order& order) -> QCoro::Task<IssueInvoiceResult> {
            EInvoiceIssueEnvironment issue;
            issue.publishEInvoice = [orders](Order copy) -> QCoro::Task<IssuedEInvoice> {
                const EInvoiceInfo info = co_await orders->publishEInvoice(std::move(copy));
                IssuedEInvoice issued;
                issued.searchKey = info.searchKey;
                co_return issued;
            };
            // The user chooses to try again after each failure.
            issue.showPublishFailedDialog = [this](QString, bool) -> QCoro::Task<std::pair<bool, bool>> {
                ++failures_;
                co_return std::pair<bool, bool>{true, false};
            };
            co_return co_await OrderUtils::performPublishEInvoice(issue, order, false);
        };
        return env;
    }
    QStringList toasts_;
    int failures_ = 0;
};

TEST_F(EInvoiceInfoIssueTest, ADoubleTapAndARetryIssueOneInvoice) {
    local_cloud::CloudFault lost;
    lost.dropConnection = true;
    lost.afterCommit = true;
    cloud_.failNext(QStringLiteral("/api/e-invoice/publish"), lost);

    EInvoiceInfoBloc bloc(Order(QStringLiteral("L9"), shopId_), issuing());
    int issued = 0;
    bloc.add(OnIssueEInvoice{[&](const Order&) { ++issued; }});
    bloc.add(OnIssueEInvoice{[&](const Order&) { ++issued; }});
    ASSERT_TRUE(infoSettle(bloc));

    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(issued, 1);
    EXPECT_EQ(cloud_.requestsTo(QStringLiteral("/api/e-invoice/publish")).size(), 2u);
    EXPECT_EQ(cloud_.state("eInvoiceProvider")["invoices"].size(), 1u);

    // Tapped again later on the same page: the same attempt, still one invoice.
    bloc.add(OnIssueEInvoice{[&](const Order&) { ++issued; }});
    ASSERT_TRUE(infoSettle(bloc));
    EXPECT_EQ(cloud_.state("eInvoiceProvider")["invoices"].size(), 1u);
}

TEST_F(EInvoiceInfoIssueTest, APreviewGoesToAPrivateFileThatLeavesWithItsHolder) {
    EInvoiceInfoEnvironment env = infoQuietEnvironment(&toasts_);
    auto orders = std::make_shared<OrderEInvoiceUseCase>(std::make_shared<EInvoiceRemoteImpl>(clientSource()));
    env.previewEInvoice = [orders](Json body) { return orders->previewEInvoice(std::move(body)); };
    env.orderLocalData = [orders](const Order& order) { return orders->orderLocalData(order); };
    EInvoiceInfoBloc bloc(Order(QStringLiteral("L9"), shopId_), env);
    std::shared_ptr<QTemporaryFile> file;
    bloc.add(OnPreviewEInvoice{[&](std::shared_ptr<QTemporaryFile> written) { file = std::move(written); }});
    ASSERT_TRUE(infoSettle(bloc));
    ASSERT_TRUE(file);
    const QString path = file->fileName();
    QFile reread(path);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reread.readAll().startsWith("%PDF-"));
    EXPECT_FALSE(reread.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    file.reset();
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
