#include "store_test_model.h"
#include "test_child_run.h"

#include "data/preferences_store.h"
#include "data/store/box.h"
#include "data/store/store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <map>

using namespace store_test;  // NOLINT: test file
using store::P;

namespace {

const QString kChild = QStringLiteral(ZENTIL_DATA_TEST_CHILD);
constexpr int kKills = 50;

std::vector<int> runAndKill(const QStringList& arguments, QRandomGenerator& random) {
    return runChildAndKill(arguments, random);
}

TEST(StoreProcesses, APutInOneProcessIsReadAndNotifiedInTheOther) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/app_database";
    auto s = store::Store::open(folder, testModel());
    s->setPollInterval(std::chrono::milliseconds(20));
    TLog mine{0, QStringLiteral("parent")};
    s->box<TLog>().put(mine);

    QSignalSpy spy(s->box<TLog>().notifier(), &store::BoxNotifier::changed);
    QProcess child;
    child.start(kChild, {QStringLiteral("store-put"), folder, QStringLiteral("child")});
    ASSERT_TRUE(child.waitForFinished(kChildAnswerMs));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    // The child saw the parent's object.
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), QByteArray("2"));
    EXPECT_EQ(s->box<TLog>().query(P<&TLog::message>.equals("child")).count(), 1);
    ASSERT_TRUE(spy.count() > 0 || spy.wait(kChildAnswerMs));
    EXPECT_EQ(spy.count(), 1);
}

TEST(StoreProcesses, AStoreOpensAndReadsWhileAnotherProcessHoldsALongWrite) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/app_database";
    QProcess child;
    child.start(kChild, {QStringLiteral("store-hold-write"), folder});
    ASSERT_TRUE(child.waitForStarted(kChildAnswerMs));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains('\n') && child.state() == QProcess::Running && clock.elapsed() < kChildAnswerMs) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    ASSERT_EQ(out, QByteArray("holding\n")) << child.readAllStandardError().toStdString();

    // The child keeps its write open for as long as we want: opening and reading must not wait
    // for it (a start-up during a long sync would otherwise fail once the lock wait ran out).
    std::shared_ptr<store::Store> s;
    EXPECT_NO_THROW(s = store::Store::open(folder, testModel()));
    if (s) {
        EXPECT_EQ(s->box<TLog>().count(), 1);
    }
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(kChildAnswerMs));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    if (s) {
        EXPECT_EQ(s->box<TLog>().count(), 2);
    }
}

TEST(StoreCrashSafety, EveryAcknowledgedOrderSurvivesSigkillWithAllItsLines) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/app_database";
    QRandomGenerator random(20240611);
    std::map<QString, int> acknowledged;  // local id -> number
    for (int run = 0; run < kKills; ++run) {
        const QString prefix = QStringLiteral("r%1-").arg(run);
        for (int n : runAndKill({QStringLiteral("store-writer"), folder, prefix}, random)) {
            acknowledged[prefix + QString::number(n)] = n;
        }
    }
    ASSERT_GE(acknowledged.size(), static_cast<std::size_t>(kKills));

    auto s = store::Store::open(folder, testModel());
    EXPECT_EQ(s->integrityCheck(), QStringLiteral("ok"));
    auto& orders = s->box<TOrder>();
    for (const auto& [localId, n] : acknowledged) {
        const auto order = orders.query(P<&TOrder::localId>.equals(localId)).findFirst();
        ASSERT_TRUE(order.has_value()) << localId.toStdString();
        EXPECT_EQ(order->total, n);
    }
    // Every stored order (acknowledged or caught just after its commit) is whole.
    for (const TOrder& order : orders.getAll()) {
        const int n = static_cast<int>(order.total);
        ASSERT_EQ(order.lines.size(), static_cast<std::size_t>(n % 5 + 1))
            << order.localId->toStdString();
        for (std::size_t i = 0; i < order.lines.size(); ++i) {
            EXPECT_EQ(order.lines[i].lineKey, *order.localId + "-" + QString::number(i));
        }
    }
}

TEST(PreferencesCrashSafety, TheFileAlwaysParsesAndHoldsTheLastAcknowledgedValue) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/shared_preferences.json";
    QRandomGenerator random(777);
    int next = 1;
    for (int run = 0; run < kKills; ++run) {
        const std::vector<int> acknowledged =
            runAndKill({QStringLiteral("prefs-writer"), file, QString::number(next)}, random);
        QFile raw(file);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly)) << "run " << run;
        const QByteArray text = raw.readAll();
        const Json parsed = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << "run " << run << ": " << text.toStdString();
        const int64_t stored = parsed.at("counter").get<int64_t>();
        if (!acknowledged.empty()) {
            // The last acknowledged value, or the one after it if its write finished just
            // before the kill.
            EXPECT_GE(stored, acknowledged.back());
            EXPECT_LE(stored, acknowledged.back() + 1);
        }
        next = static_cast<int>(stored) + 1;
    }
}

}  // namespace
