#include "sales_core/cart/customer/sc_customer_bar.h"

#include <QCoro/QCoroTask>
#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/images/c_avatar.h"
#include "common/controls/theme/app_dimen.h"
#include "common/services/log_utils.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "sales_core/cart/controls/cart_colors.h"
#include "sales_core/cart/controls/cart_number_text.h"
#include "sales_core/cart/controls/sc_delete_button.h"

namespace {

// A widget that reports a click on itself.
class CustomerBarTapArea : public QWidget {
public:
    CustomerBarTapArea(QWidget* parent, std::function<void()> onTap)
        : QWidget(parent), onTap_(std::move(onTap)) {
        if (onTap_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

namespace {
CartCustomerPages& cartCustomerApplicationPages() {
    static CartCustomerPages pages;
    return pages;
}
}  // namespace

void CartCustomerPages::setApplicationPages(CartCustomerPages pages) {
    cartCustomerApplicationPages() = std::move(pages);
}

const CartCustomerPages& CartCustomerPages::applicationPages() { return cartCustomerApplicationPages(); }

SCCustomerBar::SCCustomerBar(Settings settings, QWidget* parent)
    : QWidget(parent), s_(std::move(settings)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const bool hasCustomer = s_.customer && s_.customer->isCustomer();
    if (s_.hideWhenEmpty && !hasCustomer) {
        if (s_.placeholder) {
            outer->addWidget(s_.placeholder);
        } else {
            hide();
        }
        return;
    }
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("customerRow"));
    const double height = s_.height.value_or(AppDimen::current().isTablet() ? 60 : 56);
    row->setFixedHeight(static_cast<int>(height));
    if (hasCustomer) {
        buildCustomerRow(row);
    } else if (s_.placeholder) {
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(s_.placeholder);
    } else {
        buildSearchRow(row);
    }
    outer->addWidget(row);

    if (hasCustomer && s_.loyalty && s_.loyalty->applicablePoint.value_or(0) != 0 && s_.onRemovePoints) {
        auto* points = new QWidget(this);
        points->setObjectName(QStringLiteral("pointsRow"));
        auto* h = new QHBoxLayout(points);
        h->setContentsMargins(12, 4, 12, 4);
        h->addWidget(new QLabel(QStringLiteral("🪙"), points));
        auto* text = new QLabel(S::current().usePoints(cartPlainNumber(*s_.loyalty->applicablePoint)),
                                points);
        text->setObjectName(QStringLiteral("usePoints"));
        h->addWidget(text, 1);
        NumberFormatOptions money;
        money.showPositiveSign = true;
        auto* value = new QLabel(
            NumberFormatUtils::format(-s_.loyalty->applicablePrice.value_or(0), money), points);
        value->setObjectName(QStringLiteral("pointsValue"));
        value->setStyleSheet(QStringLiteral("font-weight:bold;"));
        h->addWidget(value);
        h->addWidget(new SCDeleteButton(CartColors::kRed, s_.onRemovePoints, points));
        outer->addWidget(points);
    }
    const bool prepaidKnown =
        hasCustomer && ((s_.customer->scanCardId && !s_.customer->scanCardId->isEmpty()) ||
                        (s_.customer->customerUsername && !s_.customer->customerUsername->isEmpty()));
    if (prepaidKnown && s_.onUsePrepaidCard) {
        auto* prepaid = new QWidget(this);
        prepaid->setObjectName(QStringLiteral("prepaidRow"));
        auto* h = new QHBoxLayout(prepaid);
        h->setContentsMargins(12, 4, 12, 4);
        auto* tag = new QPushButton(S::current().usePrepaidCard(), prepaid);
        tag->setObjectName(QStringLiteral("prepaidTag"));
        connect(tag, &QPushButton::clicked, this, [this] { usePrepaidCard(); });
        h->addWidget(tag);
        const QString balance =
            s_.loyalty ? NumberFormatUtils::format(s_.loyalty->prepaidBalance.value_or(0)) : QString();
        auto* text = new QLabel(S::current().balance() + QStringLiteral(": ") + balance, prepaid);
        text->setObjectName(QStringLiteral("balance"));
        h->addWidget(text, 1);
        outer->addWidget(prepaid);
    }
    if (s_.showDivider) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
        outer->addWidget(line);
    }
}

void SCCustomerBar::buildSearchRow(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 4, 0);
    auto* field = new CustomerBarTapArea(row, [this] { openPicker(); });
    field->setObjectName(QStringLiteral("searchField"));
    auto* f = new QHBoxLayout(field);
    f->setContentsMargins(8, 0, 8, 0);
    f->addWidget(new QLabel(QStringLiteral("🔍"), field));
    auto* hint = new QLabel(S::current().enterCustomerName(), field);
    hint->setStyleSheet(QStringLiteral("color:%1;").arg(CartColors::kGrey.name()));
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    f->addWidget(hint, 1);
    layout->addWidget(field, 1);
    auto* add = new QToolButton(row);
    add->setObjectName(QStringLiteral("addCustomer"));
    add->setText(QStringLiteral("➕"));
    add->setAutoRaise(true);
    connect(add, &QToolButton::clicked, this, [this] { openAddCustomer(); });
    layout->addWidget(add);
}

void SCCustomerBar::buildCustomerRow(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 4, 0);
    auto* tap = new CustomerBarTapArea(row, s_.canOpenDetail ? std::function<void()>([this] { openDetail(); })
                                                              : std::function<void()>());
    auto* h = new QHBoxLayout(tap);
    h->setContentsMargins(0, 0, 0, 0);
    CAvatarFields avatar;
    avatar.url = s_.customer->image;
    avatar.size = s_.avatarSize;
    h->addWidget(new CAvatar(avatar, tap));
    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(s_.customer->name.value_or(QString()), tap);
    name->setObjectName(QStringLiteral("customerName"));
    name->setStyleSheet(QStringLiteral("font-weight:500;"));
    texts->addWidget(name);
    auto* second = new QLabel(secondLine(*s_.customer, s_.loyalty), tap);
    second->setObjectName(QStringLiteral("secondLine"));
    second->setStyleSheet(QStringLiteral("color:%1;").arg(CartColors::kGrey.name()));
    texts->addWidget(second);
    h->addLayout(texts, 1);
    layout->addWidget(tap, 1);
    if (s_.canRemove) {
        auto* remove = new SCDeleteButton(CartColors::kGrey, [this] { this->remove(); }, row);
        remove->setObjectName(QStringLiteral("removeCustomer"));
        layout->addWidget(remove);
    }
}

QString SCCustomerBar::secondLine(const CartCustomerView& customer,
                                  const std::optional<CustomerLoyalty>& loyalty) {
    QString text = customer.phone.value_or(QString());
    if (loyalty)
        text += QStringLiteral(" | ") + cartPlainNumber(loyalty->totalPoint) + QStringLiteral(" ") +
                S::current().point().toLower();
    return text;
}

bool SCCustomerBar::paidByOwnTreatmentCard(const CartCustomerView& customer,
                                           const QList<PaymentMethodDto>& payments) {
    return std::any_of(payments.begin(), payments.end(), [&](const PaymentMethodDto& p) {
        return p.assetType == 6 && p.customerTreatmentCardId != 0 && customer.id &&
               p.customerId == *customer.id;
    });
}

void SCCustomerBar::toast(const QString& text) const {
    if (s_.pages.showToastError) {
        s_.pages.showToastError(text);
    } else {
        ViewUtils::showToastError(text);
    }
}

void SCCustomerBar::remove() {
    if (!s_.customer) return;
    if (paidByOwnTreatmentCard(*s_.customer, s_.paymentMethods)) {
        toast(S::current().cannotDeleteCustomerWithTreatmentCard());
        return;
    }
    if (s_.onChanged) s_.onChanged(std::nullopt);
}

void SCCustomerBar::usePrepaidCard() {
    if (!s_.customer) return;
    if (!s_.customer->scanCardId || s_.customer->scanCardId->isEmpty()) {
        toast(S::current().customerDoesNotExistPrepaidCard());
        return;
    }
    if (s_.onUsePrepaidCard) s_.onUsePrepaidCard(*s_.customer->scanCardId);
}

void SCCustomerBar::openPicker() {
    if (!s_.pages.selectCustomer) return;
    auto run = [](QPointer<SCCustomerBar> self, Settings s) -> QCoro::Task<void> {
        const std::optional<CartCustomerView> chosen = co_await s.pages.selectCustomer(self);
        if (self && chosen && s.onChanged) s.onChanged(chosen);
    };
    runGuarded(run(QPointer<SCCustomerBar>(this), s_), "SCCustomerBar picker");
}

void SCCustomerBar::openAddCustomer() {
    if (!s_.pages.addCustomer) return;
    auto run = [](QPointer<SCCustomerBar> self, Settings s) -> QCoro::Task<void> {
        const std::optional<CartCustomerView> created = co_await s.pages.addCustomer(self);
        if (self && created && s.onChanged) s.onChanged(created);
    };
    runGuarded(run(QPointer<SCCustomerBar>(this), s_), "SCCustomerBar add");
}

void SCCustomerBar::openDetail() {
    if (!s_.pages.openDetail || !s_.customer) return;
    auto run = [](QPointer<SCCustomerBar> self, Settings s) -> QCoro::Task<void> {
        const auto answer = co_await s.pages.openDetail(self, *s.customer);
        if (self && answer && s.onChanged) s.onChanged(*answer);
    };
    runGuarded(run(QPointer<SCCustomerBar>(this), s_), "SCCustomerBar detail");
}
