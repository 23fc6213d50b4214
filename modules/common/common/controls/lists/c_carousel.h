#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;
class QVariantAnimation;

// The sliding pages of a carousel by index; CCarousel<T> makes the pages from its entries.
// Full-width pages loop endlessly; with two pages or more it turns by itself every 6 seconds (on
// Clock), pausing while touched and starting the wait afresh after a manual turn. Under the
// pages: a dot per page (the current one green-yellow), each dot turning to its page.
class CCarouselView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kAutoPlayMs = 6000;
    using IndicatorBuilder =
        std::function<QWidget*(int current, std::function<void(int)> goToPage)>;

    CCarouselView(bool showIndicator, std::optional<double> height, IndicatorBuilder indicator,
                  QWidget* parent = nullptr);
    ~CCarouselView() override;

    int currentIndex() const { return current_; }
    int count() const { return int(pages_.size()); }
    // Page height: the given height, else a third of the width on phones, a sixth on larger
    // screens.
    double pageHeight() const;
    bool autoPlays() const;
    QWidget* indicator() const { return indicator_; }
    QWidget* page(int index) const { return pages_.at(std::size_t(index)); }
    // Turns to `index` (a dot, a swipe, the timer).
    void animateToPage(int index, bool manual = true);
    void next(bool manual = false);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void pageChanged(int index);

protected:
    void setPages(std::vector<QWidget*> pages);
    virtual void pagesNeeded(double pageHeight) = 0;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePages();
    void rebuildIndicator();
    void restartTimer();
    double pageHeightFor(double width) const;

    bool showIndicator_;
    std::optional<double> height_;
    IndicatorBuilder indicatorBuilder_;
    QWidget* viewport_ = nullptr;
    QWidget* indicator_ = nullptr;
    std::vector<QWidget*> pages_;
    int current_ = 0;
    double position_ = 0;
    double builtHeight_ = -1;
    std::unique_ptr<ClockTimer> timer_;
    QVariantAnimation* slide_ = nullptr;
    bool pressed_ = false;
    double pressX_ = 0;
};

template <typename T>
struct CCarouselFields {
    std::vector<T> items;
    std::function<QString(const T&)> imageUrl;
    std::function<void(const T&)> onTap;
    bool showIndicator = true;
    std::optional<double> height;
    std::function<std::vector<QWidget*>(const std::vector<T>& items, double pageHeight,
                                        std::function<void(const T&)> onTap)>
        itemsBuilder;
    std::function<QWidget*(const std::vector<T>& items, int current, std::function<void(int)> goTo)>
        indicatorBuilder;
};

QWidget* cCarouselImagePage(const QString& imageUrl, double height, std::function<void()> onTap);

// A row of full-width pages (by default the entries' pictures) with dots under them.
template <typename T>
class CCarousel : public CCarouselView {
public:
    using Fields = CCarouselFields<T>;
    explicit CCarousel(Fields fields, QWidget* parent = nullptr)
        : CCarouselView(fields.showIndicator, fields.height, indicatorFor(fields), parent),
          f_(std::move(fields)) {}

protected:
    void pagesNeeded(double pageHeight) override {
        if (f_.itemsBuilder) {
            setPages(f_.itemsBuilder(f_.items, pageHeight, f_.onTap));
            return;
        }
        std::vector<QWidget*> pages;
        for (const T& item : f_.items) {
            const auto tap = f_.onTap;
            pages.push_back(cCarouselImagePage(f_.imageUrl ? f_.imageUrl(item) : QString(),
                                               pageHeight, [tap, item] {
                                                   if (tap) tap(item);
                                               }));
        }
        setPages(std::move(pages));
    }

private:
    static IndicatorBuilder indicatorFor(const Fields& f) {
        if (!f.indicatorBuilder) return {};
        return [builder = f.indicatorBuilder, items = f.items](int current,
                                                               std::function<void(int)> goTo) {
            return builder(items, current, std::move(goTo));
        };
    }
    Fields f_;
};
