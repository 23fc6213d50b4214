#include "common/controls/images/c_image.h"

#include "common/controls/images/c_icon.h"
#include "common/services/log_utils.h"
#include "decoration/rounded_box.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr QRgb kImageBoxFill = 0xFFF5F5F5;
constexpr QRgb kImageGlyph = 0xFFBDBDBD;
constexpr QRgb kImageBorder = 0xFFB0B0B0;
constexpr char32_t kImageGlyphImage = 0xe3f4;  // the image glyph

NetworkImageResolver*& cImageResolverSlot() {
    static NetworkImageResolver* resolver = nullptr;
    return resolver;
}

// The grey box of the empty, loading and error views with its centred glyph.
class CImagePlaceholderBox : public QWidget {
public:
    CImagePlaceholderBox(char32_t glyph, double inset, double radius)
        : glyph_(glyph), inset_(inset), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillRoundedBox(&p, QRectF(rect()), radius_, QColor::fromRgba(kImageBoxFill));
        const QRectF area = QRectF(rect()).adjusted(inset_, inset_, -inset_, -inset_);
        if (area.width() <= 0 || area.height() <= 0) return;
        const QSizeF box = CImage::placeholderGlyphBox(area.size());
        const double s = std::min({60.0, box.width(), box.height()});  // never scaled up
        CIconSpec::glyph(glyph_, s, QColor::fromRgba(kImageGlyph))
            .paint(&p, QRectF(area.center().x() - s / 2, area.center().y() - s / 2, s, s));
    }

private:
    char32_t glyph_;
    double inset_;
    double radius_;
};

// A small activity indicator of radius 10 (a still frame of its twelve ticks).
class CImageSpinner : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(QRectF(rect()).center());
        for (int i = 0; i < 12; ++i) {
            p.setPen(QPen(QColor(0x99, 0x99, 0x99, 60 + i * 16), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0, -5), QPointF(0, -9.5));
            p.rotate(30);
        }
    }
};

void cImageFill(QWidget* parent, QWidget* child) {
    auto* layout = qobject_cast<QVBoxLayout*>(parent->layout());
    if (!layout) {
        layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(child);
}

QPainterPath cImageClip(const QRectF& box, double radius) {
    QPainterPath path;
    const double r = std::min(radius, std::min(box.width(), box.height()) / 2);
    path.addRoundedRect(box, r, r);
    return path;
}
}  // namespace

QRectF boxFitRect(BoxFit fit, const QSizeF& source, const QRectF& box) {
    if (source.isEmpty() || box.isEmpty()) return box;
    QSizeF size = source;
    switch (fit) {
        case BoxFit::fill:
            size = box.size();
            break;
        case BoxFit::contain:
            size = source.scaled(box.size(), Qt::KeepAspectRatio);
            break;
        case BoxFit::cover:
            size = source.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            break;
        case BoxFit::fitWidth:
            size = QSizeF(box.width(), source.height() * box.width() / source.width());
            break;
        case BoxFit::fitHeight:
            size = QSizeF(source.width() * box.height() / source.height(), box.height());
            break;
        case BoxFit::none:
            break;
        case BoxFit::scaleDown:
            if (source.width() > box.width() || source.height() > box.height()) {
                size = source.scaled(box.size(), Qt::KeepAspectRatio);
            }
            break;
    }
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                  size.width(), size.height());
}

// ---- ResolvedNetworkImage --------------------------------------------------------------------

namespace resolved_image_detail {

QCoro::Task<void> resolvedImageLoadBitmap(QPointer<ResolvedNetworkImage> view, quint64 gen,
                                          NetworkImageResolver* resolver, QString address,
                                          bool useCache, bool limit) {
    try {
        if (useCache) {
            const QString file = co_await resolver->cachedFile(address, limit);
            if (view) view->showBitmapFile(file, gen);
        } else {
            const QByteArray bytes = co_await resolver->loadBytes(address);
            if (view) view->showBitmapBytes(bytes, gen);
        }
    } catch (...) {
        if (view) view->fail(gen);
    }
}

QCoro::Task<void> resolvedImageLoadSvg(QPointer<ResolvedNetworkImage> view, quint64 gen,
                                       NetworkImageResolver* resolver, QString address) {
    try {
        const QByteArray bytes = co_await resolver->loadBytes(address);
        if (view) view->showSvgBytes(bytes, gen);
    } catch (...) {
        if (view) view->fail(gen);
    }
}

QCoro::Task<void> resolvedImageRun(QPointer<ResolvedNetworkImage> view, quint64 gen) {
    if (!view) co_return;
    NetworkImageResolver* resolver = &view->resolver();
    const auto f = view->fields();
    const auto guessed =
        NetworkImageResolver::mimeTypeByName(NetworkImageResolver::pathOf(f.address));
    if (NetworkImageResolver::isBitmapType(guessed) &&
        NetworkImageResolver::isWebAddress(f.address)) {
        co_await resolvedImageLoadBitmap(view, gen, resolver, f.address, f.useCache, f.limitSize);
        co_return;
    }
    const QString key = NetworkImageResolver::cacheKey(f.useCache, f.address);
    std::optional<ResolvedImage> image = resolver->cachedResolution(key);
    if (!image) image = co_await resolver->resolve(f.address, f.useCache);
    if (!view || view->generation() != gen) co_return;
    switch (image->type) {
        case ResolvedImageType::invalid:
            view->fail(gen);
            break;
        case ResolvedImageType::bitmap:
            if (image->bytes) {
                view->showBitmapBytes(*image->bytes, gen);
            } else {
                co_await resolvedImageLoadBitmap(view, gen, resolver, f.address, f.useCache,
                                                 f.limitSize);
            }
            break;
        case ResolvedImageType::svg:
            if (image->bytes) {
                view->showSvgBytes(*image->bytes, gen);
            } else if (f.useCache && image->file) {
                if (!view->showSvgFile(*image->file, gen) && !QFileInfo::exists(*image->file)) {
                    // The cached file went: resolve again after the frame.
                    resolver->forget(key);
                    QTimer::singleShot(0, view, [view, gen, file = *image->file] {
                        if (view && view->generation() == gen && !QFileInfo::exists(file)) {
                            view->configure();
                        }
                    });
                }
            } else {
                co_await resolvedImageLoadSvg(view, gen, resolver, f.address);
            }
            break;
    }
}

}  // namespace resolved_image_detail

ResolvedNetworkImage::ResolvedNetworkImage(Fields fields, NetworkImageResolver* resolver,
                                           QWidget* parent)
    : QWidget(parent),
      f_(std::move(fields)),
      resolver_(resolver ? resolver
                         : (cImageResolverSlot() ? cImageResolverSlot()
                                                 : &NetworkImageResolver::instance())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    configure();
}

ResolvedNetworkImage::~ResolvedNetworkImage() = default;

void ResolvedNetworkImage::setAddress(const QString& address, bool useCache) {
    if (address == f_.address && useCache == f_.useCache) return;
    f_.address = address;
    f_.useCache = useCache;
    configure();
}

void ResolvedNetworkImage::setClipRadius(double radius) {
    clipRadius_ = radius;
    update();
}

void ResolvedNetworkImage::configure() {
    ++generation_;
    bitmap_ = QImage();
    svg_.reset();
    setStage(Stage::resolving);
    setView(f_.placeholder);
    runGuarded(
        resolved_image_detail::resolvedImageRun(QPointer<ResolvedNetworkImage>(this), generation_),
        "ResolvedNetworkImage");
}

void ResolvedNetworkImage::setStage(Stage stage) {
    if (stage_ == stage) return;
    stage_ = stage;
    emit stageChanged(stage);
}

void ResolvedNetworkImage::setView(const ViewBuilder& builder) {
    if (view_) {
        view_->hide();
        view_->deleteLater();
    }
    view_ = builder ? builder() : nullptr;
    if (view_) cImageFill(this, view_);
    update();
}

void ResolvedNetworkImage::showBitmapBytes(const QByteArray& bytes, quint64 generation) {
    if (generation != generation_) return;
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) return fail(generation);
    bitmap_ = std::move(image);
    setView({});
    setStage(Stage::shown);
}

void ResolvedNetworkImage::showBitmapFile(const QString& file, quint64 generation) {
    if (generation != generation_) return;
    QImage image(file);
    if (image.isNull()) return fail(generation);
    bitmap_ = std::move(image);
    setView({});
    setStage(Stage::shown);
}

void ResolvedNetworkImage::showSvgBytes(const QByteArray& bytes, quint64 generation) {
    if (generation != generation_) return;
    auto renderer = std::make_unique<QSvgRenderer>(bytes);
    if (!renderer->isValid()) return fail(generation);
    svg_ = std::move(renderer);
    setView({});
    setStage(Stage::shown);
}

bool ResolvedNetworkImage::showSvgFile(const QString& file, quint64 generation) {
    if (generation != generation_) return false;
    auto renderer = std::make_unique<QSvgRenderer>(file);
    if (!renderer->isValid()) {
        fail(generation);
        return false;
    }
    svg_ = std::move(renderer);
    setView({});
    setStage(Stage::shown);
    return true;
}

void ResolvedNetworkImage::fail(quint64 generation) {
    if (generation != generation_) return;
    bitmap_ = QImage();
    svg_.reset();
    setView(f_.error);
    setStage(Stage::failed);
}

QSize ResolvedNetworkImage::sizeHint() const {
    return QSize(int(f_.width.value_or(f_.height.value_or(48))),
                 int(f_.height.value_or(f_.width.value_or(48))));
}

void ResolvedNetworkImage::resizeEvent(QResizeEvent*) {
    update();
}

void ResolvedNetworkImage::paintEvent(QPaintEvent*) {
    if (bitmap_.isNull() && !svg_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect());
    p.setClipPath(cImageClip(box, clipRadius_));
    if (!bitmap_.isNull()) {
        p.drawImage(boxFitRect(f_.fit, bitmap_.size(), box), bitmap_);
    } else {
        const QSizeF source =
            svg_->viewBoxF().isEmpty() ? QSizeF(svg_->defaultSize()) : svg_->viewBoxF().size();
        svg_->render(&p, boxFitRect(f_.fit, source, box));
    }
}

// ---- CImage ----------------------------------------------------------------------------------

void CImage::setResolver(NetworkImageResolver* resolver) {
    cImageResolverSlot() = resolver;
}

CImage::CImage(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    const bool unboundedWidth = f_.width && std::isinf(*f_.width);
    setSizePolicy(f_.width && !unboundedWidth ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  f_.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    switch (source()) {
        case Source::network: {
            ResolvedNetworkImage::Fields nf;
            nf.address = *f_.imageUrl;
            nf.width = f_.width;
            nf.height = f_.height;
            nf.fit = f_.fit;
            nf.useCache = f_.useCache;
            nf.limitSize = f_.useCache && f_.limitCacheSize;
            nf.placeholder = [this] { return buildLoading(); };
            nf.error = [this] { return buildError(); };
            network_ = new ResolvedNetworkImage(std::move(nf), nullptr, this);
            network_->setClipRadius(innerRadius());
            break;
        }
        case Source::file:
            localImage_ = QImage(*f_.imageFile);
            if (localImage_.isNull()) local_ = buildError();
            break;
        case Source::asset: {
            QString path = *f_.asset;
            if (!path.startsWith(QLatin1Char(':'))) path = QStringLiteral(":/resources/") + path;
            localImage_ = QImage(path);
            if (localImage_.isNull()) local_ = buildError();
            break;
        }
        case Source::svg:
            break;
        case Source::empty:
            local_ = buildEmpty();
            break;
    }
    if (local_) local_->setParent(this);
    place();
}

CImage* CImage::network(const QString& imageUrl, NetworkArgs a) {
    Fields f;
    f.imageUrl = imageUrl;
    f.width = a.width;
    f.height = a.height;
    f.fit = a.fit;
    f.isRounded = a.isRounded;
    f.isCircle = a.isCircle;
    f.hasBorder = a.hasBorder;
    f.useCache = true;
    f.limitCacheSize = a.limitCacheSize;
    f.emptyView = a.emptyView;
    f.showLoadingPlaceholder = a.showLoadingPlaceholder;
    f.loadingView = a.loadingView;
    f.errorView = a.errorView;
    return new CImage(std::move(f));
}

CImage* CImage::asset(const QString& asset, std::optional<double> width,
                      std::optional<double> height, BoxFit fit) {
    return new CImage({.asset = asset, .width = width, .height = height, .fit = fit});
}

CImage* CImage::file(const QString& imageFile, std::optional<double> width,
                     std::optional<double> height, BoxFit fit) {
    return new CImage({.imageFile = imageFile, .width = width, .height = height, .fit = fit});
}

CImage::Source CImage::source() const {
    if (f_.imageUrl) return Source::network;
    if (f_.imageFile) return Source::file;
    if (f_.asset) return Source::asset;
    if (f_.svg) return Source::svg;
    return Source::empty;
}

double CImage::innerRadius() const {
    if (f_.isCircle) return 10000;
    return f_.isRounded ? 6 : 0;
}

double CImage::frameRadius() const {
    return innerRadius() + (f_.hasBorder ? 1 : 0);
}

QSizeF CImage::placeholderGlyphBox(const QSizeF& available) {
    const double w = available.width();
    const double h = available.height();
    if (w <= 0) return QSizeF(16, 16);
    const double boxW = std::max(std::min(16.0, w), 0.35 * w);
    return QSizeF(boxW, h / w * boxW);
}

QWidget* CImage::buildEmpty() const {
    if (f_.emptyView) return f_.emptyView();
    return new CImagePlaceholderBox(kImageGlyphImage, 10, innerRadius());
}

QWidget* CImage::buildLoading() const {
    if (f_.loadingView) return f_.loadingView();
    if (f_.showLoadingPlaceholder)
        return new CImagePlaceholderBox(kImageGlyphImage, 10, innerRadius());
    auto* holder = new QWidget;
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new CImageSpinner;
    spinner->setFixedSize(20, 20);
    l->addWidget(spinner, 0, Qt::AlignCenter);
    return holder;
}

QWidget* CImage::buildError() const {
    if (f_.errorView) return f_.errorView();
    return new CImagePlaceholderBox(MaterialIcons::error_outline, 0, innerRadius());
}

QWidget* CImage::placeholderView() const {
    if (local_) return local_;
    if (network_) {
        for (QWidget* w : network_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isHidden()) return w;
        }
    }
    return nullptr;
}

QSize CImage::sizeHint() const {
    const bool unbounded = f_.width && std::isinf(*f_.width);
    const double w = f_.width && !unbounded ? *f_.width : f_.height.value_or(48);
    const double h = f_.height.value_or(f_.width && !unbounded ? *f_.width : 48);
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void CImage::place() {
    const double inset = f_.hasBorder ? 1 : 0;
    const QRect inner = QRectF(rect()).adjusted(inset, inset, -inset, -inset).toRect();
    if (network_) network_->setGeometry(inner);
    if (local_) local_->setGeometry(inner);
    // Views are clipped to the frame's radius.
    if (innerRadius() > 0 && width() > 0 && height() > 0) {
        setMask(QRegion(cImageClip(QRectF(rect()), frameRadius()).toFillPolygon().toPolygon()));
    } else {
        clearMask();
    }
}

void CImage::resizeEvent(QResizeEvent*) {
    place();
}

void CImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double inset = f_.hasBorder ? 1 : 0;
    const QRectF inner = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (!local_ && (source() == Source::file || source() == Source::asset) &&
        !localImage_.isNull()) {
        p.save();
        p.setClipPath(cImageClip(inner, innerRadius()));
        p.drawImage(boxFitRect(f_.fit, localImage_.size(), inner), localImage_);
        p.restore();
    }
    if (source() == Source::svg) {
        p.save();
        p.setClipPath(cImageClip(inner, innerRadius()));
        if (QSvgRenderer* r = KitSvg::renderer(QStringLiteral("assets/svg/no_customer.svg"))) {
            r->render(&p, boxFitRect(f_.fit, r->viewBoxF().size(), inner));
        }
        p.restore();
    }
    if (f_.hasBorder) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgba(kImageBorder), 1));
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double r = std::min(frameRadius(), std::min(frame.width(), frame.height()) / 2);
        p.drawRoundedRect(frame, r, r);
    }
}
