#pragma once

#include <QWidget>

class OrderingPageTablet;

// The counter sale ("/sales/ordering/at_counter"): the tablet order screen as the counter screen,
// which starts a fresh order after every save or payment.
class AtCounterPage : public QWidget {
    Q_OBJECT
public:
    explicit AtCounterPage(QWidget* parent = nullptr);

    OrderingPageTablet* screen() const { return screen_; }

private:
    OrderingPageTablet* screen_ = nullptr;
};
