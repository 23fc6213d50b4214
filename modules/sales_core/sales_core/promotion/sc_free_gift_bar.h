#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "data/entities/order/order.h"
#include "data/entities/promotion/promotion.h"
#include "sales_core/promotion/free_gift_selection.h"
#include "sales_core/promotion/select_free_gift_page.h"

// The bar of the order's free-gift promotions above the product and checkout screens. A tap on
// a promotion opens the gift picker, or, once all its gifts are taken, offers to stop it. The
// bar changes nothing itself: its owner adds the chosen gifts or deletes the gift lines.
class SCFreeGiftBar : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        std::vector<Promotion> promotions;
        std::vector<Promotion> appliedPromotions;
        Order order;
        MaxSelectableQuantities getMaxSelectableQuantities;
        std::function<void(Promotion, std::vector<FreeGiftChoice>)> onSubmit;
        std::function<void(std::vector<OrderItem>)> onStop;
        // Whether each promotion may be applied beside the order's others (by promotion id);
        // set by the order's state machine.
        std::function<bool(const Promotion&)> canApplyTogether;
        // PromotionHelper::calculateTotalGiftItems of a promotion and the order.
        std::function<double(const Promotion&)> allowedGifts;
        // Opens the gift picker; the standard opener pushes its route.
        std::function<void(QWidget* context, SelectFreeGiftPageArgs args)> openPicker;
        // Asks whether to stop the promotion; calls `confirmed` on yes.
        std::function<void(QWidget* context, const Promotion& promotion,
                           std::function<void()> confirmed)>
            confirmStop;
        bool tablet = true;
    };
    explicit SCFreeGiftBar(Fields fields, QWidget* parent = nullptr);

    // The order's lines of the promotion's gifts.
    static std::vector<OrderItem> giftLinesOf(const Order& order, const Promotion& promotion);

    void tapPromotion(const Promotion& promotion);

private:
    Fields fields_;
};
