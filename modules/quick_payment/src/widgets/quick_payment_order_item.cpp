#include "quick_payment/widgets/quick_payment_order_item.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariant>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/numbers/counter.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/permission_ext.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order_item_attributes.h"
#include "domain/order_engine/time_service_info.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "ordering/product/ordering_stock_cubit.h"
#include "ordering/utils/ordering_utils.h"
#include "resources/s.h"
#include "sales_core/cart/controls/sc_delete_button.h"
#include "sales_core/cart/line/sc_order_item.h"
#include "sales_core/cart/order/edit_order_item_page.h"

namespace {

constexpr std::int64_t kHourlyProductType = 10;
constexpr char kEditOrderItemRoute[] = "/sales/ordering/edit_order_item";

bool quickLineOpenSession(const OrderItem& line, bool wantRunning) {
    if (line.productType.value_or(0) != kHourlyProductType || !line.timeOfUse) return false;
    const Json json = Json::parse(line.timeOfUse->toStdString(), nullptr, false);
    if (!json.is_object()) return false;
    const TimeServiceInfo info = TimeServiceInfo::fromJson(json, Clock::instance().now());
    if (!info.session) return false;
    const bool running = info.session->start && !info.session->end;
    return wantRunning ? running : info.session->end.has_value();
}

// The line's time record, none when it has none or it does not read.
std::optional<TimeServiceInfo> quickLineTime(const OrderItem& line) {
    if (!line.timeOfUse || line.timeOfUse->isEmpty()) return std::nullopt;
    const Json json = Json::parse(line.timeOfUse->toStdString(), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return TimeServiceInfo::fromJson(json, Clock::instance().now());
}

QLabel* quickLineLabel(const QString& text, const QColor& color, int maxLines = 1,
                       bool bold = false) {
    auto* label = new QLabel(text);
    label->setWordWrap(maxLines > 1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// An adjustment row of a tablet line: icon and label (blue, red below zero), the percent in
// brackets, a delete button when one is given, the signed amount.
QWidget* quickLineAdjustedMoney(const QString& objectName, const QString& glyph,
                                const QString& label, double amount, double percent,
                                std::function<void()> onDelete) {
    auto* row = new QWidget;
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QColor color = amount >= 0 ? QColor(0x19, 0x76, 0xd2) : QColor(0xe5, 0x39, 0x35);
    auto* icon = quickLineLabel(glyph, color);
    icon->setFont(QFont(QStringLiteral("Material Icons")));
    layout->addWidget(icon);
    QString text = label;
    if (percent != 0)
        text += QStringLiteral(" (") + NumberFormatUtils::formatPercent(percent / 100) +
                QStringLiteral(")");
    layout->addWidget(quickLineLabel(text, color, 2), 1);
    if (onDelete) layout->addWidget(new SCDeleteButton(QColor(0xff, 0x98, 0x00), onDelete));
    NumberFormatOptions signedMoney;
    signedMoney.showPositiveSign = true;
    layout->addWidget(quickLineLabel(NumberFormatUtils::format(amount, signedMoney), color));
    return row;
}

}  // namespace

QuickPaymentLinePages QuickPaymentLinePages::standard() {
    QuickPaymentLinePages pages;
    pages.openEditor = [](QWidget* context, EditOrderItemPageArgs args) {
        ViewUtils::OpenPageArgs open;
        open.canDismiss = true;
        runGuarded(
            [](QWidget* context, EditOrderItemPageArgs args,
               ViewUtils::OpenPageArgs open) -> QCoro::Task<void> {
                co_await ViewUtils::openPage(
                    context, QVariant::fromValue(args),
                    [args] { return new EditOrderItemPage(args); },
                    QString::fromLatin1(kEditOrderItemRoute), open);
            }(context, std::move(args), open),
            "quick payment line editor");
    };
    pages.isGranted = [](const QString& key) {
        const auto permission = enumFromKey<Permission>(key);
        return permission && PermissionExt::isGranted(*permission);
    };
    pages.checkAndNoti = [](const QString& key) {
        const auto permission = enumFromKey<Permission>(key);
        return permission && PermissionExt::checkAndNoti(*permission);
    };
    return pages;
}

QuickPaymentOrderItem::QuickPaymentOrderItem(OrderItem line, int position, bool showTax,
                                             bool tablet, QuickPaymentLineMachines machines,
                                             QuickPaymentLinePages pages, QWidget* parent)
    : QWidget(parent),
      line_(std::move(line)),
      position_(position),
      showTax_(showTax),
      tablet_(tablet),
      machines_(std::move(machines)),
      pages_(std::move(pages)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    runGuarded(loadProduct(), "quick payment line product");
}

QCoro::Task<void> QuickPaymentOrderItem::loadProduct() {
    QPointer<QuickPaymentOrderItem> self(this);
    std::optional<Product> found;
    if (line_.productId != 0) {
        QPointer<OrderingProductBloc> products = machines_.products;
        if (!products) co_return;
        found = co_await products->getAdjustedProductById(line_.productId);
    } else {
        found = OrderingUtils::convertOrderItemToExternalProduct(line_);
    }
    if (!self) co_return;
    product_ = std::move(found);
    emit productLoaded();
}

bool QuickPaymentOrderItem::isTappable() const {
    return !OrderItemAttributeExt::isFreeGift(line_) && OrderItemAttributeExt::isValid(line_);
}

bool QuickPaymentOrderItem::granted(const QString& permission) const {
    return pages_.isGranted && pages_.isGranted(permission);
}

std::vector<OrderItem> QuickPaymentOrderItem::comboChildren(const OrderItem& line,
                                                            const Order& order) {
    std::vector<OrderItem> out;
    const bool cancelled = line.status.value_or(0) == 5;
    for (const OrderItem& other : order.orderItems.items()) {
        if (other.orderProductParentId != line.orderProductLocalId) continue;
        const std::int64_t status = other.status.value_or(0);
        if (cancelled || (status != 5 && status != 8)) out.push_back(other);
    }
    return out;
}

OrderItemSpec QuickPaymentOrderItem::setupWithChildren() const {
    std::vector<OrderItem> children;
    if (OrderItemAttributeExt::isComboPromotion(line_) && machines_.order) {
        for (const OrderItem& other : machines_.order->state().order().orderItems.items()) {
            if (other.orderProductParentId == line_.orderProductLocalId) children.push_back(other);
        }
    }
    return OrderItemSpec::fromOrderItem(line_, children.empty() ? nullptr : &children);
}

void QuickPaymentOrderItem::changeItem(const OrderItem& line,
                                       const std::optional<OrderItemSpec>& setup) {
    if (!product_ || !machines_.order) return;
    OnUpdateOrderItem update;
    update.line = line;
    update.setup = setup;
    update.product = *product_;
    machines_.order->add(std::move(update));
}

void QuickPaymentOrderItem::deleteItem() {
    if (!machines_.order) return;
    OnDeleteOrderItem remove;
    remove.lines = std::vector<OrderItem>{line_};
    machines_.order->add(std::move(remove));
}

void QuickPaymentOrderItem::tapItem() {
    if (!isTappable()) return;
    const QString priceKey = enumKey(Permission::changeProductSellingPrice);
    if (!pages_.checkAndNoti || !pages_.checkAndNoti(priceKey)) return;
    QPointer<QuickPaymentOrderItem> self(this);
    if (line_.productType.value_or(0) == kHourlyProductType) {
        if (!pages_.openHourly) return;
        QPointer<OrderingOrderBloc> order = machines_.order;
        pages_.openHourly(
            this, line_,
            [self](OrderItem changed) {
                if (self) self->changeItem(changed, std::nullopt);
            },
            [self](OrderItem changed) {
                // Pausing and saving belongs to the order machine's hourly handling; until it has
                // that event the paused line is taken into the open order like any change.
                if (self) self->changeItem(changed, std::nullopt);
            });
        return;
    }
    if (!product_ || !pages_.openEditor) return;
    EditOrderItemPageArgs args;
    args.item = line_;
    args.product = *product_;
    if (OrderItemAttributeExt::isComboPromotion(line_) && machines_.order)
        args.comboChildren = comboChildren(line_, machines_.order->state().order());
    args.canEditPrice = product_->priceEditableFlg.value_or(0) == 1 && granted(enumKey(Permission::changeProductSellingPrice));
    args.showDiscountTab = granted(enumKey(Permission::allowOrderDiscountSurcharge));
    QPointer<OrderingStockCubit> stock = machines_.stock;
    const std::int64_t productId = line_.productId;
    args.stockLimit = [stock, productId](const OrderItemSpec&) -> std::optional<double> {
        if (!stock || productId == 0) return std::nullopt;
        return stock->getMaxSelectableQuantity(productId);
    };
    const OrderItem current = line_;
    args.onSubmit = [self, current](std::optional<OrderItemSpec> setup,
                                    std::optional<OrderItem> changed) {
        if (!self) return;
        if (setup) self->changeItem(current, setup);
        else if (changed) self->changeItem(*changed, std::nullopt);
    };
    pages_.openEditor(this, std::move(args));
}

void QuickPaymentOrderItem::updatePrice(const QString& text) {
    if (!product_) return;
    OrderItemSpec setup = setupWithChildren();
    if (const std::optional<double> price = NumberFormatUtils::parseDouble(text)) setup.price = *price;
    changeItem(line_, setup);
}

void QuickPaymentOrderItem::updateQuantity(double quantity) {
    if (!product_) return;
    if (quantity == 0) {
        deleteItem();
        return;
    }
    OrderItemSpec setup = setupWithChildren();
    setup.quantity = quantity;
    changeItem(line_, setup);
}

void QuickPaymentOrderItem::deleteDiscount() {
    if (!product_ || !machines_.order) return;
    if (line_.discountId.value_or(0) != 0) {
        deletePromotion();
        return;
    }
    changeItem(SCOrderItem::withoutDiscount(line_), std::nullopt);
}

void QuickPaymentOrderItem::deleteSurcharge() {
    if (!product_ || !machines_.order) return;
    if (line_.surchargeId.value_or(0) != 0) {
        deletePromotion();
        return;
    }
    changeItem(SCOrderItem::withoutSurcharge(line_), std::nullopt);
}

std::optional<OrderItem> QuickPaymentOrderItem::withClockPaused(const OrderItem& line,
                                                                const QDateTime& now) {
    std::optional<TimeServiceInfo> info = quickLineTime(line);
    if (!info || !info->session || info->session->end) return std::nullopt;
    TimeSession session = *info->session;
    session.end = now.toLocalTime();
    OrderItem copy = line;
    copy.timeOfUse = QString::fromStdString(
        info->copyWith({.session = std::optional<TimeSession>(session)}).toJson().dump());
    return copy;
}

std::optional<OrderItem> QuickPaymentOrderItem::withClockResumed(const OrderItem& line) {
    std::optional<TimeServiceInfo> info = quickLineTime(line);
    if (!info || !info->session) return std::nullopt;
    if (info->session->start && !info->session->end) return std::nullopt;
    // The clock runs on from the session's first start.
    TimeSession session = *info->session;
    session.end.reset();
    OrderItem copy = line;
    copy.timeOfUse = QString::fromStdString(
        info->copyWith({.session = std::optional<TimeSession>(session)}).toJson().dump());
    return copy;
}

void QuickPaymentOrderItem::pauseTimeService() {
    if (auto paused = withClockPaused(line_, Clock::instance().now())) changeItem(*paused, std::nullopt);
}

void QuickPaymentOrderItem::resumeTimeService() {
    if (auto resumed = withClockResumed(line_)) changeItem(*resumed, std::nullopt);
}

void QuickPaymentOrderItem::deletePromotion() {
    if (!machines_.order) return;
    OnDeletePromotion remove;
    remove.line = line_;
    machines_.order->add(std::move(remove));
    if (!OrderItemAttributeExt::isFreeGift(line_) || !machines_.products) return;
    // The gift products' badges go with the gifts still unsaved.
    std::vector<std::int64_t> ids;
    for (const OrderItem& other : machines_.order->state().order().orderItems.items()) {
        if (other.discountId == line_.discountId && other.status.value_or(0) == -1 &&
            other.productId != 0)
            ids.push_back(other.productId);
    }
    if (!ids.empty()) machines_.products->add(OnAdjustProductQuantity::reset(ids));
}

void QuickPaymentOrderItem::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // On tablets the whole row is the tap target; the phone line handles its own taps.
    if (tablet_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapItem();
}

void QuickPaymentOrderItem::build() {
    if (tablet_) {
        buildTablet();
        return;
    }
    QPointer<QuickPaymentOrderItem> self(this);
    SCOrderItemSettings settings;
    settings.showTax = showTax_;
    settings.canDeleteAdjustments = true;
    settings.showDeleteButton = true;
    settings.onChanged = [self](const OrderItem& changed) {
        if (self) self->changeItem(changed, std::nullopt);
    };
    settings.onDelete = [self] {
        if (self) self->deleteItem();
    };
    settings.onDeletePromotion = [self] {
        if (self) self->deletePromotion();
    };
    if (isTappable()) {
        settings.onTap = [self] {
            if (self) self->tapItem();
        };
    }
    if (quickLineOpenSession(line_, true)) {
        settings.onPauseTimeService = [self] {
            if (self) self->pauseTimeService();
        };
    }
    if (quickLineOpenSession(line_, false)) {
        settings.onResumeTimeService = [self] {
            if (self) self->resumeTimeService();
        };
    }
    std::shared_ptr<const Order> order =
        machines_.order ? std::make_shared<const Order>(machines_.order->state().order())
                        : std::make_shared<const Order>();
    layout()->addWidget(new SCOrderItem(line_, order, std::move(settings)));
}

void QuickPaymentOrderItem::buildTablet() {
    QPointer<QuickPaymentOrderItem> self(this);
    const S& s = S::current();
    const QColor grey(0x75, 0x75, 0x75);
    auto* row = new QWidget;
    auto* outer = new QHBoxLayout(row);
    outer->setContentsMargins(12, 8, 12, 8);
    outer->addWidget(quickLineLabel(QString::number(position_), grey), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);

    auto* top = new QHBoxLayout;
    auto* name = quickLineLabel(line_.productName, Qt::black, 3);
    QFont medium = name->font();
    medium.setWeight(QFont::Medium);
    name->setFont(medium);
    top->addWidget(name, 1);
    CounterArgs counterArgs;
    counterArgs.decimal = true;
    counterArgs.dialogTitle = s.quantity();
    auto* counter = Counter::make(
        [self](double value, CounterType) {
            if (self) self->updateQuantity(value);
        },
        line_.number, counterArgs);
    counter_ = counter;
    top->addWidget(counter);
    if (granted(enumKey(Permission::changeProductSellingPrice))) {
        auto* price = new QLineEdit(NumberFormatUtils::formatInput(line_.price));
        price->setObjectName(QStringLiteral("quickPaymentLinePrice"));
        price->setAlignment(Qt::AlignCenter);
        price->setFixedWidth(110);
        price->setReadOnly(line_.priceEditableFlg.value_or(0) != 1);
        connect(price, &QLineEdit::textEdited, this, [self](const QString& text) {
            if (self && NumberFormatUtils::parseDouble(text)) self->updatePrice(text);
        });
        priceField_ = price;
        top->addWidget(price);
    }
    auto* total = quickLineLabel(NumberFormatUtils::format(line_.grandTotal), Qt::black, 1, true);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(total);
    top->addWidget(new SCDeleteButton(QColor(0xe5, 0x39, 0x35), [self] {
        if (self) self->deleteItem();
    }));
    column->addLayout(top);

    for (const ProductOptionItem& option : line_.options.items()) {
        auto* optionRow = new QHBoxLayout;
        optionRow->addWidget(quickLineLabel(
            NumberFormatUtils::format(option.quantity, {.isCurrency = false}) + QStringLiteral("x ") +
                option.name,
            grey, 3), 1);
        if (option.price > 0)
            optionRow->addWidget(quickLineLabel(NumberFormatUtils::format(option.price), grey));
        column->addLayout(optionRow);
    }
    if (line_.discountPercent > 0 || line_.discountPrice > 0) {
        column->addWidget(quickLineAdjustedMoney(
            QStringLiteral("quickPaymentLineDiscount"), QStringLiteral("local_offer"),
            OrderItemAttributeExt::displayDiscountReason(line_, s.discount()), -line_.discountPrice,
            line_.discountPercent, [self] {
                if (self) self->deleteDiscount();
            }));
    }
    if (line_.surchargePercent > 0 || line_.surchargePrice > 0) {
        column->addWidget(quickLineAdjustedMoney(
            QStringLiteral("quickPaymentLineSurcharge"), QStringLiteral("payments"),
            OrderItemAttributeExt::displaySurchargeReason(line_, s.surcharge()),
            line_.surchargePrice, line_.surchargePercent, [self] {
                if (self) self->deleteSurcharge();
            }));
    }
    if (showTax_ && line_.productTaxPrice > 0) {
        column->addWidget(quickLineAdjustedMoney(QStringLiteral("quickPaymentLineTax"),
                                                 QStringLiteral("receipt"), s.tax(),
                                                 line_.productTaxPrice, line_.productTaxPercent, {}));
    }
    if (line_.status.value_or(0) == 5 && !line_.cancelReason.value_or(QString()).isEmpty()) {
        auto* reason = quickLineLabel(s.cancelReason() + QStringLiteral(": ") + *line_.cancelReason,
                                      grey, 3);
        reason->setObjectName(QStringLiteral("quickPaymentLineCancelReason"));
        column->addWidget(reason);
    }
    if (!line_.noteProduct.value_or(QString()).isEmpty()) {
        column->addWidget(
            quickLineLabel(s.note() + QStringLiteral(": ") + *line_.noteProduct, grey, 3));
    }
    if (OrderItemAttributeExt::isPending(line_))
        column->addWidget(quickLineLabel(s.waitConfirm(), QColor(0x1e, 0x88, 0xe5)));
    if (isTappable()) row->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(row);
}
