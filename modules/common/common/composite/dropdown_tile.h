#pragma once

#include "common/composite/setting_tile.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <optional>
#include <vector>

// The untyped part of DropdownTile: the box with the shown label and its menu.
class DropdownTileBase : public SettingTile {
    Q_OBJECT
public:
    QString shownText() const { return label_->text(); }
    QToolButton* box() const { return box_; }
    // What choosing the menu's entry `index` does (no activity nor callback when disabled).
    virtual void choose(int index) = 0;

protected:
    DropdownTileBase(SettingTile::Fields tile, const std::optional<QString>& shown,
                     const QStringList& labels, bool enabled, std::optional<double> width,
                     QWidget* parent);
    void chosen(const std::function<void()>& report);
    bool enabled_;

private:
    QToolButton* box_;
    QLabel* label_;
};

// A settings row with a drop-down choice. It shows "Chưa chọn" until the owner passes a value,
// and shows a new choice only once the owner rebuilds it with that value.
template <typename T>
class DropdownTile : public DropdownTileBase {
public:
    struct Fields {
        SettingTile::Fields tile;
        std::optional<T> value;
        std::vector<T> items;
        std::function<QString(const T&)> itemLabel;
        std::function<void(const T&)> onChanged;
        bool enabled = true;
        std::optional<double> dropdownWidth;
    };

    explicit DropdownTile(Fields f, QWidget* parent = nullptr)
        : DropdownTileBase(std::move(f.tile),
                           f.value ? std::optional(f.itemLabel(*f.value)) : std::nullopt,
                           labelsOf(f), f.enabled, f.dropdownWidth, parent),
          items_(std::move(f.items)),
          onChanged_(std::move(f.onChanged)) {}

    void choose(int index) override {
        if (!enabled_ || index < 0 || index >= int(items_.size())) return;
        const T item = items_[size_t(index)];
        chosen([this, item] {
            if (onChanged_) onChanged_(item);
        });
    }

private:
    static QStringList labelsOf(const Fields& f) {
        QStringList labels;
        for (const T& item : f.items) labels << f.itemLabel(item);
        return labels;
    }

    std::vector<T> items_;
    std::function<void(const T&)> onChanged_;
};
