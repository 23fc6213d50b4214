#include "sales_core/cart/line/sc_order_item.h"

#include <QDateTime>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/di/service_locator.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/commission_item.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/staff/staff.h"
#include "domain/order_engine/hourly_pricing.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/staff_use_case.h"
#include "resources/s.h"
#include "sales_core/cart/controls/cart_colors.h"
#include "sales_core/cart/controls/cart_number_text.h"
#include "sales_core/cart/controls/sc_delete_button.h"

namespace {

std::int64_t lineStatus(const OrderItem& item) {
    return item.status.value_or(-1);
}

bool lineBlankText(const std::optional<QString>& text) {
    return !text || text->isEmpty();
}

QString lineQuantityText(double quantity) {
    return cartPlainNumber(quantity);
}

QString lineMoneyText(double amount, bool showUnit = true, bool showPositiveSign = false) {
    NumberFormatOptions money;
    money.showUnit = showUnit;
    money.showPositiveSign = showPositiveSign;
    return NumberFormatUtils::format(amount, money);
}

QString lineColorCss(const QColor& color) {
    return QStringLiteral("color:%1;").arg(color.name());
}

QLabel* lineLabel(const QString& text, QWidget* parent, const QString& objectName = {}) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    return label;
}

void lineStrike(QLabel* label, bool on) {
    QFont font = label->font();
    font.setStrikeOut(on);
    label->setFont(font);
}

QHBoxLayout* lineRowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return layout;
}

// A round blue play or pause button of an hourly line.
QToolButton* lineTimeButton(const QString& glyph, const QString& objectName, QWidget* parent,
                            std::function<void()> action) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:white;border-radius:11px;"
                                         "min-width:22px;min-height:22px;}")
                              .arg(CartColors::kBlue.name()));
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

}  // namespace

SCOrderItem::SCOrderItem(OrderItem item, std::shared_ptr<const Order> order,
                         SCOrderItemSettings settings, QWidget* parent)
    : QFrame(parent), item_(std::move(item)), order_(std::move(order)),
      settings_(std::move(settings)) {
    if (!order_) order_ = std::make_shared<const Order>();
    setObjectName(QStringLiteral("orderLine"));
    setMinimumHeight(60);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, settings_.shaded ? CartColors::kShaded : QColor(Qt::white));
    setPalette(pal);
    if (settings_.onTap) setCursor(Qt::PointingHandCursor);
    build();
}

bool SCOrderItem::isOneLine(const OrderItem& item) {
    return OrderItemAttributeExt::promotionType(item) == 0 && item.options.empty();
}

bool SCOrderItem::hasLineThrough(const OrderItem& item, const Order& order) {
    const std::int64_t status = lineStatus(item);
    if (status == 5 || status == 8) return true;
    const std::int64_t source = order.sourceType.value_or(0);
    return (source == 4 || source == 5) && item.grandTotal == 0;
}

std::vector<OrderItem> SCOrderItem::comboChildren(const OrderItem& item, const Order& order) {
    std::vector<OrderItem> children;
    const std::int64_t type = item.productType.value_or(0);
    if ((type != 5 && type != 3) || OrderItemAttributeExt::promotionType(item) != 8) return children;
    const bool parentCancelled = lineStatus(item) == 5;
    for (const OrderItem& line : order.orderItems) {
        if (line.orderProductParentId != item.orderProductLocalId) continue;
        const std::int64_t status = lineStatus(line);
        if (!parentCancelled && (status == 5 || status == 8)) continue;
        children.push_back(line);
    }
    return children;
}

std::optional<QString> SCOrderItem::staffInfo(
    const OrderItem& item,
    const std::function<QList<Staff>(const QList<std::int64_t>&)>& loadStaffBySupplierIds) {
    QList<CommissionItem> entries = CommissionItem::listFromText(item.commission);
    if (entries.isEmpty()) return std::nullopt;
    QList<std::int64_t> assigned;
    if (!lineBlankText(item.itemAccountServiceIds)) {
        const Json ids = Json::parse(item.itemAccountServiceIds->toStdString(), nullptr, false);
        if (ids.is_array()) {
            for (const Json& id : ids) {
                if (const auto value = NumberFormatUtils::parseInt(id)) assigned.append(*value);
            }
        }
    }
    if (assigned.size() > entries.size()) {
        QList<std::int64_t> missing;
        for (std::int64_t id : assigned) {
            const bool named = std::any_of(entries.begin(), entries.end(), [id](const CommissionItem& e) {
                return e.staffId == id;
            });
            if (!named) missing.append(id);
        }
        QList<Staff> staff;
        if (!missing.isEmpty()) {
            if (loadStaffBySupplierIds) {
                staff = loadStaffBySupplierIds(missing);
            } else if (auto useCase = ServiceLocator::instance().getOrNull<StaffUseCase>()) {
                staff = useCase->loadStaffBySupplierIds(missing);
            }
        }
        for (const Staff& member : staff) {
            CommissionItem entry;
            entry.staffId = member.customerSupplierId;
            entry.staffName = member.fullName;
            entries.append(entry);
        }
    }
    QStringList names;
    for (const CommissionItem& entry : entries) names.append(entry.staffName.value_or(QString()));
    return names.join(QStringLiteral(", "));
}

QString SCOrderItem::billedTimeText(std::int64_t minutes) {
    QString text;
    if (minutes / 60 > 0) text += QString::number(minutes / 60) + QStringLiteral("h ");
    if (minutes % 60 > 0) text += QString::number(minutes % 60) + QStringLiteral("m");
    return text;
}

OrderItem SCOrderItem::withoutDiscount(const OrderItem& item) {
    // The surcharge per unit is fixed first: once the discount is gone a percentage surcharge
    // would otherwise be read against a different base.
    const double surcharge = item.surchargePercent != 0
                                 ? precise(item.price * item.surchargePercent / 100)
                                 : item.surchargePrice;
    OrderItem copy = item;
    copy.discountPercent = 0;
    copy.discountPrice = 0;
    copy.discountReason.reset();
    copy.surchargePrice = surcharge;
    return copy;
}

OrderItem SCOrderItem::withoutSurcharge(const OrderItem& item) {
    OrderItem copy = item;
    copy.surchargePercent = 0;
    copy.surchargePrice = 0;
    copy.surchargeReason.reset();
    return copy;
}

void SCOrderItem::deleteDiscount() {
    if (item_.discountId && *item_.discountId != 0) {
        if (settings_.onDeletePromotion) settings_.onDeletePromotion();
        return;
    }
    if (settings_.onChanged) settings_.onChanged(withoutDiscount(item_));
}

void SCOrderItem::deleteSurcharge() {
    if (item_.surchargeId && *item_.surchargeId != 0) {
        if (settings_.onDeletePromotion) settings_.onDeletePromotion();
        return;
    }
    if (settings_.onChanged) settings_.onChanged(withoutSurcharge(item_));
}

void SCOrderItem::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && settings_.onTap)
        settings_.onTap();
    QFrame::mouseReleaseEvent(event);
}

QColor SCOrderItem::statusColor() const {
    switch (lineStatus(item_)) {
    case 4:
        return CartColors::kReady;
    case 15:
        return CartColors::kServed;
    default:
        return CartColors::kText;
    }
}

QLabel* SCOrderItem::infoLabel(const QString& objectName, const QString& text, int maxLines) {
    QLabel* label = lineLabel(text, this, objectName);
    label->setStyleSheet(lineColorCss(CartColors::kGrey));
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 2);
    return label;
}

void SCOrderItem::build() {
    const QMargins insets = settings_.contentInsets.value_or(QMargins(16, 15, 10, 15));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(insets);
    outer->setSpacing(4);
    const Order& order = *order_;
    const bool struck = hasLineThrough(item_, order);
    const bool oneLine = isOneLine(item_);
    const std::int64_t productType = item_.productType.value_or(0);
    const std::int64_t status = lineStatus(item_);

    if (!OrderItemAttributeExt::promotionDisplayName(item_).isEmpty())
        outer->addWidget(buildPromotionTag());
    if (productType == 2) outer->addWidget(buildTime());

    auto* main = new QHBoxLayout();
    main->setSpacing(6);
    QLabel* quantity = lineLabel(lineQuantityText(item_.number) + QStringLiteral("x "), this,
                                 QStringLiteral("quantity"));
    quantity->setWordWrap(false);
    quantity->setStyleSheet(QStringLiteral("font-weight:bold;") + lineColorCss(statusColor()));
    main->addWidget(quantity, 0, oneLine ? Qt::AlignVCenter : Qt::AlignTop);

    column_ = new QVBoxLayout();
    column_->setSpacing(3);
    auto* nameRow = new QHBoxLayout();
    auto* nameColumn = new QVBoxLayout();
    QLabel* name = lineLabel(OrderItemAttributeExt::translatedNameWithUnit(item_), this,
                             QStringLiteral("name"));
    name->setStyleSheet(QStringLiteral("font-weight:500;") + lineColorCss(statusColor()));
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    lineStrike(name, struck);
    nameColumn->addWidget(name);
    if (QWidget* price = buildProductPrice()) nameColumn->addWidget(price);
    nameRow->addLayout(nameColumn, 1);
    nameRow->addSpacing(15);
    QLabel* total = lineLabel(lineMoneyText(item_.grandTotal), this, QStringLiteral("grandTotal"));
    total->setWordWrap(false);
    total->setStyleSheet(QStringLiteral("font-weight:bold;"));
    lineStrike(total, struck);
    nameRow->addWidget(total, 0, oneLine ? Qt::AlignVCenter : Qt::AlignTop);
    const bool valid = status != 2 && status != 5 && status != 8 && OrderItemAttributeExt::isParent(item_);
    if (valid && settings_.showDeleteButton) {
        nameRow->addSpacing(oneLine ? 5 : 10);
        auto* trash = new QToolButton(this);
        trash->setObjectName(QStringLiteral("trashButton"));
        trash->setText(QStringLiteral("🗑"));
        trash->setStyleSheet(lineColorCss(CartColors::kRed));
        trash->setAutoRaise(true);
        connect(trash, &QToolButton::clicked, this, [this] {
            if (settings_.onDelete) settings_.onDelete();
        });
        nameRow->addWidget(trash, 0, oneLine ? Qt::AlignVCenter : Qt::AlignTop);
    }
    column_->addLayout(nameRow);

    // Part rows: a combo promotion lists its child lines, anything else its options.
    const std::vector<OrderItem> children = comboChildren(item_, order);
    if (OrderItemAttributeExt::promotionType(item_) == 8 && productType == 5 && !children.empty()) {
        for (const OrderItem& child : children) column_->addWidget(buildComboChild(child));
    } else if (productType == 3) {
        for (const ProductOptionItem& option : OrderItemAttributeExt::servicePackOptions(item_))
            column_->addWidget(buildOptionRow(option.quantity, option.name, option.price, false));
    } else {
        for (const ProductOptionItem& option : item_.options)
            column_->addWidget(buildOptionRow(option.quantity, option.name, option.price, false));
    }

    const S& s = S::current();
    if (item_.discountPercent > 0 || item_.discountPrice > 0) {
        column_->addWidget(buildAdjustedMoneyLine(
            QStringLiteral("discountRow"),
            OrderItemAttributeExt::displayDiscountReason(item_, s.discount()),
            -item_.discountPrice * item_.number, item_.discountPercent,
            settings_.canDeleteAdjustments ? std::function<void()>([this] { deleteDiscount(); })
                                           : std::function<void()>(),
            true, true));
    }
    if (item_.surchargePercent > 0 || item_.surchargePrice > 0) {
        column_->addWidget(buildAdjustedMoneyLine(
            QStringLiteral("surchargeRow"),
            OrderItemAttributeExt::displaySurchargeReason(item_, s.surcharge()),
            item_.surchargePrice * item_.number, item_.surchargePercent,
            settings_.canDeleteAdjustments ? std::function<void()>([this] { deleteSurcharge(); })
                                           : std::function<void()>(),
            true, true));
    }
    if (const double excise = OrderItemAttributeExt::exciseTaxAmount(item_); excise > 0) {
        column_->addWidget(buildAdjustedMoneyLine(QStringLiteral("exciseRow"),
                                                  QStringLiteral("Thuế TTĐB"), excise,
                                                  std::nullopt, {}, false, true));
    }
    if (settings_.showTax && item_.productTaxPrice > 0) {
        column_->addWidget(buildAdjustedMoneyLine(
            QStringLiteral("taxRow"), s.tax(), item_.productTaxPrice * item_.number,
            item_.productTaxPercent, {}, !OrderInfoExt::sellingPriceIncludedTax(order), true));
    }
    if (const double reduction = OrderItemAttributeExt::taxDeductionAmount(item_); reduction > 0) {
        column_->addWidget(buildAdjustedMoneyLine(QStringLiteral("vatReductionRow"),
                                                  QStringLiteral("Giảm thuế GTGT"), -reduction,
                                                  std::nullopt, {}, true, true));
    }
    if (status == 5 && !lineBlankText(item_.cancelReason)) {
        column_->addWidget(infoLabel(QStringLiteral("cancelReasonRow"),
                                     s.cancelReason() + QStringLiteral(": ") + *item_.cancelReason, 2));
    }
    if (!lineBlankText(item_.noteProduct)) {
        column_->addWidget(infoLabel(QStringLiteral("noteRow"),
                                     s.note() + QStringLiteral(": ") + *item_.noteProduct, 2));
    }
    if ((status == 0 || status == 1) && item_.orderProductInvalid.value_or(0) == 0) {
        column_->addWidget(infoLabel(QStringLiteral("waitConfirmRow"), s.waitConfirm(), 1));
    }
    if (productType == 3 && !lineBlankText(item_.expiration)) {
        QDateTime expiry = QDateTime::fromString(*item_.expiration, Qt::ISODate);
        if (!expiry.isValid())
            expiry = QDateTime::fromString(*item_.expiration, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!expiry.isValid())
            expiry = QDateTime(QDate::fromString(item_.expiration->left(10), QStringLiteral("yyyy-MM-dd")),
                               QTime(0, 0));
        if (!expiry.isValid()) expiry = QDateTime::currentDateTime();
        column_->addWidget(infoLabel(QStringLiteral("expirationRow"),
                                     QStringLiteral("📅 ") + s.expirationDate() + QStringLiteral(": ") +
                                         expiry.toString(QStringLiteral("yyyy-MM-dd")),
                                     1));
    }
    main->addLayout(column_, 1);
    outer->addLayout(main);

    const std::optional<QString> staff = staffInfo(item_, settings_.loadStaffBySupplierIds);
    if (staff && !staff->isEmpty()) {
        QLabel* row = lineLabel(QStringLiteral("👤 ") + s.staff() + QStringLiteral(": ") + *staff,
                                this, QStringLiteral("staffRow"));
        row->setMaximumHeight(row->fontMetrics().lineSpacing() * 3 + 2);
        outer->addWidget(row);
    }
    const ServiceSubjectInfo subject = OrderItemAttributeExt::serviceSubjectInfo(item_);
    if (subject.isNotEmpty()) {
        QStringList parts;
        for (const ServiceSubjectValue& value : subject.values)
            parts.append(value.key + QStringLiteral(": ") + value.value);
        QLabel* row = lineLabel(parts.join(QStringLiteral("\n")), this, QStringLiteral("subjectRow"));
        QFont font = row->font();
        font.setPointSize(14);
        row->setFont(font);
        outer->addWidget(row);
    }
}

QWidget* SCOrderItem::buildPromotionTag() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("promotionRow"));
    auto* layout = lineRowLayout(row);
    QLabel* icon = lineLabel(QStringLiteral("🏷"), row);
    icon->setStyleSheet(lineColorCss(CartColors::kRed));
    layout->addWidget(icon);
    QLabel* name = lineLabel(OrderItemAttributeExt::promotionDisplayName(item_), row,
                             QStringLiteral("promotionName"));
    name->setStyleSheet(lineColorCss(CartColors::kRed));
    layout->addWidget(name, 1);
    const std::optional<std::int64_t> type = OrderItemAttributeExt::promotionType(item_);
    if (type != 10 && type != 8) {
        layout->addWidget(new SCDeleteButton(CartColors::kRed, [this] {
            if (settings_.onDeletePromotion) settings_.onDeletePromotion();
        }, row));
    }
    return row;
}

QWidget* SCOrderItem::buildTime() {
    const auto hhmm = [](const std::optional<QString>& text) {
        QDateTime time;
        if (text) {
            time = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!time.isValid()) time = QDateTime::fromString(*text, Qt::ISODate);
        }
        if (!time.isValid()) time = QDateTime::currentDateTime();
        return time.toString(QStringLiteral("HH:mm"));
    };
    QLabel* row = lineLabel(QStringLiteral("🕒 ") + hhmm(item_.fromTime) + QStringLiteral(" - ") +
                                hhmm(item_.toTime),
                            this, QStringLiteral("timeRow"));
    return row;
}

QWidget* SCOrderItem::buildProductPrice() {
    const std::optional<std::int64_t> promotion = OrderItemAttributeExt::promotionType(item_);
    if (promotion == 0) return nullptr;
    if (promotion == 10) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("unitPrice"));
        auto* layout = lineRowLayout(row);
        QLabel* price = lineLabel(lineMoneyText(item_.price), row, QStringLiteral("price"));
        price->setStyleSheet(lineColorCss(CartColors::kRed));
        QLabel* list = lineLabel(lineMoneyText(item_.productPrice), row, QStringLiteral("listPrice"));
        list->setStyleSheet(lineColorCss(CartColors::kGrey));
        lineStrike(list, true);
        layout->addWidget(price);
        layout->addWidget(list);
        layout->addStretch(1);
        return row;
    }
    if (item_.productType.value_or(0) == 10) return buildTimeServiceRow();
    QLabel* price = lineLabel(lineMoneyText(item_.price), this, QStringLiteral("unitPrice"));
    price->setStyleSheet(lineColorCss(CartColors::kGrey));
    return price;
}

QWidget* SCOrderItem::buildTimeServiceRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("unitPrice"));
    auto* layout = lineRowLayout(row);
    const QDateTime now = settings_.moneyContext ? settings_.moneyContext->now
                                                 : QDateTime::currentDateTime();
    const std::optional<TimeServiceInfo> info = TimeServiceCalculate::timeServiceInfo(item_, now);
    std::int64_t minutes = 0;
    if (info && settings_.moneyContext) {
        OrderItem copy = item_;
        minutes = TimeServiceCalculate::breakdownAndCalculateTotalPrice(copy, *settings_.moneyContext)
                      .billedMinutes;
    }
    const bool stopped = info && info->session && info->session->end;
    const bool running = info && info->session && info->session->start && !info->session->end;
    QLabel* clock = lineLabel(QStringLiteral("🕒"), row, QStringLiteral("clock"));
    clock->setStyleSheet(lineColorCss(stopped ? CartColors::kRed : CartColors::kServed));
    layout->addWidget(clock);
    layout->addWidget(lineLabel(billedTimeText(minutes), row, QStringLiteral("billedTime")));
    if (running && settings_.onPauseTimeService)
        layout->addWidget(lineTimeButton(QStringLiteral("⏸"), QStringLiteral("pauseButton"), row,
                                         settings_.onPauseTimeService));
    if (stopped && settings_.onResumeTimeService)
        layout->addWidget(lineTimeButton(QStringLiteral("▶"), QStringLiteral("resumeButton"), row,
                                         settings_.onResumeTimeService));
    layout->addStretch(1);
    return row;
}

QWidget* SCOrderItem::buildOptionRow(double quantity, const QString& name, double price,
                                     bool isNested) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("partRow"));
    auto* layout = lineRowLayout(row);
    if (isNested) layout->setContentsMargins(20, 0, 0, 0);
    QString text = (isNested ? QStringLiteral("+ ") : QString()) + lineQuantityText(quantity) +
                   QStringLiteral("x ") + name;
    if (price > 0) text += QStringLiteral("  x") + lineMoneyText(price, false);
    QLabel* label = lineLabel(text, row, QStringLiteral("optionText"));
    label->setStyleSheet(QStringLiteral("font-style:italic;") + lineColorCss(CartColors::kGrey));
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 3 + 2);
    layout->addWidget(label, 1);
    return row;
}

QWidget* SCOrderItem::buildComboChild(const OrderItem& child) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("partRow"));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QString name = child.productName;
    if (!lineBlankText(child.unitName))
        name += QStringLiteral(" (") + *child.unitName + QStringLiteral(")");
    QLabel* label = lineLabel(QStringLiteral(" -") + lineQuantityText(child.number) +
                                  QStringLiteral("x ") + name,
                              row, QStringLiteral("comboChild"));
    label->setStyleSheet(QStringLiteral("font-weight:500;"));
    layout->addWidget(label);
    for (const ProductOptionItem& option : child.options)
        layout->addWidget(buildOptionRow(option.quantity, option.name, option.price, true));
    return row;
}

QWidget* SCOrderItem::buildAdjustedMoneyLine(const QString& objectName, const QString& label,
                                             double amount, std::optional<double> percent,
                                             std::function<void()> onDelete,
                                             bool showPositiveSign, bool offerGap) {
    auto* row = new QWidget(this);
    row->setObjectName(objectName);
    auto* layout = lineRowLayout(row);
    const QColor color = amount >= 0 ? CartColors::kBlue : CartColors::kRed;
    QLabel* icon = lineLabel(QStringLiteral("●"), row, QStringLiteral("icon"));
    icon->setStyleSheet(lineColorCss(color));
    layout->addWidget(icon);
    QString text = label;
    if (percent && *percent != 0) text += QStringLiteral(" (") + trimZero(*percent) + QStringLiteral("%)");
    QLabel* title = lineLabel(text, row, QStringLiteral("label"));
    title->setStyleSheet(lineColorCss(color));
    layout->addWidget(title, 1);
    if (onDelete) {
        layout->addWidget(new SCDeleteButton(CartColors::kRed, std::move(onDelete), row));
    } else if (offerGap) {
        layout->addSpacing(22);
    }
    QLabel* value = lineLabel(lineMoneyText(amount, true, showPositiveSign && amount > 0), row,
                              QStringLiteral("amount"));
    value->setWordWrap(false);
    layout->addWidget(value);
    return row;
}
