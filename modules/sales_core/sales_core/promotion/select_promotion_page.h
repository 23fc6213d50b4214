#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "sales_core/promotion/select_promotion_bloc.h"
#include "sales_core/promotion/select_promotion_page_args.h"

class Debouncer;
class QLineEdit;
class QPushButton;
class QTabBar;
class QVBoxLayout;
class SelectPromotionItem;

// The promotion picker screen ("/sales/ordering/select_promotion"): a code entry, the sale-channel
// tabs, the promotions by kind with the reason a promotion cannot be added, and the submit
// button. It answers through the arguments' `onSubmit`; the caller closes it.
class SelectPromotionPage : public QWidget {
    Q_OBJECT
public:
    // The standard environment when none is given.
    explicit SelectPromotionPage(SelectPromotionPageArgs args,
                                 std::optional<SelectPromotionEnvironment> env = std::nullopt,
                                 QWidget* parent = nullptr);
    ~SelectPromotionPage() override;

    // The route's builder.
    static QWidget* create(const SelectPromotionPageArgs& args);

    // Child promotions of a lucky-wheel group, read from its stored JSON list; none when the
    // list is missing or unreadable.
    static std::vector<Promotion> childPromotionsOf(const Promotion& group);

    SelectPromotionBloc* bloc() const { return bloc_; }
    const std::vector<SelectPromotionItem*>& rows() const { return rows_; }
    void submit();
    void applyCode(std::optional<QString> code);
    void tapPromotion(const Promotion& promotion);
    void chooseChild(const Promotion& child);

private:
    void onState(const SelectPromotionState& state);
    void rebuildTabs(const SelectPromotionState& state);
    void rebuildItems(const SelectPromotionState& state);
    void submitByCode(const Promotion& promotion, std::optional<OrderCustomer> customer);

    SelectPromotionPageArgs args_;
    SelectPromotionBloc* bloc_;
    std::unique_ptr<Debouncer> searchPause_;
    QLineEdit* search_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* applyCode_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listLayout_ = nullptr;
    std::vector<SelectPromotionItem*> rows_;
    bool validateRequested_ = false;
    bool tablet_ = true;
};
