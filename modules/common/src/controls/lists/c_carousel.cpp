#include "common/controls/lists/c_carousel.h"

#include "common/clock.h"
#include "common/controls/images/c_image.h"
#include "common/controls/theme/app_dimen.h"
#include "common/controls/theme/kit_timings.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {
constexpr QRgb kCarouselDotOn = 0xFFB6CD34;
constexpr QRgb kCarouselDotOff = 0xFF98A1B1;

// One dot; a tap turns to its page.
class CarouselDot : public QWidget {
public:
    CarouselDot(bool current, std::function<void()> onTap)
        : current_(current), onTap_(std::move(onTap)) {
        setFixedSize(16, 8);  // 8 × 8 with 4 on each side
        setCursor(Qt::PointingHandCursor);
    }
    bool isCurrent() const { return current_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(current_ ? kCarouselDotOn : kCarouselDotOff));
        p.drawEllipse(QRectF(4, 0, 8, 8));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    bool current_;
    std::function<void()> onTap_;
};

// A picture page that reports taps.
class CarouselTapPage : public QWidget {
public:
    CarouselTapPage(QWidget* content, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(content);
    }
    std::function<void()> onTap_;
};
}  // namespace

QWidget* cCarouselImagePage(const QString& imageUrl, double height, std::function<void()> onTap) {
    auto* image = new CImage({.imageUrl = imageUrl, .height = height, .fit = BoxFit::cover});
    return new CarouselTapPage(image, std::move(onTap));
}

CCarouselView::CCarouselView(bool showIndicator, std::optional<double> height,
                             IndicatorBuilder indicator, QWidget* parent)
    : QWidget(parent),
      showIndicator_(showIndicator),
      height_(height),
      indicatorBuilder_(std::move(indicator)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    viewport_ = new QWidget;
    viewport_->installEventFilter(this);
    column->addWidget(viewport_);
    timer_ = Clock::instance().createTimer();
    timer_->setSingleShot(false);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] {
        if (!pressed_) next(false);
    });
}

CCarouselView::~CCarouselView() = default;

double CCarouselView::pageHeightFor(double width) const {
    if (height_) return *height_;
    return width / (AppDimen::current().isTablet() ? 6 : 3);
}

double CCarouselView::pageHeight() const {
    return pageHeightFor(width() > 0 ? width() : 360);
}

int CCarouselView::heightForWidth(int width) const {
    const double indicator = indicator_ ? indicator_->sizeHint().height() : 0;
    return int(std::ceil(pageHeightFor(width) + indicator));
}

QSize CCarouselView::sizeHint() const {
    return QSize(360, heightForWidth(360));
}

bool CCarouselView::autoPlays() const {
    return count() >= 2;
}

void CCarouselView::setPages(std::vector<QWidget*> pages) {
    for (QWidget* p : pages_) {
        p->hide();
        p->deleteLater();
    }
    pages_ = std::move(pages);
    for (QWidget* p : pages_) {
        p->setParent(viewport_);
        p->installEventFilter(this);
        p->show();
    }
    if (current_ >= count()) current_ = 0;
    position_ = current_;
    placePages();
    rebuildIndicator();
    restartTimer();
}

void CCarouselView::restartTimer() {
    if (autoPlays()) {
        timer_->start(std::chrono::milliseconds(kAutoPlayMs));
    } else {
        timer_->stop();
    }
}

void CCarouselView::resizeEvent(QResizeEvent*) {
    const double h = pageHeightFor(width());
    if (std::abs(h - builtHeight_) > 0.5) {
        builtHeight_ = h;
        viewport_->setFixedHeight(int(std::ceil(h)));
        pagesNeeded(h);
    }
    placePages();
    setFixedHeight(heightForWidth(width()));
}

void CCarouselView::placePages() {
    const double w = viewport_->width() > 0 ? viewport_->width() : width();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        double d = i - position_;
        if (n > 1) {
            if (d > n / 2.0) d -= n;
            if (d < -n / 2.0) d += n;
        }
        pages_[std::size_t(i)]->setGeometry(QRectF(d * w, 0, w, viewport_->height()).toRect());
    }
}

void CCarouselView::rebuildIndicator() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (indicator_) {
        column->removeWidget(indicator_);
        indicator_->hide();
        indicator_->deleteLater();
        indicator_ = nullptr;
    }
    if (!showIndicator_) return;
    auto goTo = [this](int i) { animateToPage(i, true); };
    if (indicatorBuilder_) {
        indicator_ = indicatorBuilder_(current_, goTo);
    } else if (count() < 2) {
        indicator_ = new QWidget;
        indicator_->setFixedHeight(16);
    } else {
        indicator_ = new QWidget;
        auto* row = new QHBoxLayout(indicator_);
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(0);
        row->addStretch(1);
        for (int i = 0; i < count(); ++i) {
            row->addWidget(new CarouselDot(i == current_, [goTo, i] { goTo(i); }));
        }
        row->addStretch(1);
    }
    if (indicator_) column->addWidget(indicator_);
    if (width() > 0) setFixedHeight(heightForWidth(width()));
}

void CCarouselView::next(bool manual) {
    if (count() < 2) return;
    animateToPage((current_ + 1) % count(), manual);
}

void CCarouselView::animateToPage(int index, bool manual) {
    if (index < 0 || index >= count()) return;
    if (slide_) {
        slide_->stop();
        slide_->deleteLater();
        slide_ = nullptr;
    }
    double from = position_;
    double to = index;
    // Forward through the loop: the last page slides on to the first.
    if (!manual && index == 0 && current_ == count() - 1) to = count();
    current_ = index;
    const auto ms =
        manual ? KitTimings::current().carouselManual : KitTimings::current().carouselSlide;
    if (ms.count() <= 0 || from == to) {
        position_ = index;
        placePages();
    } else {
        slide_ = new QVariantAnimation(this);
        slide_->setStartValue(from);
        slide_->setEndValue(to);
        slide_->setDuration(int(ms.count()));
        slide_->setEasingCurve(QEasingCurve::OutCubic);
        connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            position_ = v.toDouble();
            placePages();
        });
        connect(slide_, &QVariantAnimation::finished, this, [this, index] {
            position_ = index;
            placePages();
        });
        slide_->start();
    }
    rebuildIndicator();
    if (manual) restartTimer();
    emit pageChanged(index);
}

bool CCarouselView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = true;
            pressX_ = static_cast<QMouseEvent*>(event)->globalPosition().x();
            return false;
        case QEvent::MouseButtonRelease: {
            if (!pressed_) return false;
            pressed_ = false;
            const double dx = static_cast<QMouseEvent*>(event)->globalPosition().x() - pressX_;
            if (std::abs(dx) > 40 && count() > 1) {
                animateToPage((current_ + (dx < 0 ? 1 : count() - 1)) % count(), true);
                return true;
            }
            if (auto* page = dynamic_cast<CarouselTapPage*>(watched); page && page->onTap_) {
                page->onTap_();
                return true;
            }
            restartTimer();
            return false;
        }
        default:
            return false;
    }
}
