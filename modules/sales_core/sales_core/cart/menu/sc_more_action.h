#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "common/models/select_model.h"
#include "sales_core/cart/adjustment/sc_more_adjustment_option.h"

class CAppBarAction;
namespace QCoro {
template <typename T>
class Task;
}

// The quick table or ticket entry of the table map: asks for a name, hands it to `onCreate`.
struct SCCreateOrderQuick {
    std::function<void(const QString&)> onCreate;
};
struct SCMoreOnlySaveOption {
    std::function<void(QWidget*)> onTap;
};
struct SCMorePrintProvisionalOption {
    std::function<void(QWidget*)> onTap;
};
struct SCMoreShiftOptions {
    std::function<void()> onDone;
};
struct SCMoreOrderHistoryOption {};
struct SCMoreOpenCashDrawerOption {};

// What the menu reaches outside itself; tests replace it.
struct SCMoreActionEnvironment {
    std::function<bool(const QString& permission)> isGranted;
    std::function<bool()> isShiftOpen;
    // The current shift still has own orders waiting for upload or whose upload failed.
    std::function<bool()> hasUnsyncedShiftOrders;
    std::function<void(QWidget*, const QString& route)> pushNamed;
    // The open-shift and close-shift pages, which take their done callback in their arguments.
    std::function<void(QWidget*, const QString& route, std::function<void()> onDone)> openShiftPage;
    std::function<void()> openCashDrawer;
    std::function<void()> logOpenCashDrawer;
    std::function<void(const QString&)> showToastError;
    // The quick entry dialog: the typed text, or none when closed without confirming.
    std::function<QCoro::Task<std::optional<QString>>(QWidget*)> askTableName;

    static SCMoreActionEnvironment standard();
};

// The "more" button of the sales screens' title bars: an entry for each option the screen
// hands it, in a fixed order, with separators before the shift and history groups.
class SCMoreAction : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<SCCreateOrderQuick> createOrderQuick;
        std::optional<SCMoreAdjustmentOption> discountOption;
        std::optional<SCMoreAdjustmentOption> surchargeOption;
        std::optional<SCMoreAdjustmentOption> taxOption;
        std::optional<SCMoreOnlySaveOption> onlySaveOption;
        std::optional<SCMoreOrderHistoryOption> orderHistoryOption;
        std::optional<SCMoreShiftOptions> shiftOptions;
        std::optional<SCMorePrintProvisionalOption> printProvisionalOption;
        std::optional<SCMoreOpenCashDrawerOption> openCashDrawerOption;
        std::optional<std::pair<std::optional<QString>, std::function<void(QWidget*)>>>
            treatmentUsageEntry;
    };

    explicit SCMoreAction(Options options,
                          SCMoreActionEnvironment env = SCMoreActionEnvironment::standard(),
                          QWidget* parent = nullptr);

    // The menu as it stands now (permissions are read on every opening).
    QList<SelectModel> entries() const;
    // Runs the entry `key` as if chosen from the menu; a key without its option does nothing.
    void choose(const QString& key);
    CAppBarAction* menuButton() const { return action_; }

private:
    void createOrderQuickly();

    Options o_;
    SCMoreActionEnvironment env_;
    CAppBarAction* action_ = nullptr;
};
