#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;
class QSvgRenderer;

// Code points of the Material Icons font's glyphs that the kit and its callers name.
namespace MaterialIcons {
inline constexpr char32_t add = 0xe145;
inline constexpr char32_t arrow_back = 0xe5c4;
inline constexpr char32_t backspace = 0xe14a;
inline constexpr char32_t check = 0xe5ca;
inline constexpr char32_t close = 0xe5cd;
inline constexpr char32_t delete_ = 0xe872;
inline constexpr char32_t edit = 0xe3c9;
inline constexpr char32_t error_outline = 0xe001;
inline constexpr char32_t home = 0xe88a;
inline constexpr char32_t info = 0xe88e;
inline constexpr char32_t location_on = 0xe0c8;
inline constexpr char32_t person = 0xe7fd;
inline constexpr char32_t print = 0xe8ad;
inline constexpr char32_t search = 0xe8b6;
inline constexpr char32_t settings = 0xe8b8;
inline constexpr char32_t star = 0xe838;
}  // namespace MaterialIcons

// The application's SVG assets ("assets/svg/<name>.svg"), embedded as Qt resources.
class KitSvg {
public:
    // ":/resources/assets/svg/info.svg" for "assets/svg/info.svg".
    static QString resourcePath(const QString& asset);
    static bool exists(const QString& asset);
    // Cached renderer; nullptr when the asset is missing or unreadable.
    static QSvgRenderer* renderer(const QString& asset);
    // The drawing at `size` logical pixels (fit contain), tinted through its shape when `tint`.
    static QImage render(const QString& asset, const QSizeF& size,
                         const std::optional<QColor>& tint = std::nullopt, qreal dpr = 1.0);
};

// What an icon shows: a Material glyph (which wins) or an SVG asset, sized and tinted.
struct CIconSpec {
    std::optional<char32_t> iconData;
    std::optional<QString> icon;  // SVG asset path
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QColor> color;
    std::optional<double> grade;

    static CIconSpec glyph(char32_t codePoint, std::optional<double> size = std::nullopt,
                           std::optional<QColor> color = std::nullopt);
    static CIconSpec svg(const QString& asset, std::optional<double> width = std::nullopt,
                         std::optional<double> height = std::nullopt,
                         std::optional<QColor> color = std::nullopt);

    struct CopyWith {
        std::optional<QColor> color;
        std::optional<double> height;
        std::optional<double> width;
    };
    CIconSpec copyWith(const CopyWith& changes) const;

    // "material_icon_<code point>", "svg_icon_<file name without extension>", or empty.
    QString name() const;
    // The box it takes (a glyph: `width`, else `ambient`, square).
    QSizeF size(double ambient = 24) const;
    bool isEmpty() const { return !iconData && !icon; }
    void paint(QPainter* painter, const QRectF& box, double ambient = 24) const;

    bool operator==(const CIconSpec&) const = default;
};

// An icon control. Inside a loading skeleton it is a grey circle of its width.
class CIcon : public QWidget {
    Q_OBJECT

public:
    explicit CIcon(const CIconSpec& desc, QWidget* parent = nullptr);

    const CIconSpec& desc() const { return spec_; }
    void setSpec(const CIconSpec& desc);
    QString name() const { return spec_.name(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CIconSpec spec_;
};
