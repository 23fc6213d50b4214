#include "sales_core/promotion/select_free_gift_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/di/service_locator.h"
#include "common/utils/number_format_utils.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/promotion/promotion_ext.h"
#include "domain/product_use_case.h"
#include "resources/s.h"

namespace {

decltype(SelectFreeGiftEnvironment::configureProduct)& selectFreeGiftConfigurer() {
    static decltype(SelectFreeGiftEnvironment::configureProduct) opener;
    return opener;
}

void selectFreeGiftClear(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

QString selectFreeGiftNumber(double value) {
    NumberFormatOptions plain;
    plain.isCurrency = false;
    plain.isReduce = false;
    plain.showUnit = false;
    return NumberFormatUtils::format(value, plain);
}

}  // namespace

SelectFreeGiftEnvironment SelectFreeGiftEnvironment::standard() {
    SelectFreeGiftEnvironment env;
    env.loadProducts = [](const LoadProductsParam& param) -> std::vector<Product> {
        auto products = ServiceLocator::instance().getOrNull<ProductUseCase>();
        return products ? products->loadProducts(param) : std::vector<Product>{};
    };
    env.configureProduct = selectFreeGiftConfigurer();
    env.showToastError = [](const QString& message) { ViewUtils::showToastError(message); };
    env.close = [](QWidget* page) {
        if (Navigator* navigator = Navigator::maybeOf(page)) navigator->maybePop();
    };
    return env;
}

void SelectFreeGiftEnvironment::setConfigureProduct(decltype(configureProduct) opener) {
    selectFreeGiftConfigurer() = std::move(opener);
}

SelectFreeGiftPage::SelectFreeGiftPage(SelectFreeGiftPageArgs args,
                                       std::optional<SelectFreeGiftEnvironment> env,
                                       QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      env_(env ? std::move(*env) : SelectFreeGiftEnvironment::standard()),
      selection_(FreeGiftSelection::load(args_.promotion, args_.maxTotalQuantity, args_.orderItems,
                                         env_.loadProducts, args_.getMaxSelectableQuantities)) {
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(PromotionExt::displayName(args_.promotion), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px"));
    column->addWidget(title);
    auto* tabs = new QTabWidget(this);
    const auto listTab = [tabs](const QString& name) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        scroll->setWidget(body);
        tabs->addTab(scroll, name);
        return layout;
    };
    allList_ = listTab(S::current().all());
    chosenList_ = listTab(S::current().selected());
    column->addWidget(tabs, 1);
    confirm_ = new QPushButton(S::current().confirm(), this);
    confirm_->setObjectName(QStringLiteral("confirm"));
    connect(confirm_, &QPushButton::clicked, this, &SelectFreeGiftPage::confirm);
    column->addWidget(confirm_);
    refresh();
}

QWidget* SelectFreeGiftPage::create(const SelectFreeGiftPageArgs& args) {
    return new SelectFreeGiftPage(args);
}

bool SelectFreeGiftPage::canConfirm() const {
    return !selection_.selected().empty();
}

void SelectFreeGiftPage::tapRow(std::size_t index) {
    if (index >= selection_.products().size()) return;
    const Product product = selection_.products()[index];
    if (selection_.remainingOf(product.productId.value_or(0)) <= 0) return;
    onTap(product, selection_.tap(product));
}

void SelectFreeGiftPage::plus(std::size_t index) {
    if (index >= selection_.products().size()) return;
    const Product product = selection_.products()[index];
    // An out-of-stock row is covered by its veil, which takes the counter's taps too.
    if (selection_.isOutOfStock(product)) return;
    onTap(product, selection_.increase(product));
}

void SelectFreeGiftPage::minus(std::size_t index) {
    if (index >= selection_.products().size()) return;
    const Product product = selection_.products()[index];
    if (selection_.isOutOfStock(product)) return;
    selection_.decrease(product);
    refresh();
}

void SelectFreeGiftPage::onTap(const Product& product, FreeGiftSelection::Tap outcome) {
    switch (outcome) {
    case FreeGiftSelection::Tap::notEnoughStock:
        if (env_.showToastError) env_.showToastError(S::current().notEnoughProductStock());
        return;
    case FreeGiftSelection::Tap::needsConfig: {
        if (!env_.configureProduct) return;
        const std::int64_t id = product.productId.value_or(0);
        QPointer<SelectFreeGiftPage> self(this);
        env_.configureProduct(this, product, selection_.remainingOf(id), selection_.allowedUnitsOf(id),
                              [self, product](OrderItemSpec setup) {
                                  if (!self) return;
                                  self->selection_.addConfigured(product, std::move(setup));
                                  self->refresh();
                              });
        return;
    }
    case FreeGiftSelection::Tap::added:
        refresh();
        return;
    case FreeGiftSelection::Tap::outOfStock:
    case FreeGiftSelection::Tap::nothingLeft:
        return;
    }
}

void SelectFreeGiftPage::confirm() {
    // One answer: a second tap before the page has closed adds nothing twice.
    if (answered_ || !canConfirm()) return;
    answered_ = true;
    if (args_.onSubmit) args_.onSubmit(selection_.selected());
    if (env_.close) env_.close(this);
}

void SelectFreeGiftPage::refresh() {
    selectFreeGiftClear(allList_);
    selectFreeGiftClear(chosenList_);
    const std::vector<Product>& products = selection_.products();
    for (std::size_t i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        const std::int64_t id = p.productId.value_or(0);
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        auto* text = new QVBoxLayout;
        text->addWidget(new QLabel(p.productName.value_or(S::current().undefined())));
        auto* stock = new QLabel(S::current().still() + QStringLiteral(": ") +
                                 selectFreeGiftNumber(selection_.stockLeft(p)));
        stock->setStyleSheet(QStringLiteral("color: #1E88E5"));
        // Invisible but keeping its place, so that rows keep one height.
        QSizePolicy keep = stock->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        stock->setSizePolicy(keep);
        stock->setVisible(selection_.showsStock(p));
        text->addWidget(stock);
        line->addLayout(text, 1);
        auto* minusButton = new QPushButton(QStringLiteral("−"));
        auto* count = new QLabel(selectFreeGiftNumber(selection_.chosenOf(id)));
        auto* plusButton = new QPushButton(QStringLiteral("+"));
        plusButton->setEnabled(selection_.remainingOf(id) > 0);
        minusButton->setEnabled(selection_.chosenOf(id) > 0);
        connect(minusButton, &QPushButton::clicked, this, [this, i] { minus(i); });
        connect(plusButton, &QPushButton::clicked, this, [this, i] { plus(i); });
        line->addWidget(minusButton);
        line->addWidget(count);
        line->addWidget(plusButton);
        if (selection_.isOutOfStock(p)) {
            minusButton->setEnabled(false);
            plusButton->setEnabled(false);
            auto* veil = new QLabel(S::current().outOfStock().toUpper(), row);
            veil->setAlignment(Qt::AlignCenter);
            veil->setStyleSheet(QStringLiteral("background: rgba(0,0,0,140); color: white"));
            line->addWidget(veil);
        }
        allList_->addWidget(row);
    }
    allList_->addStretch(1);
    for (const FreeGiftChoice& c : selection_.selected()) {
        QString name = c.product.productName.value_or(S::current().undefined());
        if (c.product.units.size() > 1) {
            for (const UnitProduct& u : c.product.units.items()) {
                if (u.unitId && u.unitId == c.setup.unitId) {
                    name += QStringLiteral(" (") + u.unitName.value_or(QString()) + QStringLiteral(")");
                    break;
                }
            }
        }
        auto* row = new QWidget;
        auto* body = new QVBoxLayout(row);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(name), 1);
        head->addWidget(new QLabel(QStringLiteral("x") + selectFreeGiftNumber(c.setup.quantity)));
        body->addLayout(head);
        int shown = 0;
        for (const ProductOptionItem& option : c.setup.options) {
            if (shown++ == 3) break;
            body->addWidget(new QLabel(QStringLiteral("+ ") + selectFreeGiftNumber(option.quantity) +
                                       QStringLiteral("x ") + option.name));
        }
        chosenList_->addWidget(row);
    }
    chosenList_->addStretch(1);
    confirm_->setEnabled(canConfirm());
}
