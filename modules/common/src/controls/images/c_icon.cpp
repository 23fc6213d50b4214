#include "common/controls/images/c_icon.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

// ---- KitSvg ----------------------------------------------------------------------------------

QString KitSvg::resourcePath(const QString& asset) {
    QString a = asset;
    if (a.startsWith(QLatin1String(":/"))) return a;
    if (a.startsWith(QLatin1Char('/'))) a.remove(0, 1);
    return QStringLiteral(":/resources/") + a;
}

bool KitSvg::exists(const QString& asset) {
    return QFile::exists(resourcePath(asset));
}

QSvgRenderer* KitSvg::renderer(const QString& asset) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    const auto it = cache.constFind(asset);
    if (it != cache.constEnd()) return it.value().get();
    auto r = std::make_shared<QSvgRenderer>(resourcePath(asset));
    if (!r->isValid()) r.reset();
    if (r) r->setAspectRatioMode(Qt::KeepAspectRatio);
    cache.insert(asset, r);
    return r.get();
}

QImage KitSvg::render(const QString& asset, const QSizeF& size, const std::optional<QColor>& tint,
                      qreal dpr) {
    const QSize px(std::max(1, int(std::ceil(size.width() * dpr))),
                   std::max(1, int(std::ceil(size.height() * dpr))));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer* r = renderer(asset);
    if (!r) return img;
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        r->render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
        if (tint) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(img.rect(), *tint);
        }
    }
    img.setDevicePixelRatio(dpr);
    return img;
}

// ---- CIconSpec -------------------------------------------------------------------------------

CIconSpec CIconSpec::glyph(char32_t codePoint, std::optional<double> size,
                           std::optional<QColor> color) {
    CIconSpec s;
    s.iconData = codePoint;
    s.width = size;
    s.height = size;
    s.color = color;
    return s;
}

CIconSpec CIconSpec::svg(const QString& asset, std::optional<double> width,
                         std::optional<double> height, std::optional<QColor> color) {
    CIconSpec s;
    s.icon = asset;
    s.width = width;
    s.height = height;
    s.color = color;
    return s;
}

CIconSpec CIconSpec::copyWith(const CopyWith& changes) const {
    CIconSpec s = *this;
    if (changes.color) s.color = changes.color;
    if (changes.height) s.height = changes.height;
    if (changes.width) s.width = changes.width;
    return s;
}

QString CIconSpec::name() const {
    if (iconData) return QStringLiteral("material_icon_") + QString::number(quint32(*iconData));
    if (icon) {
        const QString base = QFileInfo(*icon).completeBaseName();
        if (base.isEmpty()) return {};
        return QStringLiteral("svg_icon_") + base;
    }
    return {};
}

QSizeF CIconSpec::size(double ambient) const {
    if (iconData) {
        const double s = width.value_or(ambient);
        return {s, s};
    }
    if (!icon) return {0, 0};
    if (width && height) return {*width, *height};
    if (width) return {*width, *width};
    if (height) return {*height, *height};
    if (QSvgRenderer* r = KitSvg::renderer(*icon)) return r->defaultSize();
    return {ambient, ambient};
}

void CIconSpec::paint(QPainter* painter, const QRectF& box, double ambient) const {
    if (iconData) {
        const double s = width.value_or(ambient);
        const QColor c = color.value_or(AppColors::current().text);
        painter->save();
        if (KitFonts::hasIconFont()) {
            QFont f(KitFonts::iconFamily());
            f.setPixelSize(std::max(1, int(std::lround(s))));
            f.setHintingPreference(QFont::PreferNoHinting);
            painter->setFont(f);
            painter->setPen(c);
            const char32_t cp = *iconData;
            painter->drawText(box, Qt::AlignCenter, QString::fromUcs4(&cp, 1));
        } else {
            // Without the icon font: an outlined square keeps the layout readable.
            QRectF r(0, 0, s * 0.7, s * 0.7);
            r.moveCenter(box.center());
            painter->setPen(QPen(c, 1.5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r);
        }
        painter->restore();
        return;
    }
    if (!icon) return;
    const QSizeF s = size(ambient);
    QRectF target(QPointF(0, 0), s);
    target.moveCenter(box.center());
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawImage(target, KitSvg::render(*icon, s, color, dpr));
}

// ---- CIcon -----------------------------------------------------------------------------------

CIcon::CIcon(const CIconSpec& desc, QWidget* parent) : QWidget(parent), spec_(desc) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CIcon::setSpec(const CIconSpec& desc) {
    spec_ = desc;
    updateGeometry();
    update();
}

QSize CIcon::sizeHint() const {
    const QSizeF s = spec_.size();
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void CIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isSkeletonLoading(this)) {
        const double d = spec_.width.value_or(spec_.height.value_or(spec_.size().width()));
        QRectF r(0, 0, d, d);
        r.moveCenter(QRectF(rect()).center());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(KitColors::skeletonBone));
        p.drawEllipse(r);
        return;
    }
    spec_.paint(&p, rect());
}
