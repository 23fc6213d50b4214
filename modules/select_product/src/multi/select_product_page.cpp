#include "select_product/multi/select_product_page.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <chrono>

#include "common/clock.h"
#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/barcode_listener.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/app_dimen.h"
#include "resources/s.h"

namespace {

using namespace std::chrono_literals;

QScrollArea* selectListArea(QVBoxLayout*& rows) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addStretch();
    scroll->setWidget(list);
    return scroll;
}

void selectClearRows(QVBoxLayout* rows) {
    while (rows->count() > 1) {
        QLayoutItem* item = rows->takeAt(0);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
}

}  // namespace

SelectProductPage::SelectProductPage(SelectProductPageArgs args,
                                     std::optional<SelectProductEnvironment> env, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    bloc_ = new SelectProductBloc(
        {.searchFirst = args_.searchFirst,
         .priceAdjuster = args_.priceAdjuster,
         .stockLookup = args_.stockLookup},
        env ? std::move(*env) : SelectProductEnvironment::standard());

    search_ = new QLineEdit;
    search_->setPlaceholderText(S::current().searchProduct());
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textEdited, this, &SelectProductPage::searchSoon);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        ++searchGeneration_;
        bloc_->add(SelectProductEvent::OnSearch{search_->text()});
    });

    titleTotal_ = new QLabel;
    titleSelected_ = new QLabel;
    titleTotal_->setAlignment(Qt::AlignCenter);
    titleSelected_->setAlignment(Qt::AlignCenter);
    catalogueScroll_ = selectListArea(catalogueRows_);
    QScrollArea* basketScroll = selectListArea(basketRows_);
    connect(catalogueScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        QScrollBar* bar = catalogueScroll_->verticalScrollBar();
        if (bar->maximum() > 0 && v >= bar->maximum() - 1 && !bloc_->state().allProducts.isFull)
            bloc_->add(SelectProductEvent::OnLoadMore{});
    });

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (AppDimen::current().isTablet()) {
        auto* header = new QHBoxLayout;
        header->addWidget(titleTotal_, 6);
        header->addWidget(titleSelected_, 4);
        column->addLayout(header);
        auto* lists = new QHBoxLayout;
        lists->addWidget(catalogueScroll_, 6);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::VLine);
        lists->addWidget(divider);
        lists->addWidget(basketScroll, 4);
        column->addLayout(lists, 1);
    } else {
        tabs_ = new QTabWidget;
        tabs_->addTab(catalogueScroll_, QString());
        tabs_->addTab(basketScroll, QString());
        column->addWidget(tabs_, 1);
    }
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 8, 16, 8);
    bar->addWidget(CButton::done([this] { confirm(); }));
    column->addLayout(bar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold(
        {.body = new CBarcodeListener(body,
                                      [this](const QString& code) {
                                          search_->setText(code);
                                          bloc_->add(SelectProductEvent::OnSearch{code});
                                      }),
         .appBar = new CAppBar({.searchBar = search_}),
         .backgroundColor = QColor(Qt::white)}));

    bloc_->listen(this, [this](const SelectProductState& state) { onState(state); });
    onState(bloc_->state());
    bloc_->add(SelectProductEvent::OnInit{});
    if (args_.searchFirst) search_->setFocus();
}

SelectProductPage::~SelectProductPage() { bloc_->closeAndDeleteLater(); }

void SelectProductPage::searchSoon(const QString& text) {
    // Searches once typing has paused for 300 ms.
    const int generation = ++searchGeneration_;
    QPointer<SelectProductPage> self(this);
    Clock::instance().singleShot(300ms, this, [self, generation, text] {
        if (self && generation == self->searchGeneration_)
            self->bloc_->add(SelectProductEvent::OnSearch{text});
    });
}

bool SelectProductPage::confirm(const SelectProductUtils::ErrorSink& showError) {
    const PickedBasket basket = bloc_->state().selectedProducts;
    if (basket.empty()) {
        const QString message = S::current().noProductsSelectedYet();
        showError ? showError(message) : ViewUtils::showToastError(message);
        return false;
    }
    if (args_.stockLookup &&
        !SelectProductUtils::validateBasket(args_.stockLookup, basket, showError))
        return false;
    if (args_.onResult) args_.onResult(basket);
    if (Navigator* navigator = Navigator::maybeOf(this)) {
        navigator->pop(QVariant::fromValue(basket));
    }
    return true;
}

void SelectProductPage::onState(const SelectProductState& state) {
    titleTotal_->setText(state.titleTotal());
    titleSelected_->setText(state.titleSelected());
    if (tabs_) {
        tabs_->setTabText(0, state.titleTotal());
        tabs_->setTabText(1, state.titleSelected());
    }
    redrawCatalogue(state);
    redrawBasket(state);
}

void SelectProductPage::redrawCatalogue(const SelectProductState& state) {
    selectClearRows(catalogueRows_);
    if (state.allProducts.data.isEmpty()) {
        auto* empty = new QLabel(state.keyword.isEmpty() ? S::current().searchProduct()
                                                         : S::current().noProductFound());
        empty->setAlignment(Qt::AlignCenter);
        catalogueRows_->insertWidget(0, empty);
        return;
    }
    QPointer<SelectProductBloc> bloc(bloc_);
    const SelectProductUtils::StockMap stock = state.stockCache;
    int at = 0;
    for (const Product& product : state.allProducts.data) {
        ItemProductFields f;
        f.product = product;
        f.quantity = state.quantityOf(product.productId);
        f.stockLookup = args_.stockLookup;
        f.stockOf = [stock](std::int64_t id) -> std::optional<double> {
            const auto it = stock.find(id);
            return it == stock.end() ? std::nullopt : it->second;
        };
        f.serviceSpecEditor = args_.serviceSpecEditor;
        f.onAdd = [bloc, product](const OrderItemSpec& setup) {
            if (bloc) bloc->add(SelectProductEvent::OnAddProduct{product, setup});
        };
        f.onDecrease = [bloc, product](double) {
            if (!bloc) return;
            const PickedBasket& basket = bloc->state().selectedProducts;
            for (auto it = basket.rbegin(); it != basket.rend(); ++it) {
                if (it->first.productId != product.productId) continue;
                if (it->second.quantity > 1) {
                    OrderItemSpec lower = it->second.clone();
                    lower.quantity -= 1;
                    bloc->add(SelectProductEvent::OnUpdateProduct{product, it->second, lower});
                } else {
                    bloc->add(SelectProductEvent::OnRemoveProduct{product, it->second});
                }
                return;
            }
        };
        catalogueRows_->insertWidget(at++, new ItemProduct(std::move(f)));
    }
}

void SelectProductPage::redrawBasket(const SelectProductState& state) {
    selectClearRows(basketRows_);
    QPointer<SelectProductBloc> bloc(bloc_);
    int at = 0;
    for (const auto& [product, setup] : state.selectedProducts) {
        ItemProductFields f;
        f.product = product;
        f.setup = setup;
        f.quantity = setup.quantity;
        f.isSelected = true;
        f.onIncrease = [bloc, product, setup](double q) {
            if (!bloc) return;
            OrderItemSpec next = setup.clone();
            next.quantity = q;
            bloc->add(SelectProductEvent::OnUpdateProduct{product, setup, next});
        };
        f.onDecrease = [bloc, product, setup](double q) {
            if (!bloc) return;
            if (q > 0) {
                OrderItemSpec next = setup.clone();
                next.quantity = q;
                bloc->add(SelectProductEvent::OnUpdateProduct{product, setup, next});
            } else {
                bloc->add(SelectProductEvent::OnRemoveProduct{product, setup});
            }
        };
        basketRows_->insertWidget(at++, new ItemProduct(std::move(f)));
    }
}
