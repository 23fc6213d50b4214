#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "data/entities/promotion/promotion.h"

class QLabel;

// One row of the promotion picker: the promotion's (and its chosen child's) name, description
// and dates, the reason it cannot be added, and the chosen mark. A disabled row is drawn faded
// and takes no taps.
class SelectPromotionItem : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        Promotion promotion;
        std::optional<Promotion> selectedChild;
        std::optional<bool> selected;  // none: no mark
        bool enabled = true;
        QString reason;
        bool canBuyMore = false;
        bool tablet = true;
        std::function<void()> onTap;
        std::function<void()> onBuyMore;
    };
    explicit SelectPromotionItem(Fields fields, QWidget* parent = nullptr);

    // The bold title: the promotion's and the chosen child's display names joined by " - ".
    static QString titleOf(const Promotion& promotion, const std::optional<Promotion>& child);
    // The "Còn n ngày" count: whole days from `now` to the end date, negative after it; none
    // unless both dates read as dates.
    static std::optional<qint64> daysLeft(const Promotion& promotion, const QDateTime& now);

    bool isEnabledRow() const { return fields_.enabled; }
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fields fields_;
};
