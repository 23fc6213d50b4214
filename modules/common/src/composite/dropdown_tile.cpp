#include "common/composite/dropdown_tile.h"

#include "common/composite/composite_texts.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/theme/app_colors.h"

#include <QHBoxLayout>

#include <algorithm>

DropdownTileBase::DropdownTileBase(SettingTile::Fields tile, const std::optional<QString>& shown,
                                   const QStringList& labels, bool enabled,
                                   std::optional<double> width, QWidget* parent)
    : SettingTile(std::move(tile), parent), enabled_(enabled) {
    box_ = new QToolButton(this);
    box_->setAutoRaise(true);
    box_->setEnabled(enabled);
    box_->setPopupMode(QToolButton::InstantPopup);
    auto* inner = new QHBoxLayout(box_);
    inner->setContentsMargins(4, 2, 4, 2);
    label_ = new QLabel(shown.value_or(CompositeTexts::notChoose()), box_);
    label_->setWordWrap(true);
    const QColor accent = AppColors::current().secondary;
    const QColor grey(0xFF9E9E9E);
    label_->setStyleSheet(QStringLiteral("color:%1;")
                              .arg((shown && enabled ? accent : grey).name()));
    inner->addWidget(label_, 1);
    auto* arrow = new QLabel(QString(QChar(0x25BE)), box_);
    arrow->setStyleSheet(QStringLiteral("color:%1;font-size:20px;")
                             .arg((enabled ? accent : grey).name()));
    inner->addWidget(arrow);
    // A tool button does not size itself to a layout inside it.
    if (width) {
        box_->setFixedWidth(int(*width));
    } else {
        box_->setMinimumWidth(inner->sizeHint().width());
    }
    box_->setMinimumHeight(std::max(36, inner->sizeHint().height()));
    auto* menu = new QMenu(box_);
    for (int i = 0; i < labels.size(); ++i) {
        menu->addAction(labels[i], this, [this, i] { choose(i); });
    }
    box_->setMenu(menu);
    row()->addWidget(box_);
}

void DropdownTileBase::chosen(const std::function<void()>& report) {
    KitActivity::track(ActivityType::select, activityTarget("DropdownTile"));
    report();
}
