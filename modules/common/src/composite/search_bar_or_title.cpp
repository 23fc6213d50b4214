#include "common/composite/search_bar_or_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

SearchBarOrTitle::SearchBarOrTitle(CSearchBar::Fields bar, std::optional<QString> title,
                                   std::optional<double> rightPadding, QWidget* parent)
    : QWidget(parent),
      fields_(std::move(bar)),
      titleText_(std::move(title)),
      rightPadding_(rightPadding),
      showSearchBar_(!fields_.mode.startAsButton) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, int(rightPadding_.value_or(0)), 0);
    row->setSpacing(0);
    rebuild();
}

double SearchBarOrTitle::windowWidth() const {
    const QWidget* w = window();
    return w ? w->width() : width();
}

void SearchBarOrTitle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((event->size().width() > 500) != wide_) rebuild();
}

void SearchBarOrTitle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A size set while hidden arrives without a resize event.
    if ((width() > 500) != wide_) rebuild();
}

void SearchBarOrTitle::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    CSearchBar::Fields f = fields_;
    if (bar_) f.initialText = bar_->text();
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    wide_ = width() > 500;
    title_ = nullptr;
    auto makeTitle = [this] {
        auto* label = new QLabel(*titleText_, this);
        label->setStyleSheet(QStringLiteral("color:white;"));
        title_ = label;
        return label;
    };
    if (wide_ && fields_.mode.isAlwaysBar()) {
        if (titleText_) {
            QLabel* label = makeTitle();
            label->setFixedWidth(int(windowWidth() / 4));
            row->addWidget(label);
        }
        f.decoration = fields_.decoration.copyWith(0.3 * windowWidth());
        bar_ = new CSearchBar(std::move(f), this);
        row->addWidget(bar_, 0, Qt::AlignLeft);
        row->addStretch(1);
        return;
    }
    if (titleText_ && (!showSearchBar_ || wide_)) {
        row->addWidget(makeTitle());
        if (wide_) row->addSpacing(15);
    }
    if (fields_.mode.collapsible) {
        const auto callerToggle = fields_.mode.onToggle;
        QPointer<SearchBarOrTitle> self(this);
        f.mode = fields_.mode.copyWith(!showSearchBar_, [self, callerToggle](bool collapsed) {
            if (callerToggle) callerToggle(collapsed);
            if (!self) return;
            self->showSearchBar_ = !collapsed;
            // The bar is inside its own callback: rebuild once it has returned.
            QMetaObject::invokeMethod(self, [self] {
                if (self) self->rebuild();
            }, Qt::QueuedConnection);
        });
    }
    bar_ = new CSearchBar(std::move(f), this);
    bar_->setMaximumWidth(500);
    row->addStretch(1);
    row->addWidget(bar_, 0, Qt::AlignRight);
}
