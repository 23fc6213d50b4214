#include "select_product/multi/item_product.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/numbers/counter.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "select_product/config_product_page.h"
#include "select_product/hourly/hourly_product_preview_page.h"
#include "select_product/select_product_routes.h"

namespace {

const UnitProduct* itemUnitOf(const Product& product, std::optional<std::int64_t> unitId) {
    for (const UnitProduct& unit : product.units) {
        if (unit.unitId == unitId) return &unit;
    }
    return nullptr;
}

ViewUtils::OpenPageArgs itemDismissible() {
    ViewUtils::OpenPageArgs open;
    open.canDismiss = true;
    return open;
}

QString itemPlain(double value) {
    return NumberFormatUtils::format(value, {.isCurrency = false, .isReduce = false});
}

}  // namespace

QString ItemProduct::nameText(const Product& product, const std::optional<OrderItemSpec>& setup) {
    QString name = product.productName.value_or(S::current().undefined());
    if (setup && product.units.size() > 1) {
        if (const UnitProduct* unit = itemUnitOf(product, setup->unitId))
            name += QStringLiteral(" (") + unit->unitName.value_or(QString()) + QLatin1Char(')');
    }
    return name;
}

QString ItemProduct::stockText(const ItemProductFields& fields) {
    if (!fields.stockLookup || !fields.stockOf || !fields.product.productId) return {};
    const std::optional<double> stock = fields.stockOf(*fields.product.productId);
    if (!stock) return {};
    const UnitProduct* unit =
        fields.setup ? itemUnitOf(fields.product, fields.setup->unitId) : nullptr;
    const double exchange = unit && unit->exchangeOrOne() != 0 ? unit->exchangeOrOne() : 1.0;
    return QStringLiteral(" (") + S::current().still().toLower() + QLatin1Char(' ') +
           itemPlain(*stock / exchange) + QLatin1Char(')');
}

QCoro::Task<void> ItemProduct::tapCatalogue(QWidget* context, ItemProductFields f) {
    const std::int64_t type = f.product.productType.value_or(1);
    if ((type == 2 || type == 3) && f.serviceSpecEditor) {
        const std::optional<OrderItemSpec> none;
        const std::optional<OrderItemSpec> setup =
            co_await f.serviceSpecEditor(context, f.product, none);
        if (setup && f.onAdd) f.onAdd(*setup);
        co_return;
    }
    if (type == 10) {
        HourlyProductPreviewPageArgs args;
        args.product = f.product;
        args.onResult = f.onAdd;
        // Named before the await: g++ 12 destroys temporaries of a co_await expression twice.
        const QVariant arguments = QVariant::fromValue(args);
        const std::function<QWidget*()> builder = [args] {
            return new HourlyProductPreviewPage(args);
        };
        co_await ViewUtils::openPage(context, arguments, builder,
                                     QString::fromLatin1(SelectProductRoutes::kHourlyPreview),
                                     itemDismissible());
        co_return;
    }
    if (f.product.needConfig()) {
        ConfigProductPageArgs args;
        args.product = f.product;
        args.showNote = true;
        args.onSubmit = f.onAdd;
        args.stockLookup = f.stockLookup;
        const QVariant arguments = QVariant::fromValue(args);
        const std::function<QWidget*()> builder = [args] { return new ConfigProductPage(args); };
        co_await ViewUtils::openPage(context, arguments, builder,
                                     QString::fromLatin1(SelectProductRoutes::kConfig),
                                     itemDismissible());
        co_return;
    }
    OrderItemSpec setup = OrderItemSpec::initProduct(f.product);
    setup.quantity = 1;
    if (f.onAdd) f.onAdd(setup);
}

ItemProduct::ItemProduct(ItemProductFields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 8);
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(nameText(f_.product, f_.setup));
    name->setWordWrap(true);
    texts->addWidget(name);
    const QString code = f_.product.productCode.value_or(QString());
    if (!code.isEmpty()) {
        const QString barcode = f_.product.productBarcode.value_or(QString());
        auto* codeLine =
            new QLabel(barcode.isEmpty() ? code : code + QStringLiteral(" - ") + barcode);
        codeLine->setStyleSheet(QStringLiteral("color: #757575;"));
        texts->addWidget(codeLine);
    }
    const double price = f_.setup ? f_.setup->price : f_.product.price;
    auto* priceLine = new QLabel(NumberFormatUtils::format(price) + stockText(f_));
    priceLine->setStyleSheet(QStringLiteral("color: #1E88E5;"));
    texts->addWidget(priceLine);
    row->addLayout(texts, 1);

    QPointer<ItemProduct> self(this);
    auto* counter = Counter::make(
        [self](double value, CounterType type) {
            if (!self) return;
            if (type == CounterType::decrease) {
                if (self->f_.onDecrease) self->f_.onDecrease(value);
            } else if (self->f_.setup) {
                if (self->f_.onIncrease) self->f_.onIncrease(value);
            } else {
                tapCatalogue(self, self->f_);
            }
        },
        f_.quantity, {.canInput = false, .underline = false});
    row->addWidget(counter);
    outer->addLayout(row);
    if (f_.setup) {
        for (const ProductOptionItem& option : f_.setup->options) {
            outer->addWidget(new QLabel(QStringLiteral("+ ") + itemPlain(option.quantity) +
                                        QStringLiteral("x ") + option.name));
        }
    }
}

void ItemProduct::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (f_.setup) {
        if (f_.onIncrease) f_.onIncrease(f_.quantity + 1);
    } else {
        tapCatalogue(this, f_);
    }
}
