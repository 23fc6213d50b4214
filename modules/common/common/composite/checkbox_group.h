#pragma once

#include "common/composite/checkbox_card.h"
#include "common/composite/wrap_layout.h"
#include "common/controls/kit/kit_activity.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// The choice a tap on an option card makes. Multiple choice: the tapped item leaves the list
// when it was in it, else it joins at the end. Single choice: tapping the chosen item chooses
// none.
namespace CheckboxChoice {
template <typename T>
std::vector<T> toggled(const std::vector<T>& selected, const T& tapped) {
    std::vector<T> next = selected;
    auto it = std::find(next.begin(), next.end(), tapped);
    if (it != next.end()) {
        next.erase(it);
    } else {
        next.push_back(tapped);
    }
    return next;
}
template <typename T>
std::optional<T> single(const std::optional<T>& selected, const T& tapped) {
    if (selected && *selected == tapped) return std::nullopt;
    return tapped;
}
}  // namespace CheckboxChoice

// A titled wrap of option cards with single or multiple choice. It never changes its own
// selection: the owner rebuilds it with what the callbacks report.
template <typename T>
class CheckboxGroup : public QWidget {
public:
    struct Fields {
        std::optional<QString> title;
        std::vector<T> items;
        std::optional<T> selectedValue;
        std::vector<T> selectedValues;
        std::function<QString(const T&)> itemLabel;
        std::function<void(const std::optional<T>&)> onChanged;
        // Present: multiple choice.
        std::function<void(const std::vector<T>&, const T&)> onMultiChanged;
    };

    explicit CheckboxGroup(Fields f, QWidget* parent = nullptr) : QWidget(parent), f_(std::move(f)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (f_.title) {
            auto* t = new QLabel(*f_.title, this);
            t->setStyleSheet(QStringLiteral("font-weight:700;color:#8A8A8E;"));
            column->addWidget(t);
            column->addSpacing(10);
        }
        auto* wrap = new QWidget(this);
        auto* flow = new WrapLayout(12, 10, wrap);
        for (size_t i = 0; i < f_.items.size(); ++i) {
            const T& item = f_.items[i];
            const bool selected =
                (f_.selectedValue && *f_.selectedValue == item) ||
                std::find(f_.selectedValues.begin(), f_.selectedValues.end(), item) !=
                    f_.selectedValues.end();
            auto* card = new CheckboxCard(
                {.title = f_.itemLabel(item), .selected = selected, .onTap = [this, i] { tapItem(i); }});
            flow->addWidget(card);
            cards_.push_back(card);
        }
        column->addWidget(wrap);
    }

    const std::vector<CheckboxCard*>& cards() const { return cards_; }

    void tapItem(size_t index) {
        const T item = f_.items[index];
        if (f_.onMultiChanged) {
            const QString target =
                QStringLiteral("CheckboxGroup ") + f_.title.value_or(QStringLiteral("null"));
            KitActivity::track(ActivityType::select, target, f_.itemLabel(item));
            f_.onMultiChanged(CheckboxChoice::toggled(f_.selectedValues, item), item);
        } else if (f_.onChanged) {
            f_.onChanged(CheckboxChoice::single(cards_[index]->isSelected()
                                                    ? std::optional<T>(item)
                                                    : std::optional<T>(),
                                                item));
        }
    }

private:
    Fields f_;
    std::vector<CheckboxCard*> cards_;
};
