#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Starts the data tests' child program, lets it acknowledge at least one write, waits a random
// moment of up to maxDelayMs more and kills it with SIGKILL. Returns the numbers it acknowledged,
// one per line of its output (a line cut by the kill is dropped). Each wait ends as soon as the
// child answers; the one wide margin only has to cover a machine with every core busy.
inline constexpr int kChildAnswerMs = 60000;

inline std::vector<int> runChildAndKill(const QStringList& arguments, QRandomGenerator& random,
                                        int maxDelayMs = 25) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(ZENTIL_DATA_TEST_CHILD), arguments);
    EXPECT_TRUE(child.waitForStarted(kChildAnswerMs));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains('\n') && clock.elapsed() < kChildAnswerMs) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
        if (child.state() == QProcess::NotRunning) break;
    }
    const int delayMs = static_cast<int>(random.bounded(maxDelayMs));
    clock.restart();
    while (clock.elapsed() < delayMs) {
        child.waitForReadyRead(std::max<qint64>(1, delayMs - clock.elapsed()));
        out += child.readAllStandardOutput();
    }
    child.kill();  // SIGKILL
    child.waitForFinished(kChildAnswerMs);
    out += child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit)
        << child.readAllStandardError().toStdString();
    QList<QByteArray> lines = out.split('\n');
    lines.removeLast();
    std::vector<int> acknowledged;
    for (const QByteArray& line : lines) {
        if (!line.isEmpty()) acknowledged.push_back(line.toInt());
    }
    return acknowledged;
}
