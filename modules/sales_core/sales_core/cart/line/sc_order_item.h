#pragma once

#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/order/order_item.h"

class QLabel;
class QVBoxLayout;
struct OrderMoneyContext;
struct Staff;

// What the host hands the line view besides the line and its order.
struct SCOrderItemSettings {
    bool shaded = false;  // a line already saved: light grey
    bool showTax = false;
    bool canDeleteAdjustments = false;
    bool showDeleteButton = false;
    std::optional<QMargins> contentInsets;  // default 16, 15, 10, 15

    // A changed copy of the line (its own discount or surcharge removed).
    std::function<void(const OrderItem&)> onChanged;
    std::function<void()> onDeletePromotion;
    std::function<void()> onDelete;
    std::function<void()> onTap;
    std::function<void()> onPauseTimeService;
    std::function<void()> onResumeTimeService;

    // Staff named by supplier ids (the line's assigned staff without a commission share); the
    // store's staff when absent.
    std::function<QList<Staff>(const QList<std::int64_t>&)> loadStaffBySupplierIds;
    // Prices hourly lines; without it their billed time reads as nothing.
    std::shared_ptr<const OrderMoneyContext> moneyContext;
};

// The read-only view of one order line, shared by the order screen, the payment screen and the
// online-order cards. It never changes the order: every action goes out through a callback and
// the host decides what it means.
class SCOrderItem : public QFrame {
    Q_OBJECT
public:
    SCOrderItem(OrderItem item, std::shared_ptr<const Order> order, SCOrderItemSettings settings,
                QWidget* parent = nullptr);

    const OrderItem& item() const { return item_; }

    // A free gift without options: quantity, name and total centred on one line.
    static bool isOneLine(const OrderItem& item);
    // Cancelled or moved, or a zero-total line of an order made from a reservation.
    static bool hasLineThrough(const OrderItem& item, const Order& order);
    // The children of a combo-promotion line; closed children only under a cancelled parent.
    static std::vector<OrderItem> comboChildren(const OrderItem& item, const Order& order);
    // The staff names joined by ", ", none when the line has no commission share.
    static std::optional<QString> staffInfo(
        const OrderItem& item,
        const std::function<QList<Staff>(const QList<std::int64_t>&)>& loadStaffBySupplierIds);
    // "1h 30m", "1h ", "45m", "" for 90, 60, 45 and 0 minutes.
    static QString billedTimeText(std::int64_t minutes);
    // The line without its own discount (the surcharge per unit fixed at its current worth), and
    // without its own surcharge.
    static OrderItem withoutDiscount(const OrderItem& item);
    static OrderItem withoutSurcharge(const OrderItem& item);

    // What the delete buttons of the discount and surcharge rows do: a promotion's entry goes to
    // `onDeletePromotion`, a manual one comes back through `onChanged` without it.
    void deleteDiscount();
    void deleteSurcharge();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();
    QWidget* buildPromotionTag();
    QWidget* buildTime();
    QWidget* buildProductPrice();
    QWidget* buildTimeServiceRow();
    QWidget* buildOptionRow(double quantity, const QString& name, double price, bool isNested);
    QWidget* buildComboChild(const OrderItem& child);
    QWidget* buildAdjustedMoneyLine(const QString& objectName, const QString& label, double amount,
                                    std::optional<double> percent, std::function<void()> onDelete,
                                    bool showPositiveSign, bool offerGap);
    QLabel* infoLabel(const QString& objectName, const QString& text, int maxLines);
    QColor statusColor() const;

    OrderItem item_;
    std::shared_ptr<const Order> order_;
    SCOrderItemSettings settings_;
    QVBoxLayout* column_ = nullptr;
};
