#include "common/controls/layout/lazy_indexed_stack.h"

#include <QDebug>
#include <QStackedLayout>

LazyIndexedStack::LazyIndexedStack(int index, std::vector<PageBuilder> children, QWidget* parent)
    : QWidget(parent),
      builders_(std::move(children)),
      activated_(builders_.size(), false),
      pages_(builders_.size(), nullptr),
      stack_(new QStackedLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < builders_.size(); ++i) {
        auto* empty = new QWidget;
        empty->setFixedSize(0, 0);
        stack_->addWidget(empty);
    }
    if (builders_.empty()) return;
    if (index < 0 || index >= count()) {
        qWarning() << "LazyIndexedStack: index" << index << "outside" << count()
                   << "pages; 0 shown";
        index = 0;
    }
    index_ = index;
    activate(index_);
    stack_->setCurrentIndex(index_);
}

void LazyIndexedStack::activate(int index) {
    if (activated_[index]) return;
    activated_[index] = true;
    QWidget* page = builders_[index] ? builders_[index]() : nullptr;
    if (!page) page = new QWidget;
    QWidget* empty = stack_->widget(index);
    stack_->insertWidget(index, page);
    stack_->removeWidget(empty);
    delete empty;
    pages_[index] = page;
}

bool LazyIndexedStack::setIndex(int index) {
    if (index < 0 || index >= count()) {
        qWarning() << "LazyIndexedStack: index" << index << "outside" << count() << "pages";
        return false;
    }
    if (index != index_) {
        index_ = index;
        activate(index);
    }
    stack_->setCurrentIndex(index_);
    return true;
}

bool LazyIndexedStack::isActivated(int index) const {
    return index >= 0 && index < count() && activated_[index];
}

QWidget* LazyIndexedStack::pageAt(int index) const {
    return index >= 0 && index < count() ? pages_[index] : nullptr;
}
