#include "ordering/product/ordering_product_menu_breadcrumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "resources/s.h"

OrderingProductMenuBreadcrumb::OrderingProductMenuBreadcrumb(
    const std::vector<Menu>& menuBackStack, std::function<void(int)> onBackToMenu,
    QWidget* parent)
    : QWidget(parent) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(8, 4, 8, 4);
    home_ = new QPushButton(QStringLiteral("⌂"));
    home_->setFlat(true);
    connect(home_, &QPushButton::clicked, this, [onBackToMenu] {
        if (onBackToMenu) onBackToMenu(-1);
    });
    row->addWidget(home_);
    for (std::size_t i = 0; i < menuBackStack.size(); ++i) {
        row->addWidget(new QLabel(QStringLiteral("›")));
        const Menu& menu = menuBackStack[i];
        auto* entry = new QPushButton(menu.name.value_or(S::current().undefined()));
        entry->setFlat(true);
        const bool last = i + 1 == menuBackStack.size();
        entry->setEnabled(!last);
        if (last) entry->setStyleSheet(QStringLiteral("color:#9E9E9E;"));
        const int index = int(i);
        connect(entry, &QPushButton::clicked, this, [onBackToMenu, index] {
            if (onBackToMenu) onBackToMenu(index);
        });
        entries_.push_back(entry);
        row->addWidget(entry);
    }
    row->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    scroll->setFixedHeight(48);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}
