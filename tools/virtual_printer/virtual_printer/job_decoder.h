#pragma once

#include "virtual_printer/printed_job.h"

#include <QByteArray>

#include <memory>

// Decodes the byte stream of one connection as it arrives. feed() takes the next bytes and
// answers what the printer sends back (status replies); a command split between two arrivals
// waits for the rest. finish() ends the stream and yields the job.
class JobDecoder {
public:
    JobDecoder(VirtualPrinterMode mode, int headDots);
    ~JobDecoder();
    JobDecoder(const JobDecoder&) = delete;
    JobDecoder& operator=(const JobDecoder&) = delete;

    QByteArray feed(const QByteArray& bytes);
    PrintedJob finish();

    // Decodes a whole stream at once (fixtures, benchmarks).
    static PrintedJob decode(const QByteArray& bytes, int headDots = 576);

    class Protocol;

private:
    VirtualPrinterMode mode_;
    int headDots_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    std::unique_ptr<Protocol> protocol_;
    PrintedJob job_;
};
