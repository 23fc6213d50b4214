#include "common/composite/navigation_tile.h"

#include "common/controls/kit/kit_activity.h"
#include "common/controls/text/c_text.h"
#include "common/controls/theme/app_colors.h"

#include <QHBoxLayout>
#include <QMouseEvent>

NavigationTile::NavigationTile(Fields fields, QWidget* parent)
    : SettingTile(std::move(fields.tile), parent),
      onTap_(std::move(fields.onTap)),
      enabled_(fields.enabled) {
    QHBoxLayout* r = row();
    if (fields.leading) {
        r->insertWidget(0, fields.leading);
        r->insertSpacing(1, 12);
    }
    if (fields.value) {
        CTextOptions o;
        o.color = fields.valueColor.value_or(AppColors::current().secondary);
        o.textAlign = TextAlign::right;
        o.maxLines = CText::kNoLimit;
        value_ = CText::body(*fields.value, o);
        value_->setContentsMargins(0, 8, 0, 8);
        // Title and value share the width 15 : 10.
        const int titleIndex = r->count() - (tileFields().trailing ? 2 : 1);
        r->setStretch(titleIndex, 15);
        r->addWidget(value_, 10);
    }
    r->addSpacing(8);
    if (enabled_) {
        chevron_ = CText::body(QStringLiteral("›"), CTextOptions{.fontSize = 20, .color = QColor(0xFF9E9E9E)});
        r->addWidget(chevron_);
    }
    setCursor(enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void NavigationTile::tap() {
    if (!enabled_) return;
    KitActivity::track(ActivityType::tap, activityTarget("NavigationTile"));
    if (onTap_) onTap_();
}

void NavigationTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}
