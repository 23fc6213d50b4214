#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "common/enums/tax_promotion_enums.h"
#include "data/entities/order/discharge_dto.h"
#include "sales_core/cart/adjustment/edit_order_discharge_args.h"

class PercentSwitch;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
struct ShopOptions;
namespace QCoro {
template <typename T>
class Task;
}

// What the editor reads outside itself: the local shop settings (presets and tax mode), the
// screen size, the toasts and the note suggestions.
struct EditOrderDischargeEnvironment {
    std::function<std::optional<ShopOptions>()> shopOptions;
    std::function<bool(const QWidget*)> isTablet;
    std::function<void(const QString&)> showToastError;
    std::function<QCoro::Task<std::optional<QString>>(QWidget*, SuggestionEnum)> pickSuggestion;

    static EditOrderDischargeEnvironment standard();
};

// The order-level discount or surcharge editor: a quick tab that types one value (percentage or
// amount, with a reason) and a list tab that ticks the shop's presets of the kind. It reports
// only through the arguments' `onApply`; it reads local data only and saves nothing.
class EditOrderDischargePage : public QWidget {
    Q_OBJECT
public:
    explicit EditOrderDischargePage(EditOrderDischargeArgs args,
                                    EditOrderDischargeEnvironment env =
                                        EditOrderDischargeEnvironment::standard(),
                                    QWidget* parent = nullptr);

    // Columns of the preset list: three on a tablet when the count is a multiple of 3, else two;
    // one on a phone.
    static int presetColumnCount(int presetCount, bool tablet);
    // The preset's row text: "<name> (<value>)" and " - <fund>" for a fund-bound preset.
    static QString presetLabel(const DischargeDto& preset, bool taxByProduct);

    bool isPercent() const { return isPercent_; }
    bool afterFlg() const { return afterFlg_; }
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* reasonField() const { return reason_; }
    QCheckBox* afterBox() const { return afterBox_; }
    QTabWidget* tabs() const { return tabs_; }
    const QList<DischargeDto>& presets() const { return allItems_; }
    const QList<DischargeDto>& selectedItems() const { return selectedItems_; }
    int listColumns() const { return listColumns_; }

    void togglePercent(bool toPercent);
    // Ticks or unticks the preset at `index` of the list; a preset bound to a fund that the order's
    // payment does not use is refused with a toast naming the fund.
    void togglePreset(int index);
    bool isTicked(const DischargeDto& preset) const;
    void applyQuick();
    void applyList();

private:
    QWidget* buildQuickTab();
    QWidget* buildListTab();
    void refreshTicks();
    void closeSelf();
    double typedNumber() const;

    EditOrderDischargeArgs args_;
    EditOrderDischargeEnvironment env_;
    bool isPercent_ = true;
    bool afterFlg_ = false;
    bool taxByProduct_ = false;
    QList<DischargeDto> allItems_;
    QList<DischargeDto> selectedItems_;
    QList<QCheckBox*> presetBoxes_;
    QLineEdit* amount_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QCheckBox* afterBox_ = nullptr;
    PercentSwitch* switch_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    int listColumns_ = 1;
};
