#pragma once

#include "common/composite/setting_tile.h"

#include <functional>

// A settings row that opens something: leading control, title, the value in the accent colour
// and, while enabled, a chevron. The whole row is the tap target.
class NavigationTile : public SettingTile {
    Q_OBJECT
public:
    struct Fields {
        SettingTile::Fields tile;
        QWidget* leading = nullptr;
        std::optional<QString> value;
        std::optional<QColor> valueColor;  // the palette's accent
        std::function<void()> onTap;
        bool enabled = true;
    };

    explicit NavigationTile(Fields fields, QWidget* parent = nullptr);

    void tap();
    bool showsChevron() const { return chevron_ != nullptr; }
    QWidget* valueText() const { return value_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    bool enabled_;
    QWidget* chevron_ = nullptr;
    QWidget* value_ = nullptr;
};
