#pragma once

#include "common/composite/c_search_bar.h"
#include "common/composite/search_paging.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>
#include <optional>

template <typename T>
struct CSearchPageArgs {
    QString hintText;
    std::optional<std::chrono::milliseconds> debounce;
    // Fetches a page (the first is 1) into the caller's state; the caller then hands the whole
    // list to the page with setItems.
    std::function<void(const QString& keyword, int page)> onSearch;
    std::function<QWidget*()> separator;
    std::function<QWidget*(const T&)> itemBuilder;
    std::vector<QWidget*> actions;
    bool showScan = false;
    bool autofocus = false;
    std::function<QWidget*()> header;
    std::function<QWidget*()> footer;
    bool selectable = false;
    bool alignHeaderWithCheckbox = false;
    std::function<void(const std::vector<T>&)> onSelectionChanged;
};

// A search bar over a paged list that the caller fills from its own state; optionally with
// check boxes for choosing several rows.
template <typename T>
class CSearchPage : public QWidget {
public:
    explicit CSearchPage(CSearchPageArgs<T> args, QWidget* parent = nullptr)
        : QWidget(parent),
          args_(std::move(args)),
          paging_([this](const QString& k, int p) {
              if (args_.onSearch) args_.onSearch(k, p);
          }) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        CSearchBar::Fields bar;
        bar.hintText = args_.hintText;
        bar.debounce = args_.debounce;
        bar.actionConfig.showScan = args_.showScan;
        bar.actionConfig.actions = args_.actions;
        bar.mode.autofocus = args_.autofocus;
        bar.onSearch = [this](const QString& keyword) { paging_.refresh(keyword); };
        searchBar_ = new CSearchBar(std::move(bar), this);
        column->addWidget(searchBar_);
        if (args_.header) {
            auto* row = new QHBoxLayout;
            if (args_.selectable && args_.alignHeaderWithCheckbox) row->addSpacing(16 + 20 + 15);
            row->addWidget(args_.header(), 1);
            column->addLayout(row);
        }
        scroll_ = new QScrollArea(this);
        scroll_->setWidgetResizable(true);
        rows_ = new QWidget;
        rowsLayout_ = new QVBoxLayout(rows_);
        scroll_->setWidget(rows_);
        column->addWidget(scroll_, 1);
        QObject::connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (!isFull_ && v >= scroll_->verticalScrollBar()->maximum() - 200) loadMore();
        });
        if (args_.footer) column->addWidget(args_.footer());
        paging_.refresh(QString());
    }

    // What the caller's state holds now.
    void setItems(std::vector<T> items, bool isFull, bool isLoading) {
        items_ = std::move(items);
        isFull_ = isFull;
        isLoading_ = isLoading;
        paging_.itemsHanded(int(items_.size()));
        rebuild();
    }

    void pullToRefresh() { paging_.pullToRefresh(); }
    void loadMore() { paging_.loadMore(); }
    void setRowChosen(int index, bool chosen) {
        const std::vector<int> rows = paging_.setChosen(index, chosen);
        if (!args_.onSelectionChanged) return;
        std::vector<T> picked;
        for (int i : rows) picked.push_back(items_[size_t(i)]);
        args_.onSelectionChanged(picked);
    }

    const SearchPaging& paging() const { return paging_; }
    CSearchBar* searchBar() const { return searchBar_; }

private:
    void rebuild() {
        while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i > 0 && args_.separator) rowsLayout_->addWidget(args_.separator());
            QWidget* content = args_.itemBuilder(items_[i]);
            if (args_.selectable) {
                auto* row = new QWidget;
                auto* h = new QHBoxLayout(row);
                auto* box = new QCheckBox(row);
                box->setChecked(paging_.isChosen(int(i)));
                QObject::connect(box, &QCheckBox::toggled, this,
                                 [this, i](bool on) { setRowChosen(int(i), on); });
                h->addWidget(box);
                h->addWidget(content, 1);
                rowsLayout_->addWidget(row);
            } else {
                rowsLayout_->addWidget(content);
            }
        }
        rowsLayout_->addStretch(1);
    }

    CSearchPageArgs<T> args_;
    SearchPaging paging_;
    std::vector<T> items_;
    bool isFull_ = false;
    bool isLoading_ = false;
    CSearchBar* searchBar_;
    QScrollArea* scroll_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
};
