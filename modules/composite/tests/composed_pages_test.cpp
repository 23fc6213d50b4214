#include "composite/banners/c_banner_detail_page.h"
#include "composite/banners/warning_banners_section.h"
#include "composite/onboarding/c_onboarding_page.h"
#include "composite/onboarding/register_instruc_bidv.h"
#include "composite/order/cancel_order_action.h"
#include "composite/order/manager_code_gate.h"
#include "composite/order/order_dialogs.h"
#include "composite/viewers/c_pdf_viewer_page.h"
#include "composite/viewers/c_web_view.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/clock.h"
#include "common/completer.h"
#include "common/enums/permission.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/navigation/window_host.h"
#include "common/crypto/secret_verifier.h"
#include "common/deployment_settings.h"
#include "common/services/intent_utils.h"
#include "common/session/attempt_limiter.h"
#include "sync_wait.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "widget_test_support.h"

namespace {

// The pages read their texts in Vietnamese, the shop's language.
class ComposedLocale : public ::testing::Environment {
public:
    void SetUp() override { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }
};
[[maybe_unused]] ::testing::Environment* const kComposedLocale =
    ::testing::AddGlobalTestEnvironment(new ComposedLocale);

// Answers every request with the same bytes and counts the requests.
class OneAnswerServer : public QTcpServer {
public:
    explicit OneAnswerServer(QByteArray answer) : answer_(std::move(answer)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    ++requests;
                    socket->write(answer_);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/terms.pdf").arg(serverPort()); }
    int requests = 0;

private:
    QByteArray answer_;
};

QByteArray httpAnswer(const QByteArray& type, const QByteArray& body, int status = 200) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

QByteArray onePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Điều khoản"));
    painter.end();
    return bytes;
}

class ComposedPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<WindowHost>();
        host->resize(800, 600);
        host->show();
        home = new QWidget;
        host->navigator()->openPage(home, {QStringLiteral("/home"), {}});
        widget_test::spin();
    }
    void TearDown() override {
        host.reset();
        widget_test::spin();
    }
    template <class P>
    P* topContent() {
        const auto& routes = host->navigator()->routes();
        return routes.empty() ? nullptr : qobject_cast<P*>(routes.back()->content());
    }
    std::unique_ptr<WindowHost> host;
    QWidget* home = nullptr;
};

TEST_F(ComposedPagesTest, ThePdfViewerShowsOnlyWhatIsAPdf) {
    struct Case {
        const char* name;
        QByteArray answer;
        CPDFViewerPage::State state;
    };
    const Case cases[] = {
        {"a document", httpAnswer("application/pdf", onePagePdf()), CPDFViewerPage::State::ready},
        {"an error page served with 200", httpAnswer("text/html", "<html>502 gateway</html>"),
         CPDFViewerPage::State::failed},
        {"an error page that claims to be a PDF", httpAnswer("application/pdf", "<html>oops</html>"),
         CPDFViewerPage::State::failed},
        {"a server error", httpAnswer("application/pdf", onePagePdf(), 500), CPDFViewerPage::State::failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneAnswerServer server(c.answer);
        auto* page = new CPDFViewerPage(server.url(), QStringLiteral("Điều khoản"), PDFSourceType::url);
        host->navigator()->openPage(page);
        ASSERT_TRUE(widget_test::spinUntil([&] { return page->state() != CPDFViewerPage::State::loading; }));
        EXPECT_EQ(page->state(), c.state);
        if (c.state == CPDFViewerPage::State::ready) EXPECT_EQ(page->document()->pageCount(), 1);
        widget_test::screenshot(host.get(), c.state == CPDFViewerPage::State::ready ? "pdf_viewer" : "pdf_viewer_refused");
        // Retrying asks the server again.
        page->retry();
        ASSERT_TRUE(widget_test::spinUntil([&] { return page->state() != CPDFViewerPage::State::loading; }));
        EXPECT_EQ(server.requests, 2);
        host->navigator()->pop();
        widget_test::spin();
    }
}

TEST_F(ComposedPagesTest, ADownloadedPdfLivesInAPrivateUnpredictableFile) {
    OneAnswerServer server(httpAnswer("application/pdf", onePagePdf()));
    QNetworkAccessManager manager;
    auto first = syncWait(PdfDownload::fetch(&manager, QUrl(server.url()), nullptr));
    auto second = syncWait(PdfDownload::fetch(&manager, QUrl(server.url()), nullptr));
    EXPECT_NE(first->fileName(), second->fileName()) << "no name derived from the address";
    EXPECT_FALSE(first->permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup |
                                         QFileDevice::WriteOther | QFileDevice::WriteGroup));
    const QString path = first->fileName();
    first.reset();
    EXPECT_FALSE(QFile::exists(path)) << "the file goes with its last holder";
    EXPECT_THROW(syncWait(PdfDownload::fetch(&manager, QUrl(QStringLiteral("file:///etc/passwd")), nullptr)),
                 std::invalid_argument);
}

TEST(PdfxViewerFitTest, ScalesFollowThePolicy) {
    struct Case {
        CPdfFitPolicy policy;
        double w, h, s;
    };
    const Case cases[] = {
        {CPdfFitPolicy::both, 800, 400, 1},
        {CPdfFitPolicy::width, 800, 400, 2 * PdfxViewerFit::kAspect},
        {CPdfFitPolicy::height, 800, 400, 1},
        {CPdfFitPolicy::height, 100, 400, 400 / (100 * PdfxViewerFit::kAspect)},
    };
    for (const Case& c : cases) {
        const PdfxViewerFit fit = PdfxViewerFit::scalesForPolicy(c.policy, c.w, c.h, 0.5);
        EXPECT_DOUBLE_EQ(fit.initial, c.s * 0.5);
        EXPECT_DOUBLE_EQ(fit.minimum, fit.initial);
        EXPECT_DOUBLE_EQ(fit.maximum, 3 * fit.initial);
    }
    EXPECT_TRUE(std::isnan(PdfxViewerFit::factorForPolicy(CPdfFitPolicy::width, 0, 0)));
}

TEST(CWebViewTest, WebPagesCarryNoTokenAndOpenOnlyWebAddresses) {
    const CWebViewArgs utilities =
        CWebViewArgs::utilities(QStringLiteral("https://admin.example/"), 77, QStringLiteral("vi"));
    EXPECT_EQ(utilities.url,
              QStringLiteral("https://admin.example/sale/sale-channels?device=app&locale=vi&shop_id=77"));
    EXPECT_FALSE(CWebViewArgs::promotion(QStringLiteral("https://promo.example/")).url.contains("sig"));

    std::vector<QUrl> opened;
    IntentUtils::setLauncher([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(syncWait(CWebView::open(utilities)));
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "zentilfnb://report", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(syncWait(CWebView::open(CWebViewArgs::buyPaper(QString::fromLatin1(refused)))));
    }
    EXPECT_EQ(opened.size(), 1u);
    IntentUtils::setLauncher({});
}

TEST(RegisterInstrucBidvTest, TheGuideOpensItsConfiguredAddressesOnly) {
    DeploymentSettings::setInstance(std::make_shared<DeploymentSettings>(
        Json{{RegisterInstrucBidv::kRegisterKey, "https://bank.example/register?ref=zentil"},
             {RegisterInstrucBidv::kAppStoreKey, "javascript:alert(1)"}},
        false));
    std::vector<QUrl> opened;
    IntentUtils::setLauncher([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    RegisterInstrucBidv page;
    RegisterInstrucBidv::openSetting(RegisterInstrucBidv::kRegisterKey);
    RegisterInstrucBidv::openSetting(RegisterInstrucBidv::kAppStoreKey);
    RegisterInstrucBidv::openSetting(RegisterInstrucBidv::kGooglePlayKey);
    widget_test::spin();
    ASSERT_EQ(opened.size(), 1u) << "an unset or non-web address opens nothing";
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://bank.example/register?ref=zentil"));
    IntentUtils::setLauncher({});
    DeploymentSettings::setInstance(nullptr);
}

TEST(ManagerCodeGateTest, TheCodeIsCheckedExactlyAgainstItsVerifierWithALimit) {
    ManualClock clock;
    ScopedClockOverride installed(clock);
    auto limiter = std::make_shared<AttemptLimiter>();
    ManagerCodeGate gate({SecretVerifier::make(QStringLiteral("Ab 12"), 1000), {}}, limiter);
    struct Case {
        const char* typed;
        ManagerCodeGate::Verdict verdict;
    };
    const Case cases[] = {
        {"Ab 12", ManagerCodeGate::Verdict::accepted},
        {"ab 12", ManagerCodeGate::Verdict::wrong},
        {"Ab12", ManagerCodeGate::Verdict::wrong},
        {"Ab 12 ", ManagerCodeGate::Verdict::wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(syncWait(gate.check(QString::fromLatin1(c.typed))), c.verdict);
    }
    for (int i = 0; i < 2; ++i) syncWait(gate.check(QStringLiteral("0000")));
    EXPECT_EQ(syncWait(gate.check(QStringLiteral("Ab 12"))), ManagerCodeGate::Verdict::locked)
        << "after five wrong codes even the right one waits";
    EXPECT_EQ(gate.lockedSeconds(), 30);
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(syncWait(gate.check(QStringLiteral("Ab 12"))), ManagerCodeGate::Verdict::accepted);

    int asked = 0;
    ManagerCodeGate server({{}, [&](QString code) -> QCoro::Task<bool> {
                                ++asked;
                                co_return code == QStringLiteral("9");
                            }},
                           std::make_shared<AttemptLimiter>());
    EXPECT_EQ(syncWait(server.check(QStringLiteral("9"))), ManagerCodeGate::Verdict::accepted);
    EXPECT_EQ(asked, 1);
    ManagerCodeGate nothing({}, std::make_shared<AttemptLimiter>());
    EXPECT_EQ(syncWait(nothing.check(QStringLiteral("9"))), ManagerCodeGate::Verdict::wrong);
}

TEST(AttemptLimiterTest, CountsWhereverItsStateLives) {
    ManualClock clock;
    ScopedClockOverride installed(clock);
    std::optional<AttemptLimiter::State> stored;
    bool storeAtHand = false;
    AttemptLimiter::Persistence persistence{
        [&]() -> std::optional<AttemptLimiter::State> {
            return storeAtHand ? stored : std::nullopt;
        },
        [&](const AttemptLimiter::State& s) {
            if (storeAtHand) stored = s;
        }};
    AttemptLimiter limiter({.freeAttempts = 2, .firstDelayMs = 1000, .maxDelayMs = 4000}, persistence);
    limiter.recordFailure();
    limiter.recordFailure();
    EXPECT_EQ(limiter.waitMs(), 1000) << "without its store the count stays in memory";

    storeAtHand = true;
    stored = AttemptLimiter::State{9, clock.now().toMSecsSinceEpoch()};
    EXPECT_EQ(limiter.waitMs(), 4000) << "a stored count survives a restart; the wait is capped";
    clock.setNow(clock.now().addSecs(-3600));
    EXPECT_EQ(limiter.waitMs(), 4000) << "a clock set back opens nothing early";
    limiter.recordSuccess();
    EXPECT_EQ(stored->failures, 0);
    EXPECT_TRUE(limiter.allowsAttempt());
}

TEST_F(ComposedPagesTest, TheCancelDialogActsOncePerTapAndNeedsAReason) {
    int calls = 0;
    QString reason;
    bool printItem = true;
    auto task = ConfirmCancelOrderDialog::show(home, [&](const QString& r, bool, bool item) {
        ++calls;
        reason = r;
        printItem = item;
    });
    widget_test::spin();
    CDialog* dialog = topContent<CDialog>();
    ASSERT_NE(dialog, nullptr);
    widget_test::screenshot(host.get(), "confirm_cancel_order_dialog");
    auto* cancel = qobject_cast<CButton*>(dialog->fields().actions.back());
    cancel->tap();
    widget_test::spin();
    EXPECT_EQ(calls, 0) << "an empty reason is refused";
    auto* field = dialog->findChild<CTextFormField*>();
    field->setText(QStringLiteral("Khách đổi ý"));
    cancel->tap();
    cancel->tap();
    widget_test::spin();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reason, QStringLiteral("Khách đổi ý"));
    EXPECT_FALSE(printItem) << "without the item box the flag is false";
    syncWait(std::move(task));
}

TEST(CBannerDetailPageTest, BannerLinksReachOnlyTheAppsOwnLinkKinds) {
    struct Case {
        const char* link;
        const char* registration;  // nullptr: refused
    };
    const Case cases[] = {
        {"integration-bidv", "integration-bidv?is_create=true"},
        {"zentilfnb://integration-mpos?a=1&is_create=false", "zentilfnb://integration-mpos?a=1&is_create=true"},
        {"https://evil.example/integration-bidv", nullptr},
        {"javascript:alert(1)", nullptr},
        {"zentilfnb://unknown-kind", nullptr},
        {"otherapp://integration-bidv", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::optional<QUrl> link = CBannerDetailPage::registrationLink(QString::fromLatin1(c.link));
        if (c.registration) {
            ASSERT_TRUE(link);
            EXPECT_EQ(link->toString(), QString::fromLatin1(c.registration));
        } else {
            EXPECT_FALSE(link);
        }
    }
    std::vector<QUrl> opened;
    CBannerDetailPage page({QStringLiteral("BIDV"), QStringLiteral("<p>Ưu đãi</p>"), QStringLiteral("Đăng ký"),
                            QStringLiteral("integration-bidv")},
                           [&](const QUrl& u) { opened.push_back(u); });
    ASSERT_NE(page.accountLine(), nullptr);
    page.tapAction();
    page.tapAccountLine();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("integration-bidv?is_create=true"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("integration-bidv"));
    CBannerDetailPage plain({QStringLiteral("T"), QStringLiteral("<p>x</p>"), {}, {}});
    EXPECT_EQ(plain.actionButton(), nullptr);
}

TEST(WarningBannersSectionTest, BannersShowInOrderAndOnlyWhileTheirConditionHolds) {
    using Notice = SemInvoiceWarningLowBalanceBannerManager::Notice;
    using K = WarningBannerKind;
    struct Case {
        const char* name;
        int pending;
        std::optional<bool> outOfSync;
        bool enabled;
        std::optional<Notice> notice;
        std::vector<K> shown;
    };
    const Case cases[] = {
        {"nothing", 0, false, true, std::nullopt, {}},
        {"all three", 2, true, true, Notice{"Sắp hết", ""}, {K::sync, K::serverClock, K::lowBalance}},
        {"clock not yet evaluated", 0, std::nullopt, true, std::nullopt, {}},
        {"clock check switched off", 0, true, false, std::nullopt, {}},
        {"a notice with only a message", 0, false, true, Notice{"", "Còn 10 hóa đơn"}, {K::lowBalance}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WarningBannersSection::visibleBanners(c.pending, c.outOfSync, c.enabled, c.notice), c.shown);
    }

    auto& notices = SemInvoiceWarningLowBalanceBannerManager::instance();
    notices.show(QStringLiteral("  "), QStringLiteral(" "));
    EXPECT_FALSE(notices.notice()) << "a blank push shows nothing";
    WarningBannersSection::Sources sources;
    sources.pendingSyncCount = [] { return 0; };
    WarningBannersSection home(EdgeInsets::all(8), 6, sources);
    WarningBannersSection ordering(EdgeInsets::all(8), 6, sources);
    EXPECT_TRUE(home.shown().empty());
    EXPECT_TRUE(home.isHidden()) << "an empty strip takes no space";
    notices.show(QStringLiteral(" Sắp hết hóa đơn "), QString());
    EXPECT_EQ(ordering.shown(), std::vector<K>{K::lowBalance});
    notices.dismiss();
    EXPECT_TRUE(home.shown().empty());
    EXPECT_TRUE(ordering.shown().empty()) << "closed on one screen, gone from every strip";
}

TEST_F(ComposedPagesTest, OnboardingChecksATappedStepHalfASecondLater) {
    ManualClock clock;
    ScopedClockOverride installed(clock);
    std::vector<OnboardingStep> tapped;
    COnboardingPageArgs args{{OnboardingStep::productCategory, OnboardingStep::paymentMethod,
                              OnboardingStep::linkingEinvoice},
                             {{QStringLiteral("product_category"), true}, {QStringLiteral("payment_method"), true}},
                             [&](OnboardingStep s) { tapped.push_back(s); }};
    // Closed within the half second: the page is not updated after it is closed.
    auto* closed = new COnboardingPage(args);
    QPointer<COnboardingPage> closedRef(closed);
    host->navigator()->openPage(closed);
    widget_test::spin();
    closed->tapStep(OnboardingStep::linkingEinvoice);
    host->navigator()->pop();
    clock.advance(std::chrono::seconds(1));
    if (closedRef) EXPECT_FALSE(closedRef->isDone(OnboardingStep::linkingEinvoice));
    EXPECT_EQ(tapped.size(), 1u);

    auto* page = new COnboardingPage(args);
    host->navigator()->openPage(page);
    widget_test::spin();
    EXPECT_FALSE(page->canComplete()) << "a step missing from the map is not done";
    page->tapStep(OnboardingStep::linkingEinvoice);
    EXPECT_EQ(tapped.size(), 2u);
    clock.advance(std::chrono::milliseconds(499));
    EXPECT_FALSE(page->isDone(OnboardingStep::linkingEinvoice));
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(page->canComplete());
    widget_test::screenshot(host.get(), "onboarding_page");
}

TEST(CancelOrderActionTest, TheButtonIsOfferedByStatusRightAndApproval) {
    struct Case {
        const char* name;
        std::int64_t status;
        std::int64_t paymentStatus;
        std::int64_t sourceType;
        bool unpaidRight, afterBillRight, approval;
        bool shown;
    };
    const Case cases[] = {
        {"cancelled, with every right", 5, 0, 0, true, true, true, false},
        {"merged, with every right", 8, 0, 0, true, true, true, false},
        {"a return, with every right", 1, 0, 2, true, true, true, false},
        {"unpaid with the unpaid right", 1, 0, 0, true, false, false, true},
        {"unpaid without it", 1, 0, 0, false, true, false, false},
        {"unpaid without it, approvals on", 1, 0, 0, false, false, true, true},
        {"bill printed with only the unpaid right", 9, 0, 0, true, false, false, false},
        {"paid with the after-bill right", 1, 2, 0, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order order(QStringLiteral("o1"), 1);
        order.status = c.status;
        order.paymentStatus = c.paymentStatus;
        order.sourceType = c.sourceType;
        CancelOrderAction::Ports ports;
        ports.has = [&](Permission p) {
            return p == Permission::cancelUnpaidOrder ? c.unpaidRight : c.afterBillRight;
        };
        ports.approvalEnabled = [&] { return c.approval; };
        EXPECT_EQ(CancelOrderAction(order, {}, ports).isShown(), c.shown);
    }
}

TEST_F(ComposedPagesTest, ACancelTapRunsItsStepsOnceAndOnlyWithAReason) {
    Order order(QStringLiteral("o1"), 3);
    order.status = 9;
    int asked = 0, cancels = 0, approvals = 0, done = 0;
    auto reason = std::make_shared<Completer<std::optional<QString>>>();
    CancelOrderAction::Ports ports;
    ports.has = [](Permission) { return false; };
    ports.approvalEnabled = [] { return true; };
    ports.verifyApproval = [&](QWidget*) -> QCoro::Task<bool> {
        ++approvals;
        co_return true;
    };
    ports.askReason = [&, reason](QWidget*) -> QCoro::Task<std::optional<QString>> {
        ++asked;
        co_return co_await reason->future();
    };
    ports.cancelOrder = [&](QString id, QString why, std::int64_t shop) -> QCoro::Task<void> {
        ++cancels;
        EXPECT_EQ(id, QStringLiteral("o1"));
        EXPECT_EQ(why, QStringLiteral("Hết món"));
        EXPECT_EQ(shop, 3);
        co_return;
    };
    CancelOrderAction action(order, [&] { ++done; }, ports);
    action.tap(home);
    action.tap(home);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(approvals, 1) << "a bill was printed: the approval stands in for the right";
    reason->complete(QStringLiteral("Hết món"));
    ASSERT_TRUE(widget_test::spinUntil([&] { return done == 1; }));
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(action.isRunning());

    // Unpaid without the right: the approval is not offered and nothing is asked.
    Order unpaid(QStringLiteral("o2"), 3);
    unpaid.status = 1;
    CancelOrderAction refused(unpaid, {}, ports);
    EXPECT_FALSE(syncWait(refused.run(home)));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(approvals, 1);
}

}  // namespace
