#include "sales_core/cart/order/customer_number.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/dialogs/shop_actions.h"
#include "common/services/log_utils.h"
#include "data/entities/shop/shop_options.h"
#include "resources/s.h"

CustomerNumber::CustomerNumber(Settings settings, QWidget* parent)
    : QWidget(parent), s_(std::move(settings)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 6);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("guests"));
    text_->setAlignment(s_.phoneLayout ? Qt::AlignLeft : Qt::AlignRight);
    layout->addWidget(text_);
    if (s_.phoneLayout) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
        layout->addWidget(line);
    }
    setCursor(Qt::PointingHandCursor);
    hide();
}

void CustomerNumber::showFor(const std::optional<ShopOptions>& options, std::int64_t personNum) {
    const bool shown = options && options->requireSelectNumCustomerFirst;
    setVisible(shown);
    if (shown)
        text_->setText(S::current().numberOfCustomer() + QStringLiteral(": ") + QString::number(personNum));
}

void CustomerNumber::pick() {
    auto run = [](QPointer<CustomerNumber> self, Settings s) -> QCoro::Task<void> {
        const int number = s.pickNumber ? co_await s.pickNumber(self)
                                        : co_await CommonFunc::selectNumOfCustomer(self);
        if (!self || number == 0) co_return;
        if (s.onChanged) s.onChanged(number);
    };
    runGuarded(run(QPointer<CustomerNumber>(this), s_), "CustomerNumber");
}

void CustomerNumber::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) pick();
}
