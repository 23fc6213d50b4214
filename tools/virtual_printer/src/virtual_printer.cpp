#include "virtual_printer/virtual_printer.h"

#include "virtual_printer/job_decoder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <cstdio>
#include <memory>

VirtualPrinter::VirtualPrinter(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &VirtualPrinter::accept);
}

VirtualPrinter::~VirtualPrinter() = default;

bool VirtualPrinter::listen(const QHostAddress& address, quint16 port) {
    // Only loopback: this printer accepts whatever it is sent and writes it to disk.
    if (!address.isLoopback()) {
        error_ = QStringLiteral("not a loopback address: ") + address.toString();
        return false;
    }
    if (!server_->listen(address, port)) {
        error_ = server_->errorString();
        return false;
    }
    address_ = address;
    return true;
}

VirtualPrinterMode VirtualPrinter::modeFromName(const QString& name, bool* ok) {
    if (ok) *ok = true;
    if (name == QLatin1String("offline")) return VirtualPrinterMode::offline;
    if (name == QLatin1String("silent")) return VirtualPrinterMode::silent;
    if (ok) *ok = name == QLatin1String("ready");
    return VirtualPrinterMode::ready;
}

void VirtualPrinter::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        ++connections_;
        auto decoder = std::make_shared<JobDecoder>(mode_, headDots_);
        auto raw = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, decoder, raw]() {
            const QByteArray data = socket->readAll();
            *raw += data;
            const QByteArray reply = decoder->feed(data);
            if (data.contains(QByteArray("\x10\x04", 2)) || data.contains(QByteArray("\x1b!?", 3))) {
                emit statusRequested();
            }
            if (!reply.isEmpty()) socket->write(reply);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, decoder, raw]() {
            const QByteArray rest = socket->readAll();
            *raw += rest;
            decoder->feed(rest);
            PrintedJob job = decoder->finish();
            job.raw = *raw;
            job.address = address_.toString();
            job.number = int(jobs_.size()) + 1;
            jobs_.append(job);
            save(job);
            QTextStream(stdout) << job.summary() << Qt::endl;
            socket->deleteLater();
            emit jobFinished(jobs_.last());
        });
    }
}

void VirtualPrinter::save(const PrintedJob& job) const {
    if (outputDir_.isEmpty()) return;
    const QString dir =
        QDir(outputDir_).filePath(job.address + QStringLiteral("/job-%1").arg(job.number));
    if (!QDir().mkpath(dir)) return;
    QSaveFile events(dir + "/events.json");
    if (events.open(QIODevice::WriteOnly)) {
        events.write(QByteArray::fromStdString(job.events.dump(2)));
        events.commit();
    }
    QSaveFile text(dir + "/text.txt");
    if (text.open(QIODevice::WriteOnly)) {
        for (const QString& line : job.lines) text.write(line.toUtf8() + '\n');
        text.commit();
    }
    for (qsizetype i = 0; i < job.pages.size(); ++i) {
        job.pages[i].save(dir + QStringLiteral("/page-%1.png").arg(i + 1), "PNG");
    }
}
