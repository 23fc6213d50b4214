#pragma once

#include <QtCore/QString>

// References to the asset files of the "resources" package, relative to its asset root. The
// application creates them as constants where it uses them; drawing is the controls' work.
class AssetGenImage {
public:
    // A raster image: "assets/images/<name>.png".
    static AssetGenImage named(const QString& name) {
        return AssetGenImage(QStringLiteral("assets/images/") + name + QStringLiteral(".png"));
    }
    // The assistant's one raster icon: "assets/assistant/<name>.png".
    static AssetGenImage assistant(const QString& name) {
        return AssetGenImage(QStringLiteral("assets/assistant/") + name + QStringLiteral(".png"));
    }
    explicit AssetGenImage(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    static QString package() { return QStringLiteral("resources"); }
    bool operator==(const AssetGenImage&) const = default;

private:
    QString path_;
};

class SvgGenImage {
public:
    // A vector picture: "assets/svg/<name>.svg".
    static SvgGenImage named(const QString& name) {
        return SvgGenImage(QStringLiteral("assets/svg/") + name + QStringLiteral(".svg"));
    }
    // An assistant icon: "assets/assistant/<name>.svg".
    static SvgGenImage assistant(const QString& name) {
        return SvgGenImage(QStringLiteral("assets/assistant/") + name + QStringLiteral(".svg"));
    }
    explicit SvgGenImage(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    static QString package() { return QStringLiteral("resources"); }
    bool operator==(const SvgGenImage&) const = default;

private:
    QString path_;
};

class LottieGenImage {
public:
    // An animation: "assets/lottie/<name>.json".
    static LottieGenImage named(const QString& name) {
        return LottieGenImage(QStringLiteral("assets/lottie/") + name + QStringLiteral(".json"));
    }
    explicit LottieGenImage(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    static QString package() { return QStringLiteral("resources"); }
    bool operator==(const LottieGenImage&) const = default;

private:
    QString path_;
};
