#pragma once

#include "common/composite/c_search_bar.h"
#include "common/composite/selected_page_filter.h"
#include "common/controls/navigation/navigator.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <optional>

template <typename T>
struct CSelectedPageArgs {
    std::vector<T> items;
    std::optional<T> selected;
    QString title;
    QString hintText;
    std::function<QString(const T&)> labelOf;
    std::function<void(const T&)> onSelect;
};

// A fixed list with a search bar that filters it as the user types; one tap chooses an item
// and closes the page.
template <typename T>
class CSelectedPage : public QWidget {
public:
    explicit CSelectedPage(CSelectedPageArgs<T> args, QWidget* parent = nullptr)
        : QWidget(parent), args_(std::move(args)), filtered_(args_.items) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(args_.title, this));
        CSearchBar::Fields bar;
        bar.hintText = args_.hintText;
        bar.debounce = std::chrono::milliseconds(500);
        bar.onSearch = [this](const QString& text) { search(text); };
        searchBar_ = new CSearchBar(std::move(bar), this);
        column->addWidget(searchBar_);
        list_ = new QListWidget(this);
        column->addWidget(list_, 1);
        QObject::connect(list_, &QListWidget::itemClicked, this,
                         [this](QListWidgetItem* row) { tapRow(list_->row(row)); });
        fill();
    }

    void search(const QString& text) {
        filtered_ = selectedPageFilter<T>(args_.items, args_.labelOf, text);
        fill();
    }
    void tapRow(int index) {
        if (index < 0 || index >= int(filtered_.size())) return;
        if (args_.onSelect) args_.onSelect(filtered_[size_t(index)]);
        if (Navigator* nav = Navigator::maybeOf(this)) nav->pop();
    }
    const std::vector<T>& filtered() const { return filtered_; }
    CSearchBar* searchBar() const { return searchBar_; }
    QListWidget* list() const { return list_; }

private:
    void fill() {
        list_->clear();
        const QString chosen = args_.selected ? args_.labelOf(*args_.selected) : QString();
        for (const T& item : filtered_) {
            const QString label = args_.labelOf(item);
            auto* row = new QListWidgetItem(label == chosen ? label + QStringLiteral("  ✓") : label);
            if (label == chosen) row->setForeground(QColor(0xFFFC732B));
            list_->addItem(row);
        }
    }

    CSelectedPageArgs<T> args_;
    std::vector<T> filtered_;
    CSearchBar* searchBar_;
    QListWidget* list_;
};
