#include "shifts/shift_photo_encoder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QUuid>

QByteArray ShiftPhotoEncoder::reencode(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A plain QImage carries no metadata, and no text keys are set here, so the writer
    // emits pixels only.
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(85);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return {};
    return bytes;
}

QString ShiftPhotoEncoder::reencodeToFile(const QString& path, const QString& directory) {
    const QByteArray bytes = reencode(path);
    if (bytes.isEmpty()) return {};
    QDir().mkpath(directory);
    const QString target = QDir(directory).filePath(
        QFileInfo(path).completeBaseName() + QLatin1Char('-') +
        QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + QStringLiteral(".jpg"));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return {};
    }
    return target;
}
