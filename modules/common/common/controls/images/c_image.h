#pragma once

#include "common/images/network_image_resolver.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QSvgRenderer;

// How a picture fills its box.
enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

// The part of the box a picture of `source` size takes with `fit` (it may lie outside the box:
// the box clips it).
QRectF boxFitRect(BoxFit fit, const QSizeF& source, const QRectF& box);

// Makes a view on demand (the same view may be asked for more than once).
using ViewBuilder = std::function<QWidget*()>;

// The network picture: decides whether the address holds a bitmap or an SVG drawing
// (NetworkImageResolver), loads it with or without the image file cache, and shows the
// placeholder while resolving or loading and the error view when it cannot be shown. A new
// address or cache flag starts over; other changes only redraw.
class ResolvedNetworkImage : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QString address;
        std::optional<double> width;
        std::optional<double> height;
        BoxFit fit = BoxFit::cover;
        bool useCache = false;
        bool limitSize = false;
        ViewBuilder placeholder;
        ViewBuilder error;
    };
    enum class Stage { resolving, loading, shown, failed };

    explicit ResolvedNetworkImage(Fields fields, NetworkImageResolver* resolver = nullptr,
                                  QWidget* parent = nullptr);
    ~ResolvedNetworkImage() override;

    const Fields& fields() const { return f_; }
    Stage stage() const { return stage_; }
    bool showsSvg() const { return bool(svg_); }
    const QImage& bitmap() const { return bitmap_; }
    void setAddress(const QString& address, bool useCache);
    void setClipRadius(double radius);

    QSize sizeHint() const override;

signals:
    void stageChanged(ResolvedNetworkImage::Stage stage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // The steps of the work (named for the coroutines that run them).
    void configure();
    void showResolved(const ResolvedImage& image, quint64 generation);
    void showBitmapBytes(const QByteArray& bytes, quint64 generation);
    void showBitmapFile(const QString& file, quint64 generation);
    void showSvgBytes(const QByteArray& bytes, quint64 generation);
    bool showSvgFile(const QString& file, quint64 generation);
    void fail(quint64 generation);
    quint64 generation() const { return generation_; }
    NetworkImageResolver& resolver() const { return *resolver_; }

private:
    void setStage(Stage stage);
    void setView(const ViewBuilder& builder);

    Fields f_;
    NetworkImageResolver* resolver_;
    Stage stage_ = Stage::resolving;
    quint64 generation_ = 0;
    QImage bitmap_;
    std::unique_ptr<QSvgRenderer> svg_;
    QPointer<QWidget> view_;
    double clipRadius_ = 0;
};

// The settings of CImage, in the order of its table.
struct CImageFields {
    std::optional<QString> imageUrl;   // network address (also an empty one)
    std::optional<QString> imageFile;  // a file on this machine
    std::optional<QString> asset;      // a raster picture among the resources
    std::optional<QString> svg;        // only tested for presence: the stock drawing shows
    std::optional<double> width;
    std::optional<double> height;
    BoxFit fit = BoxFit::cover;
    bool isRounded = false;  // radius 6
    bool isCircle = false;   // wins over isRounded
    bool hasBorder = false;  // 1 px 0xFFB0B0B0 just outside the clipped picture
    bool useCache = false;
    bool limitCacheSize = false;
    ViewBuilder emptyView;
    bool showLoadingPlaceholder = false;
    ViewBuilder loadingView;
    ViewBuilder errorView;
};

struct CImageNetworkArgs {
    std::optional<double> width;
    std::optional<double> height;
    BoxFit fit = BoxFit::cover;
    bool isRounded = false;
    bool isCircle = false;
    bool hasBorder = false;
    bool limitCacheSize = true;
    ViewBuilder emptyView;
    bool showLoadingPlaceholder = false;
    ViewBuilder loadingView;
    ViewBuilder errorView;
};

// The one picture control: a network address, a local file, a raster resource or the stock
// drawing, framed (rounded, circular, bordered), always showing something: the picture, a
// loading view, an error view, or the empty view when there is no source.
class CImage : public QWidget {
    Q_OBJECT

public:
    using Fields = CImageFields;
    explicit CImage(Fields fields, QWidget* parent = nullptr);
    using NetworkArgs = CImageNetworkArgs;
    // Through the image file cache, sized down to 300 × 300 unless turned off.
    static CImage* network(const QString& imageUrl, NetworkArgs args = {});
    static CImage* asset(const QString& asset, std::optional<double> width = std::nullopt,
                         std::optional<double> height = std::nullopt, BoxFit fit = BoxFit::cover);
    static CImage* file(const QString& imageFile, std::optional<double> width = std::nullopt,
                        std::optional<double> height = std::nullopt, BoxFit fit = BoxFit::cover);

    enum class Source { network, file, asset, svg, empty };
    Source source() const;
    const Fields& fields() const { return f_; }
    // The clip radius and the frame's radius (the clip's plus 1 with a border).
    double innerRadius() const;
    double frameRadius() const;
    ResolvedNetworkImage* networkView() const { return network_; }
    // The view shown now instead of a picture (empty, loading or error), else nullptr.
    QWidget* placeholderView() const;
    // The built-in placeholder box's glyph box for an available size.
    static QSizeF placeholderGlyphBox(const QSizeF& available);
    // Used by tests and the gallery: pictures resolve through this resolver.
    static void setResolver(NetworkImageResolver* resolver);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildEmpty() const;
    QWidget* buildLoading() const;
    QWidget* buildError() const;
    void place();

    Fields f_;
    ResolvedNetworkImage* network_ = nullptr;
    QWidget* local_ = nullptr;
    QImage localImage_;
};
