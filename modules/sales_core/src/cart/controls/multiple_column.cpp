#include "sales_core/cart/controls/multiple_column.h"

#include <QGridLayout>

MultipleColumn::MultipleColumn(int columnCount, QList<QWidget*> children, QWidget* parent)
    : QWidget(parent), columns_(std::max(1, columnCount)) {
    rows_ = static_cast<int>((children.size() + columns_ - 1) / columns_);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < children.size(); ++i) grid->addWidget(children[i], i / columns_, i % columns_);
    for (int c = 0; c < columns_; ++c) grid->setColumnStretch(c, 1);
    grid->setRowStretch(rows_, 1);
}
