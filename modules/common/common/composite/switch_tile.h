#pragma once

#include "common/composite/setting_tile.h"

#include <functional>

class CSwitch;

// A settings row with an on/off switch. The row is the tap target; the switch only shows the
// owner's value (half transparent while disabled) and never changes it by itself.
class SwitchTile : public SettingTile {
    Q_OBJECT
public:
    struct Fields {
        SettingTile::Fields tile;
        bool value = false;
        std::function<void(bool)> onChanged;
        bool enabled = true;
        QWidget* suffix = nullptr;
    };

    explicit SwitchTile(Fields fields, QWidget* parent = nullptr);

    void tap();
    CSwitch* switchControl() const { return switch_; }
    double switchOpacity() const { return enabled_ ? 1.0 : 0.5; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool value_;
    std::function<void(bool)> onChanged_;
    bool enabled_;
    CSwitch* switch_;
};
