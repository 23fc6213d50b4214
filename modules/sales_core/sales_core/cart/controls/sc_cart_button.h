#pragma once

#include <QWidget>

#include <functional>

// The basket of the product picker's footer: faded without lines, with a red count badge
// otherwise. A tap opens the cart.
class SCCartButton : public QWidget {
    Q_OBJECT
public:
    SCCartButton(double count, std::function<void()> onTap, QWidget* parent = nullptr);

    void setCount(double count);
    double count() const { return count_; }
    // The badge text, empty when no badge shows: the count without needless decimals.
    QString badgeText() const;
    QSize sizeHint() const override { return {44, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double count_ = 0;
    std::function<void()> onTap_;
};
