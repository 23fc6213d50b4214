#include "home/home_banner_carousel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls/images/c_icon.h"
#include "common/controls/images/c_image.h"
#include "common/controls/lists/c_carousel.h"
#include "common/controls/text/c_html_text.h"
#include "common/controls/theme/app_dimen.h"
#include "common/utils/parse_utils.h"
#include "home/banner_links.h"
#include "home/home_bloc.h"

namespace {

// A content banner: its gradient, its icon, its HTML text (through the kit's HTML view, which
// follows no link and loads nothing from outside) and a forward arrow.
class HomeBannerContentCard : public QWidget {
public:
    HomeBannerContentCard(const BannerDto& banner, double height, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        setFixedHeight(int(height));
        setCursor(Qt::PointingHandCursor);
        if (banner.colorBackground) {
            gradient_ = ParseUtils::getLinearGradient(Json(banner.colorBackground->toStdString()));
        }
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        if (banner.iconBanner && !banner.iconBanner->isEmpty()) {
            CImageFields icon;
            icon.imageUrl = *banner.iconBanner;
            icon.width = 40;
            icon.height = 40;
            row->addWidget(new CImage(icon));
        }
        auto* html = new CHtmlText(banner.description2.value_or(QString()));
        html->setAttribute(Qt::WA_TransparentForMouseEvents);
        html->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        row->addWidget(html, 1);
        row->addWidget(new CIcon(CIconSpec::glyph(0xe5e1, 16, Qt::white)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fallback(0, 0, width(), 0);
        fallback.setColorAt(0, QColor(0xFF, 0x8A, 0x3D));
        fallback.setColorAt(1, QColor(0xFC, 0x73, 0x2B));
        QBrush brush(fallback);
        if (gradient_ && gradient_->colors.size() > 1) {
            // Alignments run from -1 to 1 across the card.
            const auto at = [this](const LinearGradientSpec::Alignment& a) {
                return QPointF((a.x + 1) / 2 * width(), (a.y + 1) / 2 * height());
            };
            QLinearGradient g(at(gradient_->begin), at(gradient_->end));
            const auto& colors = gradient_->colors;
            for (int i = 0; i < colors.size(); ++i) {
                g.setColorAt(double(i) / (colors.size() - 1), QColor::fromRgba(colors[i].argb));
            }
            brush = QBrush(g);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawRoundedRect(rect(), 8, 8);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
    std::optional<LinearGradientSpec> gradient_;
};

}  // namespace

HomeBannerCarousel::HomeBannerCarousel(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const auto home = HomeBloc::current()) {
        home->listen(this, [this](const HomeState&) { rebuild(); });
    }
    rebuild();
}

BannerType HomeBannerCarousel::effectiveType(BannerPlacement placement,
                                             std::optional<BannerType> type) {
    if (type) return *type;
    return placement == BannerPlacement::home ? BannerType::content : BannerType::banner;
}

std::vector<BannerDto> HomeBannerCarousel::bannersFor(const HomeState& state,
                                                      BannerPlacement placement, BannerType type) {
    if (state.isBannerDismissed(type, placement)) return {};
    std::vector<BannerDto> kept;
    for (const BannerDto& b : state.banners) {
        if (b.visibility == BannerVisibility::visible && b.type == type &&
            b.displayLocation.contains(enumId(placement))) {
            kept.push_back(b);
        }
    }
    return kept;
}

void HomeBannerCarousel::rebuild() {
    if (content_) content_->deleteLater();
    content_ = nullptr;
    const auto home = HomeBloc::current();
    const BannerType type = effectiveType(f_.placement, f_.bannerType);
    const std::vector<BannerDto> banners =
        home ? bannersFor(home->state(), f_.placement, type) : std::vector<BannerDto>{};
    QWidget* built = nullptr;
    if (banners.empty()) {
        built = f_.placeholder ? f_.placeholder() : new QWidget;
    } else {
        QPointer<HomeBannerCarousel> self(this);
        const auto select = [self](const BannerDto& banner) {
            if (self) BannerLinks::onBannerSelected(banner, BannerLinks::standardActions(self));
        };
        const bool tablet = AppDimen::current().isTablet();
        CCarouselFields<BannerDto> fields;
        fields.items = banners;
        fields.imageUrl = [tablet](const BannerDto& b) {
            return (tablet ? b.largeImageUrl : b.mobileImageUrl).value_or(QString());
        };
        fields.onTap = select;
        fields.showIndicator = f_.showIndicator;
        if (type == BannerType::content) {
            fields.height = 80;
            fields.itemsBuilder = [](const std::vector<BannerDto>& items, double height,
                                     std::function<void(const BannerDto&)> onTap) {
                std::vector<QWidget*> pages;
                for (const BannerDto& b : items) {
                    pages.push_back(new HomeBannerContentCard(b, height, [onTap, b] { onTap(b); }));
                }
                return pages;
            };
        }
        auto* carousel = new CCarousel<BannerDto>(std::move(fields));
        built = carousel;
        if (f_.placement == BannerPlacement::home && type == BannerType::banner) {
            auto* close = new QToolButton(carousel);
            close->setText(QStringLiteral("✕"));
            close->setFixedSize(24, 24);
            close->setStyleSheet(QStringLiteral(
                "QToolButton { background: rgba(0,0,0,0.45); color: white; border-radius: 12px; }"));
            close->move(8, 8);
            const BannerPlacement placement = f_.placement;
            connect(close, &QToolButton::clicked, this, [placement, type] {
                if (const auto bloc = HomeBloc::current()) bloc->add(OnHideBanner{placement, type});
            });
        }
    }
    if (f_.builder) {
        if (QWidget* wrapped = f_.builder(built)) built = wrapped;
    }
    content_ = built;
    layout()->addWidget(content_);
}
