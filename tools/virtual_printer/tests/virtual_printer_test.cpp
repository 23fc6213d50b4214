#include "virtual_printer/job_decoder.h"
#include "virtual_printer/virtual_printer.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(VIRTUAL_PRINTER_FIXTURES_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The fixtures' source image after the encoders' threshold (level below 128 is a dot).
bool virtualPrinterSourceDot(const QImage& source, int x, int y) {
    return x < source.width() && y < source.height() && qGray(source.pixel(x, y)) < 128;
}

int rasterDifferences(const QImage& raster, const QImage& source) {
    int differences = 0;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            differences += (raster.pixelIndex(x, y) == 1) != virtualPrinterSourceDot(source, x, y);
        }
    }
    return differences;
}

QString simplified(const QString& line) {
    return line.simplified();
}

TEST(VirtualPrinterDecoderTest, ThirdPartyTextBoldAlignmentQrAndCut) {
    const PrintedJob job = JobDecoder::decode(fixture("encoder_text.bin"));
    EXPECT_EQ(job.protocol, "escpos");
    EXPECT_EQ(job.flagged, 0) << job.events.dump();
    ASSERT_EQ(job.lines.size(), 4);
    EXPECT_EQ(job.lines[0], "Zentil Cafe");
    EXPECT_EQ(job.lines[1], "BILL 0042");
    // The encoder aligns by padding with spaces to its 48 columns.
    EXPECT_EQ(job.lines[2].trimmed(), "Thank you");
    EXPECT_EQ(job.lines[2].indexOf('T'), (48 - 9) / 2);
    EXPECT_EQ(job.lines[3], QString(42, ' ') + "75.000");
    EXPECT_EQ(job.eventsOf("bold").size(), 4u);
    const auto qr = job.eventsOf("qr");
    ASSERT_EQ(qr.size(), 1u);
    EXPECT_EQ(qr[0]["data"], "zentil-42");
    ASSERT_EQ(job.eventsOf("cut").size(), 1u);
    EXPECT_EQ(job.pages.size(), 1);
}

TEST(VirtualPrinterDecoderTest, ThirdPartyRastersEqualTheSourceInEveryMode) {
    QImage source(QStringLiteral(VIRTUAL_PRINTER_FIXTURES_DIR "/raster_source.png"));
    ASSERT_FALSE(source.isNull());
    const struct {
        const char* file;
        const char* command;
        int height;  // ESC * bands are 24 rows high
    } cases[] = {{"encoder_image_column.bin", "ESC *", 48},
                 {"encoder_image_raster.bin", "GS v 0", 48},
                 {"receiptline_receipt.bin", "GS ( L", 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PrintedJob job = JobDecoder::decode(fixture(c.file));
        EXPECT_EQ(job.flagged, 0) << job.events.dump();
        ASSERT_FALSE(job.rasters.isEmpty());
        const PrintedRaster& raster = job.rasters.last();
        EXPECT_EQ(raster.command, c.command);
        EXPECT_EQ(raster.image.size(), QSize(source.width(), c.height));
        EXPECT_EQ(rasterDifferences(raster.image, source), 0);
        EXPECT_EQ(job.eventsOf("cut").size(), 1u);
    }
}

TEST(VirtualPrinterDecoderTest, ThirdPartyColumnsKeepTheirPositions) {
    const PrintedJob job = JobDecoder::decode(fixture("receiptline_receipt.bin"));
    ASSERT_GE(job.lines.size(), 3);
    EXPECT_EQ(simplified(job.lines[0]), "Zentil Cafe");
    EXPECT_GT(job.lines[0].indexOf('Z'), 10);  // centred
    EXPECT_EQ(simplified(job.lines[1]), "Tra sua 2 70.000");
    EXPECT_TRUE(job.lines[1].endsWith("70.000"));
    EXPECT_EQ(job.lines[1].size(), 48);
    EXPECT_EQ(simplified(job.lines[2]), "Total 75.000");
    // The QR code comes as a picture: a raster before the source image.
    EXPECT_EQ(job.rasters.size(), 2);
}

TEST(VirtualPrinterDecoderTest, CommandsSplitAcrossArrivalsDecodeTheSame) {
    for (const char* name : {"encoder_text.bin", "encoder_image_column.bin", "receiptline_receipt.bin"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = fixture(name);
        const PrintedJob whole = JobDecoder::decode(bytes);
        JobDecoder decoder(VirtualPrinterMode::silent, 576);
        for (qsizetype i = 0; i < bytes.size(); i += 7) decoder.feed(bytes.mid(i, 7));
        const PrintedJob pieces = decoder.finish();
        EXPECT_EQ(pieces.events, whole.events);
        EXPECT_EQ(pieces.lines, whole.lines);
    }
}

TEST(VirtualPrinterDecoderTest, UnknownSequencesAndStrayControlBytesAreFlagged) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* type;
    } cases[] = {
        {"control in text", QByteArray("ab\x07" "cd\n", 6), "control"},
        {"unknown ESC", QByteArray("\x1bzab\n", 5), "unknown"},
        {"cut short", QByteArray("\x1d\x76\x30\x00\x10\x00\x05\x00\xff", 9), "truncated"},
        {"tspl quote", QByteArray("CLS\nTEXT 1,2,\"2\",1,1,1,\"a\"b\"\nPRINT 1\n"), "malformed"},
        {"tspl unknown", QByteArray("CLS\nFORMFEED\n"), "unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintedJob job = JobDecoder::decode(c.bytes);
        EXPECT_EQ(job.flagged, 1) << job.events.dump();
        EXPECT_EQ(job.eventsOf(c.type).size(), 1u) << job.events.dump();
    }
}

TEST(VirtualPrinterDecoderTest, StatusRepliesFollowTheMode) {
    const struct {
        VirtualPrinterMode mode;
        QByteArray escPos;
        QByteArray tspl;
    } cases[] = {{VirtualPrinterMode::ready, QByteArray(1, 0x12), QByteArray(1, 0x00)},
                 {VirtualPrinterMode::offline, QByteArray(1, 0x1A), QByteArray(1, 0x0C)},
                 {VirtualPrinterMode::silent, QByteArray(), QByteArray()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        JobDecoder escPos(c.mode, 576);
        EXPECT_EQ(escPos.feed(QByteArray("\x10\x04\x01", 3)), c.escPos);
        JobDecoder tspl(c.mode, 576);
        EXPECT_EQ(tspl.feed(QByteArray("\x1b!?", 3)), c.tspl);
        EXPECT_EQ(tspl.finish().protocol, "tspl");
    }
}

TEST(VirtualPrinterDecoderTest, ALabelWithTextAndBitmapBecomesOnePage) {
    QByteArray job = "SIZE 49.0 mm, 30.0 mm\nGAP 2 mm\nCLS\nTEXT 10,20,\"2\",1,1,1,\"Cafe\"\n";
    job += "BITMAP 0,100,2,2,0,";
    job += QByteArray("\x00\xff\xff\x00", 4);
    job += "\nPRINT 1\n";
    const PrintedJob decoded = JobDecoder::decode(job);
    EXPECT_EQ(decoded.flagged, 0) << decoded.events.dump();
    EXPECT_EQ(decoded.lines, QStringList{"Cafe"});
    ASSERT_EQ(decoded.pages.size(), 1);
    const QImage& page = decoded.pages[0];
    EXPECT_EQ(page.size(), QSize(392, 240));
    EXPECT_EQ(qGray(page.pixel(0, 100)), 0);     // a 0 bit is a dot
    EXPECT_EQ(qGray(page.pixel(8, 100)), 255);
    EXPECT_EQ(qGray(page.pixel(8, 101)), 0);
}

TEST(VirtualPrinterTest, ListensOnlyOnLoopback) {
    VirtualPrinter printer;
    EXPECT_FALSE(printer.listen(QHostAddress("192.168.1.10"), 0));
    EXPECT_TRUE(printer.errorString().contains("loopback"));
}

}  // namespace
