#include "common/controls/images/c_avatar.h"

#include "common/controls/feedback/c_loading.h"
#include "common/controls/images/c_icon.h"
#include "common/controls/images/c_image.h"
#include "common/controls/theme/app_colors.h"
#include "common/session/session_preferences.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {
// The default picture, clipped to a circle.
class CAvatarDefault : public QWidget {
public:
    explicit CAvatarDefault(QString asset) : asset_(std::move(asset)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.setClipPath(circle);
        if (QSvgRenderer* r = KitSvg::renderer(asset_)) {
            r->render(&p, boxFitRect(BoxFit::cover, r->viewBoxF().size(), QRectF(rect())));
        }
    }

private:
    QString asset_;
};
}  // namespace

std::optional<QString> CAvatar::resolveUrl(const std::optional<QString>& url,
                                           const std::optional<QString>& imageDomain) {
    if (!url || url->trimmed().isEmpty()) return std::nullopt;
    if (url->startsWith(QLatin1String("http"))) return *url;
    if (!imageDomain || imageDomain->trimmed().isEmpty()) return std::nullopt;
    return *imageDomain + QLatin1Char('/') + *url;
}

CAvatar::CAvatar(Fields fields, QWidget* parent) : QWidget(parent), f_(std::move(fields)) {
    setFixedSize(int(f_.size), int(f_.size));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    std::optional<QString> domain;
    if (f_.url && !f_.url->startsWith(QLatin1String("http"))) {
        if (auto prefs = SessionPreferences::current()) {
            domain = prefs->getString(QStringLiteral("imageDomain"));
        }
    }
    address_ = resolveUrl(f_.url, domain);
    const QString asset = defaultAsset();
    if (!address_) {
        layout->addWidget(new CAvatarDefault(asset));
        return;
    }
    CImage::NetworkArgs args;
    args.width = f_.size;
    args.height = f_.size;
    args.fit = BoxFit::cover;
    args.isCircle = true;
    args.loadingView = [asset] { return new CAvatarDefault(asset); };
    args.errorView = [asset] { return new CAvatarDefault(asset); };
    image_ = CImage::network(*address_, std::move(args));
    layout->addWidget(image_);
}

QString CAvatar::defaultAsset() const {
    return f_.defaultImage.value_or(QStringLiteral("assets/svg/person_circle.svg"));
}

QSize CAvatar::sizeHint() const {
    return QSize(int(f_.size), int(f_.size));
}

void CAvatar::paintEvent(QPaintEvent*) {
    if (!isSkeletonLoading(this)) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(KitColors::skeletonBone));
    p.drawEllipse(QRectF(rect()));
}
