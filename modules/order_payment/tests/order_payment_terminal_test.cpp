#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include "card_terminal/scripted_card_terminal.h"
#include "order_payment/utils/draft_payment_utils.h"
#include "draftor/draftor.h"
#include "order_payment_fixture.h"

namespace {

constexpr int kPaymentChildWaitMs = 60000;

// The checkout's card terminal over the scripted stand-in; it counts the charges it was asked
// to start, so a recovery that charged again would show.
class ScriptedTerminalPort : public CardTerminal {
public:
    explicit ScriptedTerminalPort(ScriptedCardTerminal& terminal) : terminal_(terminal) {}
    QCoro::Task<CardTerminalOutcome> createPayment(
        Order order, Asset, double amount,
        std::function<void(const QString&)> onIdentifier) override {
        ++started;
        const auto answer = co_await terminal_.pay(order.localId, amount, onIdentifier);
        CardTerminalOutcome outcome{answer.approved, answer.transactionId, answer.message};
        co_return outcome;
    }
    QCoro::Task<CardTerminalStatus> checkPayment(QString identifier, Order, Asset,
                                                 double) override {
        const auto charge = co_await terminal_.status(identifier);
        CardTerminalStatus status{charge.has_value(), charge ? charge->transactionId : QString()};
        co_return status;
    }
    int started = 0;

private:
    ScriptedCardTerminal& terminal_;
};

class OrderPaymentTerminalTest : public OrderPaymentTest {
public:
    void SetUp() override {
        OrderPaymentTest::SetUp();
        cardTerminal_ = &port_;
    }
    ScriptedCardTerminal terminal_{folder() + QStringLiteral("/ledger.json")};
    ScriptedTerminalPort port_{terminal_};

    // A checkout reopened from the drafts, as "Tiếp tục" opens it after a restart.
    void reopen() {
        bloc_ = new OrderPaymentBloc(environment(), std::nullopt);
        bloc_->onSaved = [this](bool ok) { saved_ += ok ? 1 : 0; };
        OrderPaymentPageArgs args;
        args.reopenDraft = true;
        bloc_->add(OnInitOrderPayment{args});
    }
};

TEST_F(OrderPaymentTerminalTest, AnApprovedCardPaysTheOrderWithItsTransaction) {
    const Order order = tableOrder(432000);
    start(order);
    bloc_->add(OnSelectNewAsset{terminal(), {}, {}});
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    const QList<PaymentMethodDto> lines =
        OrderPaymentMethodExt::getPaymentMethods(*orders_->loadOrder(order.localId));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].pay, 432000);
    EXPECT_EQ(lines[0].ewalletTransactionLocalId, terminal_.charges().front().transactionId);
    EXPECT_FALSE(draft("mposPaymentIdentifier"));
}

TEST_F(OrderPaymentTerminalTest, ADeclinedCardToastsAndForgetsItsIdentifier) {
    const Order order = tableOrder(432000);
    start(order);
    terminal_.script({ScriptedCardTerminal::Step::decline});
    bloc_->add(OnSelectNewAsset{terminal(), {}, {}});
    ASSERT_TRUE(idle());
    EXPECT_EQ(toasts_, QStringList{QStringLiteral("Thẻ bị từ chối")});
    EXPECT_FALSE(draft("mposPaymentIdentifier"));
    EXPECT_EQ(saves_, 0);
    EXPECT_EQ(bloc_->state().currentAsset->assetId, cash().assetId);
}

TEST_F(OrderPaymentTerminalTest, AHangingTerminalKeepsOtherChoicesOutAndTheIdentifierOnDisk) {
    start(tableOrder(432000));
    terminal_.script({ScriptedCardTerminal::Step::hang});
    bloc_->add(OnSelectNewAsset{terminal(), {}, {}});
    ASSERT_TRUE(driveClock([this] { return draft("mposPaymentIdentifier").has_value(); }));
    bloc_->add(OnSelectNewAsset{bank(), {}, {}});  // dropped: the terminal choice still runs
    ASSERT_TRUE(driveClock([this] { return bloc_->isProcessing(); }));
    EXPECT_EQ(bloc_->state().currentAsset->assetId, cash().assetId);
    terminal_.releaseHanging();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(draft("mposPaymentIdentifier"));
}

// The till that dies: run by the test below as a child process of this program (the suite's
// name keeps it out of the test list). The terminal charges the card, issues its identifier and
// the program ends at once, before it hears the answer.
class OrderPaymentCrashChildProcessBody : public OrderPaymentTerminalTest {};

TEST_F(OrderPaymentCrashChildProcessBody, ChargesTheCardAndDies) {
    if (sharedFolder().isEmpty()) GTEST_SKIP() << "runs only as the child of the crash test";
    start(*orders_->loadOrder(QStringLiteral("T1")));
    terminal_.script({ScriptedCardTerminal::Step::issueIdThenDie});
    bloc_->add(OnSelectNewAsset{terminal(), {}, {}});
    driveClock([] { return false; });  // the terminal ends the process
}

TEST_F(OrderPaymentTerminalTest, ATillKilledAfterTheChargeIsPaidOnceAfterTheRestart) {
    const Order order = tableOrder(432000);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOrderPaymentFolderVar), folder());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OrderPaymentCrashChildProcessBody.*")});
    ASSERT_TRUE(child.waitForFinished(kPaymentChildWaitMs));
    ASSERT_EQ(child.exitCode(), 137) << child.readAllStandardOutput().toStdString();
    ASSERT_EQ(terminal_.charges().size(), 1);
    EXPECT_EQ(orders_->loadOrder(order.localId)->paymentStatus, 0);
    ASSERT_TRUE(draft("mposPaymentIdentifier"));

    reopen();
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    const Order stored = *orders_->loadOrder(order.localId);
    EXPECT_EQ(stored.paymentStatus, 3);
    const QList<PaymentMethodDto> lines = OrderPaymentMethodExt::getPaymentMethods(stored);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].pay, 432000);
    EXPECT_EQ(lines[0].ewalletTransactionLocalId, terminal_.charges().front().transactionId);
    EXPECT_EQ(OrderBillInfoExt::mapBillInfo(stored).value("refund_money", 0.0), 0);
    EXPECT_EQ(terminal_.charges().size(), 1);
    EXPECT_EQ(port_.started, 0);  // the restart asked for the status and charged nothing
}

TEST_F(OrderPaymentTerminalTest, ARestartAfterTheSaveDoesNotRecordThePaymentTwice) {
    const Order order = tableOrder(432000);
    start(order);
    bloc_->add(OnSelectNewAsset{terminal(), {}, {}});
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    ASSERT_TRUE(printRecorded(order.localId));
    // A crash between the save and the deletion of the drafts: put back what the drafts held.
    const QString identifier = terminal_.charges().front().identifier;
    drafts_.put(QStringLiteral("OrderPaymentBloc.order"), order.toJson().toStdString());
    drafts_.put(QStringLiteral("OrderPaymentBloc.currentAsset"), terminal().toDraftJson());
    drafts_.put(QStringLiteral("OrderPaymentBloc.mposPaymentIdentifier"), identifier.toStdString());
    drafts_.put(QStringLiteral("OrderPaymentBloc.mposPaymentAmount"), 432000.0);
    bloc_->close();
    delete bloc_;
    bloc_ = nullptr;
    saved_ = 0;
    const int savesBefore = saves_;

    reopen();
    ASSERT_TRUE(driveClock([this] { return saved_ == 1; }));
    EXPECT_EQ(saves_, savesBefore);
    EXPECT_EQ(OrderPaymentMethodExt::getPaymentMethods(*orders_->loadOrder(order.localId)).size(), 1);
    EXPECT_FALSE(draft("order"));
}

TEST_F(OrderPaymentTerminalTest, OnlyADraftWithLinesOrPaymentsIsOfferedAndNoDeletesIt) {
    const QString offer = dir_.path() + QStringLiteral("/offer");
    ASSERT_TRUE(QDir().mkpath(offer));
    Draftor::instance().init(offer);
    DraftBox& box = Draftor::instance().box();
    box.put(QStringLiteral("OrderPaymentBloc.order"), Order(QStringLiteral("E1"), 77).toJson().toStdString());
    EXPECT_FALSE(DraftPaymentUtils::hasValidDraft());
    box.put(QStringLiteral("OrderPaymentBloc.order"), tableOrder().toJson().toStdString());
    EXPECT_TRUE(DraftPaymentUtils::hasValidDraft());
    DraftPaymentUtils::Hooks hooks;
    hooks.confirmRestore = []() -> QCoro::Task<bool> { co_return false; };
    EXPECT_FALSE(syncWait(DraftPaymentUtils::checkAndShowDialog(hooks)));
    EXPECT_FALSE(box.get(QStringLiteral("OrderPaymentBloc.order")));
    Draftor::instance().close();
}

}  // namespace
