#include "ordering/product/ordering_product_categories.h"

#include <QComboBox>
#include <QScrollArea>
#include <QVBoxLayout>

std::vector<int> OrderingProductCategories::visibleIndices(
    const QList<SelectModel>& allTabs, const std::optional<QSet<QString>>& visibleTabIds) {
    std::vector<int> out;
    for (int i = 0; i < allTabs.size(); ++i) {
        if (visibleTabIds && !visibleTabIds->contains(allTabs[i].id)) continue;
        out.push_back(i);
    }
    return out;
}

OrderingProductCategories::OrderingProductCategories(
    const QList<SelectModel>& allTabs, const std::optional<QSet<QString>>& visibleTabIds,
    int tabIndex, std::function<void(int)> onChangeTab, bool tablet, QWidget* parent)
    : QWidget(parent) {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setSpacing(12);
    for (int index : visibleIndices(allTabs, visibleTabIds)) {
        auto* button = new QPushButton(allTabs[index].title);
        button->setMinimumHeight(50);
        const bool selected = index == tabIndex;
        button->setStyleSheet(
            QStringLiteral("QPushButton{font-size:%1px;border-radius:8px;padding:6px;%2}")
                .arg(tablet ? 15 : 14)
                .arg(selected ? QStringLiteral("background:#1565C0;color:white;border:none;")
                              : QStringLiteral("background:white;color:#212121;border:1px solid "
                                               "#E0E0E0;")));
        connect(button, &QPushButton::clicked, this, [onChangeTab, index] {
            if (onChangeTab) onChangeTab(index);
        });
        buttons_.push_back(button);
        column->addWidget(button);
    }
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

OrderingProductCategoryDropdown::OrderingProductCategoryDropdown(
    const QList<SelectModel>& allTabs, const std::optional<QSet<QString>>& visibleTabIds,
    int tabIndex, std::function<void(int)> onChangeTab, QWidget* parent)
    : QWidget(parent),
      allTabs_(allTabs),
      shown_(OrderingProductCategories::visibleIndices(allTabs, visibleTabIds)),
      onChangeTab_(std::move(onChangeTab)) {
    box_ = new QComboBox;
    for (int index : shown_) box_->addItem(allTabs[index].title);
    box_->setCurrentIndex(-1);
    for (int i = 0; i < int(shown_.size()); ++i) {
        if (shown_[std::size_t(i)] == tabIndex) box_->setCurrentIndex(i);
    }
    connect(box_, &QComboBox::activated, this, [this](int i) { choose(i); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->addWidget(box_);
}

void OrderingProductCategoryDropdown::choose(int shownIndex) {
    if (shownIndex < 0 || shownIndex >= int(shown_.size())) return;
    const QString value = allTabs_[shown_[std::size_t(shownIndex)]].id;
    for (int i = 0; i < allTabs_.size(); ++i) {
        if (allTabs_[i].id == value) {
            if (onChangeTab_) onChangeTab_(i);
            return;
        }
    }
}
