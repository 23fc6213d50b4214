#pragma once

#include "common/composite/checkbox_list_selection.h"
#include "common/composite/composite_texts.h"
#include "common/controls/kit/kit_activity.h"
#include "common/controls/navigation/navigator.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>
#include <optional>

template <typename T>
struct CheckboxListPageArgs {
    std::vector<std::optional<T>> items;  // an absent entry stands for "all"
    std::vector<std::optional<T>> initialSelected;
    QString title;
    std::function<QString(const std::optional<T>&)> labelOf;
    std::function<void(const std::vector<std::optional<T>>&)> onSubmit;
    bool isSingle = false;

    // Single choice reported as one item, or none when the choice was emptied.
    static CheckboxListPageArgs single(std::vector<std::optional<T>> items,
                                       std::function<QString(const std::optional<T>&)> labelOf,
                                       std::function<void(const std::optional<T>&)> onSelect,
                                       const std::optional<T>& initial = std::nullopt,
                                       QString title = {}) {
        CheckboxListPageArgs a;
        a.items = std::move(items);
        if (initial) a.initialSelected = {initial};
        a.title = std::move(title);
        a.labelOf = std::move(labelOf);
        a.isSingle = true;
        a.onSubmit = [onSelect](const std::vector<std::optional<T>>& result) {
            if (onSelect) onSelect(result.empty() ? std::nullopt : result.front());
        };
        return a;
    }
};

// A fixed check list, single or multiple choice, reported on save (or, in single choice, on
// the tap itself).
template <typename T>
class CheckboxListPage : public QWidget {
public:
    explicit CheckboxListPage(CheckboxListPageArgs<T> args, QWidget* parent = nullptr)
        : QWidget(parent), args_(std::move(args)), selected_(args_.initialSelected) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(args_.title, this));
        list_ = new QListWidget(this);
        column->addWidget(list_, 1);
        QObject::connect(list_, &QListWidget::itemClicked, this,
                         [this](QListWidgetItem* row) { tapRow(list_->row(row)); });
        auto* save = new QPushButton(CompositeTexts::save(), this);
        QObject::connect(save, &QPushButton::clicked, this, [this] { submit(); });
        column->addWidget(save);
        fill();
    }

    void tapRow(int index) {
        if (index < 0 || index >= int(args_.items.size())) return;
        selected_ = checkboxListTap<T>(args_.items, selected_, args_.items[size_t(index)],
                                       args_.isSingle);
        fill();
        if (args_.isSingle) submit();
    }

    void submit() {
        if (Navigator* nav = Navigator::maybeOf(this)) nav->pop();
        QStringList texts;
        for (const auto& item : selected_) texts << args_.labelOf(item);
        KitActivity::track(ActivityType::submitted, QStringLiteral("CheckboxListPage ") + args_.title,
                           texts.join(QStringLiteral(", ")));
        if (args_.onSubmit) args_.onSubmit(selected_);
    }

    const std::vector<std::optional<T>>& selected() const { return selected_; }

private:
    void fill() {
        list_->clear();
        for (const auto& item : args_.items) {
            const bool on = std::find(selected_.begin(), selected_.end(), item) != selected_.end();
            list_->addItem(args_.labelOf(item) + (on ? QStringLiteral("  ✓") : QString()));
        }
    }

    CheckboxListPageArgs<T> args_;
    std::vector<std::optional<T>> selected_;
    QListWidget* list_;
};
