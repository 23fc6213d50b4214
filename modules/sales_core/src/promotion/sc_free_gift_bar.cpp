#include "sales_core/promotion/sc_free_gift_bar.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/log_utils.h"
#include "data/entities/promotion/promotion_ext.h"
#include "resources/s.h"

namespace {

QCoro::Task<void> scFreeGiftBarAskStop(QPointer<QWidget> context, QString title,
                                       std::function<void()> confirmed) {
    ViewUtils::ConfirmDialogArgs dialog;
    dialog.title = title;
    dialog.message = S::current().confirmStopApplyingPromotion();
    dialog.yesText = S::current().stopApplying();
    dialog.yesColor = QColor(0xE5, 0x39, 0x35);
    const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(context, dialog);
    if (context && answer == true && confirmed) confirmed();
}

}  // namespace

SCFreeGiftBar::SCFreeGiftBar(Fields fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
    if (!fields_.openPicker) {
        fields_.openPicker = [](QWidget* context, SelectFreeGiftPageArgs args) {
            if (Navigator* navigator = Navigator::maybeOf(context))
                navigator->openNamed(QStringLiteral("/sales/ordering/select_free_gift"),
                                     QVariant::fromValue(std::move(args)));
        };
    }
    if (!fields_.confirmStop) {
        fields_.confirmStop = [](QWidget* context, const Promotion& promotion,
                                 std::function<void()> confirmed) {
            runGuarded(scFreeGiftBarAskStop(context, PromotionExt::displayName(promotion),
                                            std::move(confirmed)),
                       "SCFreeGiftBar stop");
        };
    }
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (fields_.promotions.empty()) {
        hide();
        return;
    }
    const int radius = fields_.tablet ? 10 : 4;
    setStyleSheet(QStringLiteral("SCFreeGiftBar { background: white; border-top-left-radius: %1px; "
                                 "border-top-right-radius: %1px }")
                      .arg(radius));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setSpacing(16);
    for (const Promotion& p : fields_.promotions) {
        const bool applied = std::any_of(
            fields_.appliedPromotions.begin(), fields_.appliedPromotions.end(),
            [&](const Promotion& a) { return a.promotionId && a.promotionId == p.promotionId; });
        const bool active = fields_.canApplyTogether && fields_.canApplyTogether(p);
        auto* chip = new QPushButton(QStringLiteral("🪙 ┊ ") + PromotionExt::displayName(p) +
                                     (applied ? QStringLiteral("  ✓") : QString()));
        chip->setObjectName(QStringLiteral("giftChip"));
        chip->setFixedHeight(fields_.tablet ? 40 : 36);
        chip->setEnabled(active);
        chip->setStyleSheet(active ? QStringLiteral("border: 2px solid #1E88E5; border-radius: 8px; color: #1E88E5")
                                   : QStringLiteral("border: 2px solid grey; border-radius: 8px; color: grey"));
        connect(chip, &QPushButton::clicked, this, [this, p] { tapPromotion(p); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    outer->addWidget(scroll);
}

std::vector<OrderItem> SCFreeGiftBar::giftLinesOf(const Order& order, const Promotion& promotion) {
    std::vector<OrderItem> lines;
    for (const OrderItem& line : order.orderItems.items()) {
        if (promotion.promotionId && line.discountId == promotion.promotionId) lines.push_back(line);
    }
    return lines;
}

void SCFreeGiftBar::tapPromotion(const Promotion& promotion) {
    const double allowed = fields_.allowedGifts ? fields_.allowedGifts(promotion) : 0;
    std::vector<OrderItem> lines = giftLinesOf(fields_.order, promotion);
    double taken = 0;
    for (const OrderItem& line : lines) taken += line.number;
    if (taken >= allowed) {
        if (!fields_.confirmStop) return;
        auto onStop = fields_.onStop;
        fields_.confirmStop(this, promotion, [onStop, lines] {
            if (onStop) onStop(lines);
        });
        return;
    }
    SelectFreeGiftPageArgs args;
    args.promotion = promotion;
    args.maxTotalQuantity = allowed;
    args.orderItems = std::move(lines);
    auto onSubmit = fields_.onSubmit;
    args.onSubmit = [onSubmit, promotion](std::vector<FreeGiftChoice> chosen) {
        if (onSubmit) onSubmit(promotion, std::move(chosen));
    };
    args.getMaxSelectableQuantities = fields_.getMaxSelectableQuantities;
    if (fields_.openPicker) fields_.openPicker(this, std::move(args));
}
