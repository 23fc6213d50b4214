#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "data/entities/catalogue/menu.h"

class QPushButton;

// Home, then one entry per opened sub-menu; every entry but the last (the current menu) takes
// the grid back to it.
class OrderingProductMenuBreadcrumb : public QWidget {
    Q_OBJECT
public:
    // `onBackToMenu` gets -1 for home, else the entry's position.
    OrderingProductMenuBreadcrumb(const std::vector<Menu>& menuBackStack,
                                  std::function<void(int)> onBackToMenu,
                                  QWidget* parent = nullptr);
    QPushButton* home() const { return home_; }
    const std::vector<QPushButton*>& entries() const { return entries_; }

private:
    QPushButton* home_ = nullptr;
    std::vector<QPushButton*> entries_;
};
