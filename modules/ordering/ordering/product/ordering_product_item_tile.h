#pragma once

#include <QWidget>

#include <functional>

#include "ordering/product/product_grid_rules.h"

class QLabel;

// A product (or sub-menu) of the list: image, name, price row and stock line, and a quantity
// stepper at the right end. An out-of-stock or disabled tile lies under a dark cover that takes
// its taps.
class OrderingProductItemTile : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onTap;
        std::function<void()> onDecrease;
        std::function<void(const QString&)> showError;
    };
    OrderingProductItemTile(ProductEntryLook look, Actions actions, QWidget* parent = nullptr);

    const ProductEntryLook& look() const { return look_; }
    bool covered() const;
    // The cover's text: "HẾT HÀNG" over an enabled tile, nothing over a disabled one.
    QString coverText() const;
    bool stockLineShown() const;
    QString stockLineText() const;
    void tap();
    void decrease();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProductEntryLook look_;
    Actions actions_;
    QLabel* stockLine_ = nullptr;
    QWidget* cover_ = nullptr;
};
