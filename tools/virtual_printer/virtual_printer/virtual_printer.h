#pragma once

#include "virtual_printer/printed_job.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

class QTcpServer;

// A receipt and label printer on a loopback address, port 9100 by default: decodes ESC/POS and
// TSPL, answers status requests by its mode, and keeps each connection's job (in memory, and in
// the output folder when one is set: events.json, text.txt and page-N.png per job).
class VirtualPrinter : public QObject {
    Q_OBJECT
public:
    explicit VirtualPrinter(QObject* parent = nullptr);
    ~VirtualPrinter() override;

    // Listens on the address; false (with the reason in errorString) when it cannot.
    bool listen(const QHostAddress& address, quint16 port = 9100);
    QString errorString() const { return error_; }
    QHostAddress address() const { return address_; }

    void setMode(VirtualPrinterMode mode) { mode_ = mode; }
    // Print-head width in dots: 384 (58 mm), 560 or 576 (80 mm).
    void setHeadDots(int dots) { headDots_ = dots; }
    void setOutputDir(const QString& dir) { outputDir_ = dir; }

    const QList<PrintedJob>& jobs() const { return jobs_; }
    int connections() const { return connections_; }

    static VirtualPrinterMode modeFromName(const QString& name, bool* ok = nullptr);

signals:
    void statusRequested();
    void jobFinished(const PrintedJob& job);

private:
    void accept();
    void save(const PrintedJob& job) const;

    QTcpServer* server_;
    QHostAddress address_;
    VirtualPrinterMode mode_ = VirtualPrinterMode::ready;
    int headDots_ = 576;
    QString outputDir_;
    QString error_;
    QList<PrintedJob> jobs_;
    int connections_ = 0;
};
