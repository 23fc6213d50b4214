#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "ordering/utils/route_push_guard.h"
#include "printing/enum/type_print.h"

class OrderingOrderBloc;
struct OrderingOrderState;
class QLabel;
class QPushButton;
class QToolButton;

enum class LeftButtonAction { save, cartView, cancel };
enum class RightButtonAction { save, pay };

// What the action bar shows for one order state: decided apart from the widgets so that the
// rules (which buttons are offered and enabled, the save's label and print kind) are checked on
// their own.
struct OrderingActionsLook {
    bool hasLines = false;
    bool editAllowed = false;
    bool busy = false;
    bool laundry = false;
    bool pending = false;
    bool takeAwayActive = false;
    std::optional<TypePrint> printKind;
    QString saveLabel;
    double quantity = 0;
    double amount = 0;

    bool enabled() const { return hasLines && !busy; }
    bool saveIconEnabled() const { return editAllowed && hasLines && !busy; }

    static OrderingActionsLook of(const OrderingOrderState& state, bool editAllowed, bool busy,
                                  bool laundry);
};

// The action bar at the foot of the order screens: small actions with the total on top, the main
// buttons below. It keeps no state, redraws on `rebuildActions` and on a change of the busy flag,
// and leaves saving, paying, approving and rejecting to the screen's callbacks.
class OrderingOrderActions : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        bool isCounterOrder = false;
        bool showTakeAway = false;
        bool showMoreButton = false;
        bool showSaveIcon = false;
        std::optional<LeftButtonAction> leftAction;
        RightButtonAction rightAction = RightButtonAction::pay;
        std::function<void(std::optional<TypePrint>)> onSave;
        std::function<void()> onPay;
        std::function<void()> onApprove;
        std::function<void(QString reason, bool printCancelBill, bool pendingOnly)> onReject;
        std::function<void()> onViewCart;
        std::function<void()> onCancel;
        std::function<void(bool takeAway)> onToggleTakeAway;
        bool isPaymentMode = false;
        std::optional<double> displayAmount;
        // Grants and roles; the application's when empty (tests replace them).
        std::function<bool(bool pendingPayment)> editAllowed;
        std::function<bool()> isLaundry;
        std::function<bool()> isCashier;
        std::function<void(const QString&)> showToastError;
    };

    OrderingActionsLook look() const;

    OrderingOrderActions(OrderingOrderBloc* order, Settings settings, QWidget* parent = nullptr);

    QPushButton* leftButton() const { return left_; }
    QPushButton* rightButton() const { return right_; }
    QPushButton* approveButton() const { return approve_; }
    QPushButton* rejectButton() const { return reject_; }
    QToolButton* saveIcon() const { return saveIcon_; }
    QToolButton* takeAwayButton() const { return takeAway_; }
    QToolButton* provisionalButton() const { return provisional_; }
    QToolButton* moreButton() const { return more_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* amountLabel() const { return amount_; }

private:
    void redraw();
    void tapSave();
    void tapReject();
    void toastError(const QString& text) const;

    QPointer<OrderingOrderBloc> order_;
    Settings settings_;
    QToolButton* saveIcon_ = nullptr;
    QToolButton* provisional_ = nullptr;
    QToolButton* takeAway_ = nullptr;
    QToolButton* more_ = nullptr;
    // Pages opened from the more-actions sheet: one at a time, across sheets.
    RoutePushGuard morePages_;
    QLabel* total_ = nullptr;
    QLabel* amount_ = nullptr;
    QPushButton* left_ = nullptr;
    QPushButton* right_ = nullptr;
    QPushButton* approve_ = nullptr;
    QPushButton* reject_ = nullptr;
};
