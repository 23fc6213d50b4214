#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

#include "common/menu/component_item.h"
#include "home/banner_dto.h"

struct HomePageInit {};
struct HomePageChanged {
    int index = 0;
};
struct HomeChangeDateFilterOption {
    QVariant option;
};
struct OnChangeComponentPage {
    QPointer<QWidget> context;
    QString name;  // a component name, or "more"
};
struct OnChangeSelectedComponents {
    std::vector<ComponentItem> components;
};
struct OnChangeComponentFromUtility {
    Component component = Component::more;
    bool enabled = false;
    std::vector<Component> dependentComponents;
};
struct OnGetBanners {};
struct OnHideBanner {
    BannerPlacement placement = BannerPlacement::home;
    BannerType type = BannerType::banner;
};
