#include "common/composite/switch_tile.h"

#include "common/controls/kit/kit_activity.h"
#include "common/controls/toggles/c_switch.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>

SwitchTile::SwitchTile(Fields fields, QWidget* parent)
    : SettingTile(std::move(fields.tile), parent),
      value_(fields.value),
      onChanged_(std::move(fields.onChanged)),
      enabled_(fields.enabled) {
    if (fields.suffix) row()->addWidget(fields.suffix);
    CSwitch::Fields s;
    s.value = value_;
    s.displayOnly = true;
    switch_ = new CSwitch(s);
    switch_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!enabled_) {
        auto* fade = new QGraphicsOpacityEffect(switch_);
        fade->setOpacity(0.5);
        switch_->setGraphicsEffect(fade);
    }
    row()->addWidget(switch_);
}

void SwitchTile::tap() {
    if (!enabled_) return;
    const bool next = !value_;
    KitActivity::track(ActivityType::toggle, activityTarget("SwitchTile"),
                       next ? QStringLiteral("true") : QStringLiteral("false"));
    if (onChanged_) onChanged_(next);
}

void SwitchTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}
