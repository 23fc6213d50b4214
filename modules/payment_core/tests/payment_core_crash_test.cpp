#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

#include "payment_core/payment_core_bloc.h"
#include "payment_core_fakes.h"
#include "payment_core_test_support.h"

namespace {

constexpr char kPaymentCrashFolderVar[] = "ZENTIL_PAYMENT_CRASH_FOLDER";
const QDateTime kPaymentCrashStart(QDate(2026, 3, 1), QTime(10, 0));

// One till's storage in a folder that outlives its process.
struct PaymentCrashTill {
    explicit PaymentCrashTill(const QString& folder) : secrets(folder + QStringLiteral("/secret.key")) {
        box.open(folder);
    }
    std::unique_ptr<PaymentCoreBloc> bloc() {
        PaymentCoreEnvironment env;
        env.draftBox = &box;
        env.secrets = &secrets;
        Order order(QStringLiteral("LOCAL-K"), 1);
        return std::make_unique<PaymentCoreBloc>(env, order, paymentTestFund(AssetType::momo), 50000);
    }
    DraftBox box;
    SecretStore secrets;
};

}  // namespace

// The till that dies mid-payment: run by the test below as a child process of this program (the
// suite's name keeps it out of the test list). The QR is showing when the process is killed.
TEST(PaymentCoreCrashChildProcessBody, ShowsTheQrAndIsKilled) {
    const QString folder = qEnvironmentVariable(kPaymentCrashFolderVar);
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of the crash test";
    PaymentCoreTestLocale locale;
    ManualClock clock(kPaymentCrashStart);
    ScopedClockOverride use(clock);
    PaymentCrashTill till(folder);
    auto provider = std::make_shared<ScriptedPaymentProvider>();
    auto bloc = till.bloc();
    bloc->add(PaymentCorePageInitiated{provider, false, {}});
    paymentTestPumpUntil([&] { return bloc->state().screenState == PaymentScreenState::success; });
    ::kill(::getpid(), SIGKILL);
}

TEST(PaymentCoreCrashTest, AfterAKillTheDraftHoldsNoSecretAndRecoveryTimesOutAtFiveMinutes) {
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPaymentCrashFolderVar), folder.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PaymentCoreCrashChildProcessBody.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // What the killed process left on disk, the write-ahead log included, keeps the key sealed.
    for (const QString& name : {QStringLiteral("draftor.sqlite"), QStringLiteral("draftor.sqlite-wal")}) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        EXPECT_FALSE(file.readAll().contains("SECRET-DO-NOT-STORE")) << name.toStdString();
    }

    PaymentCoreTestLocale locale;
    struct Case {
        const char* name;
        int secondsLater;
        bool timedOut;
    };
    for (const Case& c : {Case{"4 min 59 s", 299, false}, Case{"5 min 0 s", 300, true}}) {
        SCOPED_TRACE(c.name);
        ManualClock clock(kPaymentCrashStart.addSecs(c.secondsLater));
        ScopedClockOverride use(clock);
        PaymentCrashTill till(folder.path());
        auto provider = std::make_shared<ScriptedPaymentProvider>();
        auto bloc = till.bloc();
        bloc->add(PaymentCorePageInitiated{provider, true, {}});
        ASSERT_TRUE(paymentTestPumpUntil([&] {
            return provider->statusChecks > 0 && !bloc->state().isLoading &&
                   bloc->state().screenState == PaymentScreenState::success;
        }));
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(bloc->state().qrData, QStringLiteral("QR-M1"));
        EXPECT_EQ(bloc->state().isTimeout, c.timedOut);
        // Leaving the recovered screen without finishing the payment keeps the draft for later.
        bloc->close();
        EXPECT_TRUE(till.box.get(QStringLiteral("PaymentCoreBloc.state")));
    }
}
