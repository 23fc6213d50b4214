#include "shifts/shift_photo_encoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small JPEG with an APP1 "Exif" segment right after its start marker, holding a GPS tag
// name and a place the way a phone's photo does.
QByteArray photoWithLocation() {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    const QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray("MM\0*\0\0\0\x08", 8) +
                               QByteArray("GPSLatitude 10.7769 GPSLongitude 106.7009");
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((length >> 8) & 0xFF));
    segment.append(char(length & 0xFF));
    segment.append(payload);
    jpeg.insert(2, segment);
    return jpeg;
}

TEST(ShiftPhotoEncoder, APhotoLeavesWithoutItsLocationButStillAsTheSamePicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString original = dir.filePath("count.jpg");
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(photoWithLocation());
    file.close();
    ASSERT_TRUE(photoWithLocation().contains("GPSLatitude"));

    const QString cleaned = ShiftPhotoEncoder::reencodeToFile(original, dir.filePath("out"));
    ASSERT_FALSE(cleaned.isEmpty());
    QFile out(cleaned);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_FALSE(bytes.contains("Exif"));
    EXPECT_FALSE(bytes.contains("GPSLatitude"));
    const QImage back = QImage::fromData(bytes);
    EXPECT_EQ(back.size(), QSize(32, 24));

    EXPECT_TRUE(ShiftPhotoEncoder::reencode(dir.filePath("missing.jpg")).isEmpty());
}

}  // namespace
