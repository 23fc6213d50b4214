#include "select_product/scan/scan_product_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/numbers/counter.h"
#include "common/controls/theme/app_dimen.h"
#include "common/di/service_locator.h"
#include "common/utils/number_format_utils.h"
#include "domain/product_use_case.h"
#include "data/entities/shop/shop_options.h"
#include "domain/setting_use_case.h"
#include "resources/s.h"
#include "select_product/config_product_page.h"
#include "select_product/select_product_routes.h"

namespace {

QString scanRowTitle(const Product& product, const OrderItemSpec& setup) {
    QString title = product.productName.value_or(QString());
    if (setup.unitId) {
        for (const UnitProduct& unit : product.units) {
            if (unit.unitId == setup.unitId) {
                title += QStringLiteral(" (") + unit.unitName.value_or(QString()) +
                         QStringLiteral(")");
                break;
            }
        }
    }
    return title;
}

}  // namespace

ScanProductEnvironment ScanProductPage::standardEnvironment(QWidget* context) {
    ScanProductEnvironment env;
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<SettingUseCase>())
        env.weighingPrefix =
            locator.get<SettingUseCase>()->getShopOptionsLocal().prefixElectricScale;
    env.loadProductByBarcode = [](const QString& code) -> std::optional<Product> {
        auto& locator = ServiceLocator::instance();
        if (!locator.isRegistered<ProductUseCase>()) return std::nullopt;
        return locator.get<ProductUseCase>()->loadProductByBarcode(code);
    };
    env.showError = [](const QString& message) { ViewUtils::showToastError(message); };
    QPointer<QWidget> page(context);
    env.configure = [page](const Product& product, const OrderItemSpec& initial)
        -> QCoro::Task<std::optional<OrderItemSpec>> {
        auto result = std::make_shared<std::optional<OrderItemSpec>>();
        ConfigProductPageArgs args;
        args.product = product;
        args.initialSpec = initial;
        args.showNote = false;
        args.onSubmit = [result](const OrderItemSpec& setup) { *result = setup; };
        // Named before the await: g++ 12 destroys temporaries of a co_await expression twice.
        const QVariant arguments = QVariant::fromValue(args);
        const std::function<QWidget*()> builder = [args] { return new ConfigProductPage(args); };
        ViewUtils::OpenPageArgs open;
        open.canDismiss = true;
        const QPointer<QWidget> context = page;
        co_await ViewUtils::openPage(context, arguments, builder,
                                     QString::fromLatin1(SelectProductRoutes::kConfig), open);
        co_return *result;
    };
    return env;
}

ScanProductPage::ScanProductPage(ScanProductPageArgs args, std::optional<ScanProductEnvironment> env,
                                 QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    ScanProductEnvironment environment = env ? std::move(*env) : standardEnvironment(this);
    environment.adjustProduct = args_.adjustProduct;
    collector_ = new ScanProductCollector(std::move(environment), this);
    connect(collector_, &ScanProductCollector::changed, this, &ScanProductPage::redrawList);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // No camera here: codes come from a keyboard-wedge scanner over the whole page, or typed.
    auto* reader = new QWidget;
    auto* readerColumn = new QVBoxLayout(reader);
    readerColumn->setContentsMargins(16, 16, 16, 16);
    auto* codeField = new QLineEdit;
    codeField->setObjectName(QStringLiteral("scanCodeField"));
    codeField->setPlaceholderText(S::current().enterBarcode());
    connect(codeField, &QLineEdit::returnPressed, this, [this, codeField] {
        const QString code = codeField->text().trimmed();
        codeField->clear();
        if (!code.isEmpty()) onCode(code);
    });
    readerColumn->addStretch();
    readerColumn->addWidget(codeField);
    readerColumn->addStretch();
    column->addWidget(reader, 1);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(16, 0, 16, 0);
    rows_->addStretch();
    scroll_->setWidget(list);
    column->addWidget(scroll_, 1);
    auto* empty = new QLabel(S::current().pleaseScanBarcodeToAddProduct());
    empty->setAlignment(Qt::AlignCenter);
    emptyText_ = empty;
    rows_->insertWidget(0, emptyText_);

    auto* bottom = new QWidget;
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(16, 8, 16, 8);
    bar->setSpacing(16);
    QPointer<ScanProductPage> self(this);
    bar->addWidget(CButton::close({.onTap = [self] {
                       if (!self) return;
                       if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
                   }}),
                   1);
    done_ = CButton::done({}, {.enabled = false});
    bar->addWidget(done_, 1);
    column->addWidget(bottom);

    const bool tablet = AppDimen::current().isTablet();
    auto* scaffold = new CScaffold(
        {.body = new CBarcodeListener(body, [this](const QString& code) { onCode(code); }),
         .appBar = tablet ? new CAppBar({.title = S::current().scanProduct()}) : nullptr,
         .backgroundColor = QColor(Qt::white)});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold);
    redrawList(false);
}

void ScanProductPage::onCode(const QString& code) {
    [](ScanProductCollector* collector, QString text) -> QCoro::Task<void> {
        co_await collector->handleCode(std::move(text));
    }(collector_, code);
}

void ScanProductPage::submit() {
    if (collector_->entries().empty()) return;
    const auto entries = collector_->entries();
    if (args_.onDone) args_.onDone(entries);
    if (Navigator* navigator = Navigator::maybeOf(this)) navigator->pop();
}

void ScanProductPage::redrawList(bool appended) {
    while (rows_->count() > 2) {
        QLayoutItem* item = rows_->takeAt(1);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const auto& entries = collector_->entries();
    emptyText_->setVisible(entries.empty());
    // Newest first: the entry just scanned is where the cashier looks.
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const std::size_t index = entries.size() - 1 - row;
        const auto& [product, setup] = entries[index];
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 8, 0, 8);
        auto* texts = new QVBoxLayout;
        auto* name = new QLabel(scanRowTitle(product, setup));
        name->setWordWrap(true);
        texts->addWidget(name);
        for (const ProductOptionItem& option : setup.options) {
            texts->addWidget(new QLabel(QStringLiteral("  + ") +
                                        NumberFormatUtils::format(option.quantity, {.isCurrency = false, .isReduce = false}) +
                                        QStringLiteral("x ") + option.name));
        }
        lineLayout->addLayout(texts, 1);
        QPointer<ScanProductCollector> collector(collector_);
        lineLayout->addWidget(Counter::make(
            [collector, index](double value, CounterType) {
                if (collector) collector->setQuantity(index, value);
            },
            setup.quantity));
        rows_->insertWidget(static_cast<int>(1 + row), line);
    }
    if (entries.empty()) {
        done_->setOnTap({});
    } else {
        done_->setOnTap([this] { submit(); });
    }
    if (appended) scroll_->verticalScrollBar()->setValue(0);
}
