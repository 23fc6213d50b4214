#include "printing/command/esc_pos_command.h"
#include "printing/command/tspl_command.h"
#include "printing/encoder/printer_text_encoder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

// Order text reaches the printer from outside: characters whose low byte is a command byte must
// never become that byte, and control characters must never pass at all.
TEST(PrinterTextEncoderTest, NoTextBecomesAControlByteOrAQuote) {
    const QString hostile = QString::fromUtf16(u"a\u011Bb\u0122c\u010Ad\u001B\u0085e\"f");
    struct Case {
        const char* name;
        QByteArray encoded;
    } cases[] = {
        {"latin1", PrinterTextEncoder::latin1(hostile)},
        {"gbk", PrinterTextEncoder::gbk(hostile)},
        {"tspl", PrinterTextEncoder::tsplCommandLines(PrinterTextEncoder::tsplContent(hostile))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray body = c.encoded;
        if (QByteArray(c.name) == "tspl") {
            ASSERT_TRUE(body.endsWith('\n'));
            body.chop(1);
            EXPECT_FALSE(body.contains('"'));
        }
        for (char b : body) {
            EXPECT_FALSE(PrinterTextEncoder::isControlByte(uchar(b))) << int(uchar(b));
        }
    }
    // What ISO-8859-1 lacks prints as "?", never as its low byte.
    EXPECT_EQ(PrinterTextEncoder::latin1(QString::fromUtf16(u"\u011B\u0122\u010A")), "???");
}

TEST(PrinterTextEncoderTest, GbkGivesTwoBytesPerCoveredCharacterAndAQuestionMarkOtherwise) {
    EXPECT_EQ(PrinterTextEncoder::gbk(QString::fromUtf16(u"\u4E2D")), bytes({0xD6, 0xD0}));
    EXPECT_EQ(PrinterTextEncoder::gbk(QString::fromUtf16(u"\u0122")), "?");
}

TEST(PrinterTextEncoderTest, ALineIsSplitIntoNarrowAndWideRuns) {
    // Two Latin letters, one letter above 255, then a space and digits: three runs, and only
    // the first is preceded by the absolute position.
    const QByteArray line = PrinterTextEncoder::escPosLine(QString::fromUtf16(u"ab\u4E2D 12"));
    EXPECT_EQ(line, bytes({0x1B, 0x24, 0x00, 0x00, 0x1C, 0x2E, 'a', 'b', 0x1C, 0x26, 0xD6, 0xD0,
                           0x1C, 0x2E, ' ', '1', '2', 0x0A}));
    EXPECT_TRUE(PrinterTextEncoder::escPosLine(u"").isEmpty());
    EXPECT_TRUE(PrinterTextEncoder::escPosLine(u"\u001B\n").isEmpty());
    EXPECT_EQ(PrinterTextEncoder::escPosLine(QString::fromUtf16(u"\u2019\u00B4\u00BB\u2022")),
              bytes({0x1B, 0x24, 0, 0, 0x1C, 0x2E, '\'', '\'', '"', '.', 0x0A}));
}

TEST(PrinterCommandTest, SequencesAreTheDocumentedBytes) {
    struct Case {
        const char* name;
        QByteArray actual;
        QByteArray expected;
    } cases[] = {
        {"feed 3", EscPosCommand::feed(3), bytes({0x1B, 0x64, 0x03})},
        {"feed 300", EscPosCommand::feed(300), bytes({0x1B, 0x64, 0xFF})},
        {"drawer", EscPosCommand::openDrawer(), bytes({0x1B, 0x70, 0x00, 0x19, 0xFA})},
        {"line spacing", EscPosCommand::setLineSpacing(), bytes({0x1B, 0x33, 0x18})},
        {"partial cut", EscPosCommand::cutPartial(), bytes({0x1D, 0x56, 0x01})},
        {"escpos status", EscPosCommand::statusRequest(), bytes({0x10, 0x04, 0x01})},
        {"tspl status", TsplCommand::statusRequest(), bytes({0x1B, 0x21, 0x3F})},
        {"size", TsplCommand::size(70, 22.5), "SIZE 70.0 mm, 22.5 mm\n"},
        {"size whole", TsplCommand::size(49, 30), "SIZE 49.0 mm, 30.0 mm\n"},
        {"gap", TsplCommand::gap(2), "GAP 2 mm\n"},
        {"direction", TsplCommand::direction(0), "DIRECTION 0\n"},
        {"text", TsplCommand::text("Cafe", 10, 20), "TEXT 10,20,\"2\",1,1,1,\"Cafe\"\n"},
        {"text cleaned", TsplCommand::text("a\"b\r\nc\\d", 1, 2),
         "TEXT 1,2,\"2\",1,1,1,\"abc\\\\d\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.toHex(' '), c.expected.toHex(' '));
    }
}

TEST(PrinterCommandTest, BitmapRowsMarkDotsAsZeroBitsAndPadPastTheEdge) {
    QImage image(10, 2, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    image.setPixel(0, 0, qRgb(220, 220, 220));  // prints
    image.setPixel(1, 0, qRgb(221, 221, 221));  // does not
    image.setPixel(9, 1, qRgb(0, 0, 0));
    const QByteArray out = TsplCommand::bitmap(image, 0, 0);
    const QByteArray header = "BITMAP 0,0,2,2,0,";
    ASSERT_TRUE(out.startsWith(header));
    EXPECT_EQ(out.mid(header.size()), bytes({0x7F, 0xFF, 0xFF, 0xBF, 0x0A}));
}

}  // namespace
