#pragma once

#include "virtual_printer/job_decoder.h"

#include <QPainter>

// One command set's decoder. step() decodes one command or text byte at pos and moves pos past
// it; it answers false, leaving pos, when the command is not complete yet (unless final, when the
// rest is flagged as cut short).
class JobDecoder::Protocol {
public:
    Protocol(PrintedJob& job, VirtualPrinterMode mode, int headDots)
        : job_(job), mode_(mode), headDots_(headDots) {}
    virtual ~Protocol() = default;
    virtual bool step(const QByteArray& buf, qsizetype& pos, bool final, QByteArray& reply) = 0;
    virtual void finish() = 0;

protected:
    void event(nlohmann::ordered_json e) { job_.events.push_back(std::move(e)); }
    void flag(nlohmann::ordered_json e) {
        ++job_.flagged;
        event(std::move(e));
    }
    static std::string hex(const QByteArray& bytes) {
        return bytes.left(16).toHex(' ').toStdString();
    }

    PrintedJob& job_;
    VirtualPrinterMode mode_;
    int headDots_;
};

// Draws printed text as the printer's font would take room: with a GUI application, the glyphs
// themselves; without one (plain test programs) a box per printed character.
void virtualPrinterDrawText(QPainter& painter, const QRect& cell, const QString& text,
                            int charWidth);

std::unique_ptr<JobDecoder::Protocol> makeEscPosProtocol(PrintedJob& job, VirtualPrinterMode mode,
                                                         int headDots);
std::unique_ptr<JobDecoder::Protocol> makeTsplProtocol(PrintedJob& job, VirtualPrinterMode mode);
