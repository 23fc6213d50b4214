#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

#include "ordering/product/product_grid_rules.h"

class QLabel;

// A product (or sub-menu) of the grid: square image with the order's quantity badge and its
// decrease button, the "Hết hàng" or blocking pill, the name, the price row and the stock left.
// Only an active card takes taps; a long press needs an available, enabled card.
class OrderingProductItemCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> onTap;
        std::function<void()> onLongPress;
        std::function<void()> onDecrease;
        std::function<void(const QString&)> showError;
    };
    OrderingProductItemCard(ProductEntryLook look, Actions actions, QWidget* parent = nullptr);

    const ProductEntryLook& look() const { return look_; }
    bool hasTapAction() const;
    bool hasLongPressAction() const;
    // The pill over the image: "Hết hàng", the blocking text, or nothing.
    QString pillText() const;
    QString stockLineText() const;
    void tap();
    void longPress();
    void decrease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void handle(bool longPressed);

    ProductEntryLook look_;
    Actions actions_;
    QLabel* stockLine_ = nullptr;
    QLabel* pill_ = nullptr;
    QElapsedTimer pressed_;
};
