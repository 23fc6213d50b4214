#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_item_setup.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"

namespace QCoro {
template <typename T>
class Task;
}
struct EditOrderItemPageArgs;

// The pages a line opens; tests replace them.
struct QuickPaymentLinePages {
    // The line editor ("/sales/ordering/edit_order_item").
    std::function<void(QWidget* context, EditOrderItemPageArgs args)> openEditor;
    // The hourly line's page: `onUpdate` takes the changed line, `onPauseAndSave` the line to
    // pause and save. None while that page is not part of the application.
    std::function<void(QWidget* context, OrderItem line, std::function<void(OrderItem)> onUpdate,
                       std::function<void(OrderItem)> onPauseAndSave)>
        openHourly;
    std::function<bool(const QString& permission)> isGranted;
    std::function<bool(const QString& permission)> checkAndNoti;

    static QuickPaymentLinePages standard();
};

// The machines a line talks to.
struct QuickPaymentLineMachines {
    QPointer<OrderingOrderBloc> order;
    QPointer<OrderingProductBloc> products;
    QPointer<OrderingStockCubit> stock;
};

// One line of the quick-payment order: the shared cart line on phones, a row with a quantity
// counter and a price field on tablets. Every change is an event to the order machine. The
// line's product is looked up once; until it is known only deleting the line does anything,
// since every other change rebuilds the line from its product.
class QuickPaymentOrderItem : public QWidget {
    Q_OBJECT
public:
    QuickPaymentOrderItem(OrderItem line, int position, bool showTax, bool tablet,
                          QuickPaymentLineMachines machines,
                          QuickPaymentLinePages pages = QuickPaymentLinePages::standard(),
                          QWidget* parent = nullptr);

    const OrderItem& line() const { return line_; }
    const std::optional<Product>& product() const { return product_; }
    // Whether a tap opens anything: not on a free gift nor an invalid line.
    bool isTappable() const;
    QWidget* priceField() const { return priceField_; }
    QWidget* counter() const { return counter_; }

    void tapItem();
    void changeItem(const OrderItem& line, const std::optional<OrderItemSpec>& setup);
    void deleteItem();
    void updatePrice(const QString& text);
    void updateQuantity(double quantity);
    void deleteDiscount();
    void deleteSurcharge();
    void pauseTimeService();
    void resumeTimeService();
    void deletePromotion();

    // The hourly line with its clock stopped now, or running again from its first start; none
    // when there is nothing to stop (or to restart).
    static std::optional<OrderItem> withClockPaused(const OrderItem& line, const QDateTime& now);
    static std::optional<OrderItem> withClockResumed(const OrderItem& line);
    // The line's combo children: every child under a cancelled combo, else the open ones.
    static std::vector<OrderItem> comboChildren(const OrderItem& line, const Order& order);

signals:
    void productLoaded();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> loadProduct();
    void build();
    void buildTablet();
    OrderItemSpec setupWithChildren() const;
    bool granted(const QString& permission) const;

    OrderItem line_;
    int position_ = 1;
    bool showTax_ = false;
    bool tablet_ = false;
    QuickPaymentLineMachines machines_;
    QuickPaymentLinePages pages_;
    std::optional<Product> product_;
    QWidget* priceField_ = nullptr;
    QWidget* counter_ = nullptr;
};
