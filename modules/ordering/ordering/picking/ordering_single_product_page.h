#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "ordering/picking/ordering_single_product_bloc.h"

class CButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QGridLayout;

// How the product buttons of the single-product sale share two rows: up to 4 in one row, up to
// 7 as 4 and the rest, more as two halves (the first taking the odd one) in a scroller.
struct OrderingSingleItemsLayout {
    std::vector<int> rows;
    bool scrolls = false;
    static OrderingSingleItemsLayout forCount(int count);
};

// The page of "/sales/ordering/single_product": product buttons, sale type, the running total,
// step buttons, a keypad and the pay button. It owns its state machine and closes it with the
// page; the order being built is stored nowhere.
class OrderingSingleProductPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderingSingleProductPage(
        std::optional<OrderingSingleProductEnvironment> env = std::nullopt,
        QWidget* parent = nullptr);
    ~OrderingSingleProductPage() override;

    OrderingSingleProductBloc* bloc() const { return bloc_; }
    CButton* payButton() const { return pay_; }
    QLabel* summaryLabel() const { return summary_; }
    QLineEdit* keypad() const { return keypad_; }
    // A tap on a product button (the configuration page first when it needs one).
    void tapProduct(const Product& product);

private:
    void onState(const OrderingSingleProductState& state);
    void redrawProducts(const OrderingSingleProductState& state);
    void redrawBody(const OrderingSingleProductState& state);

    OrderingSingleProductBloc* bloc_ = nullptr;
    QWidget* productsBox_ = nullptr;
    QRadioButton* byMoney_ = nullptr;
    QRadioButton* byUnit_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* conversion_ = nullptr;
    QLabel* stepsTitle_ = nullptr;
    QWidget* stepsBox_ = nullptr;
    QLabel* keypadTitle_ = nullptr;
    QLineEdit* keypad_ = nullptr;
    CButton* pay_ = nullptr;
};
