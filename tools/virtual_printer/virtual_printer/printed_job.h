#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// How the virtual printer answers status requests.
enum class VirtualPrinterMode { ready, offline, silent };

// One raster image as the printer received it (every set bit a black pixel).
struct PrintedRaster {
    QString command;  // "ESC *" or "GS v 0"
    QImage image;     // Format_Mono: bit 1 (black) for a dot
};

// What one connection delivered: the decoded events in order, the printed text lines, the
// rasters, and one image per page (a cut or PRINT ends a page).
struct PrintedJob {
    QString address;
    int number = 0;
    QString protocol;  // "escpos" or "tspl"
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    QStringList lines;
    QList<PrintedRaster> rasters;
    QList<QImage> pages;
    int flagged = 0;  // unknown sequences and control bytes inside text
    int statusRequests = 0;
    // Every byte the connection carried, for commands the decoder has no event for (the
    // vendors' set-address command).
    QByteArray raw;

    // The events of one type, in order.
    std::vector<nlohmann::ordered_json> eventsOf(const char* type) const;
    // "127.0.0.5 job 3 escpos: 12 lines, 1 page, 2 rasters, cut, 0 flagged".
    QString summary() const;
};
