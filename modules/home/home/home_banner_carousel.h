#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "home/banner_dto.h"

struct HomeState;

// The shop-facing banners the home state holds for one place on screen. Image banners on the
// home screen can be closed for the rest of the run (every banner of that place and type).
class HomeBannerCarousel : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        std::function<QWidget*()> placeholder;  // shown when nothing is; empty box by default
        BannerPlacement placement = BannerPlacement::home;
        std::optional<BannerType> bannerType;  // default: content at home, banner elsewhere
        std::function<QWidget*(QWidget* built)> builder;
        bool showIndicator = true;
    };
    explicit HomeBannerCarousel(Fields fields, QWidget* parent = nullptr);

    static BannerType effectiveType(BannerPlacement placement, std::optional<BannerType> type);
    // The banners shown: visible, meant for the place and of the type, in the state's order;
    // none while that place and type are closed.
    static std::vector<BannerDto> bannersFor(const HomeState& state, BannerPlacement placement,
                                             BannerType type);

private:
    void rebuild();

    Fields f_;
    QWidget* content_ = nullptr;
};
