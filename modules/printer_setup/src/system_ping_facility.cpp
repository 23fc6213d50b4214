#include "printer_setup/ping_facility.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <memory>

struct SystemPingFacility::Run {
    std::unique_ptr<QProcess> process;
    QByteArray pending;
};

SystemPingFacility::SystemPingFacility() = default;

SystemPingFacility::~SystemPingFacility() {
    stop();
}

std::optional<PingEvent> SystemPingFacility::parseLine(const QString& line) {
    static const QRegularExpression reply(QStringLiteral("icmp_seq=(\\d+).*time=([0-9.]+) ms"));
    static const QRegularExpression lost(QStringLiteral("no answer yet for icmp_seq=(\\d+)"));
    static const QRegularExpression summary(QStringLiteral("(\\d+) packets transmitted, (\\d+) (packets )?received"));
    if (const auto m = reply.match(line); m.hasMatch()) {
        PingEvent e;
        // The program counts from 1.
        e.reply = PingEvent::Reply{m.captured(1).toInt() - 1, std::llround(m.captured(2).toDouble() * 1000.0)};
        return e;
    }
    if (lost.match(line).hasMatch()) {
        PingEvent e;
        e.lost = true;
        return e;
    }
    if (const auto m = summary.match(line); m.hasMatch()) {
        PingEvent e;
        e.summary = PingEvent::Summary{m.captured(1).toInt(), m.captured(2).toInt()};
        return e;
    }
    return std::nullopt;
}

void SystemPingFacility::start(const QString& address, OnEvent onEvent) {
    stop();
    auto run = std::make_shared<Run>();
    run->process = std::make_unique<QProcess>();
    QProcess* process = run->process.get();
    std::weak_ptr<Run> weak = run;
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [weak, onEvent] {
        const auto r = weak.lock();
        if (!r) return;
        r->pending += r->process->readAllStandardOutput();
        qsizetype newline;
        while ((newline = r->pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(r->pending.left(newline));
            r->pending.remove(0, newline + 1);
            if (const auto event = parseLine(line)) onEvent(*event);
        }
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [weak, onEvent](QProcess::ProcessError error) {
        // A program that cannot start ends the run as a run without replies.
        if (error == QProcess::FailedToStart && weak.lock()) {
            PingEvent e;
            e.summary = PingEvent::Summary{0, 0};
            onEvent(e);
        }
    });
    run_ = run;
    process->start(QStringLiteral("ping"), {QStringLiteral("-n"), QStringLiteral("-O"), QStringLiteral("-c"),
                                            QStringLiteral("60"), QStringLiteral("-i"), QStringLiteral("0.5"),
                                            QStringLiteral("-W"), QStringLiteral("1"), address});
}

void SystemPingFacility::stop() {
    if (!run_) return;
    std::shared_ptr<Run> run = std::move(run_);
    QProcess* process = run->process.release();
    process->disconnect();
    if (process->state() != QProcess::NotRunning) process->kill();
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (process->state() == QProcess::NotRunning) process->deleteLater();
}
