#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <tuple>

// One selectable entry of a chip row, a tab strip, a menu or a check list. Equal entries have
// the same id and selection, whatever their titles.
struct SelectModel {
    QString id;
    QString title;
    bool isSelected = false;
    QVariant icon;  // the leading icon, as the control that draws the entry understands it
    QVariant data;  // any payload: a second text, a map
    bool enabled = true;
    bool isDivider = false;

    auto props() const { return std::tie(id, isSelected); }
    bool operator==(const SelectModel& o) const { return props() == o.props(); }

    SelectModel copyWith(bool selected) const {
        SelectModel out = *this;
        out.isSelected = selected;
        return out;
    }
    // The separator menus put between groups.
    static SelectModel divider() {
        SelectModel out;
        out.isDivider = true;
        return out;
    }
    static QList<SelectModel> deselectAll(const QList<SelectModel>& entries) {
        QList<SelectModel> out;
        out.reserve(entries.size());
        for (const SelectModel& e : entries) out.push_back(e.copyWith(false));
        return out;
    }
};
