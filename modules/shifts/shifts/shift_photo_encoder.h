#pragma once

#include <QByteArray>
#include <QString>

// Photos of a shift close leave the device as freshly encoded JPEGs: the camera's metadata
// (EXIF, with the place the photo was taken, the device and its owner) is not carried over.
// The orientation the camera recorded is applied to the pixels first, so the photo still shows
// upright. Empty bytes when the file is no readable image.
class ShiftPhotoEncoder {
public:
    static QByteArray reencode(const QString& path);
    // The re-encoded photo written to a new file in `directory`; empty when it failed.
    static QString reencodeToFile(const QString& path, const QString& directory);
};
