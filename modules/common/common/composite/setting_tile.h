#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QHBoxLayout;

// The plain row of every settings list: a title place that expands and a trailing control,
// between optional divider lines indented by the row's left padding. NavigationTile, SwitchTile
// and DropdownTile fill the row with their own parts.
class SettingTile : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QWidget* trailing = nullptr;
        std::optional<QString> title;
        QWidget* titleWidget = nullptr;  // shown when there is no title text
        bool topDivider = false;
        bool bottomDivider = true;
        Qt::Alignment crossAxisAlignment = Qt::AlignVCenter;
        EdgeInsets padding = EdgeInsets::only(16, 0, 12, 0);
        EdgeInsets titlePadding = EdgeInsets::symmetric(0, 20);
        std::optional<QColor> titleColor;
    };

    explicit SettingTile(Fields fields, QWidget* parent = nullptr);

    const Fields& tileFields() const { return tile_; }
    QWidget* titlePlace() const { return titlePlace_; }
    bool hasTopDivider() const { return topLine_ != nullptr; }
    bool hasBottomDivider() const { return bottomLine_ != nullptr; }
    // "<class> <title>", or "<class> null" without title text: how the activity trail names it.
    QString activityTarget(const char* className) const;

protected:
    // The row between the dividers, for the rows built on this one to fill after the title.
    QHBoxLayout* row() const { return row_; }

private:
    Fields tile_;
    QHBoxLayout* row_;
    QWidget* titlePlace_ = nullptr;
    QWidget* topLine_ = nullptr;
    QWidget* bottomLine_ = nullptr;
};
