#include "select_product/config_product_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/bars/c_scaffold.h"
#include "common/controls/navigation/navigator.h"
#include "select_product/product_modifier_panel.h"

ProductModifierArgs ConfigProductPage::panelArgs(const ConfigProductPageArgs& args) {
    ProductModifierArgs out;
    out.product = args.product;
    out.initialSpec = args.initialSpec;
    out.maxQuantity = args.maxQuantity;
    out.canEditPrice = args.canEditPrice;
    out.unitFilter = args.unitFilter;
    out.isSavedItem = false;
    out.showNote = args.showNote;
    out.onPickNote = args.onPickNote;
    out.stockLookup = args.stockLookup;
    return out;
}

ConfigProductPage::ConfigProductPage(ConfigProductPageArgs args, ProductModifierEnvironment env,
                                     QWidget* parent)
    : QWidget(parent) {
    ProductModifierArgs panel = panelArgs(args);
    QPointer<ConfigProductPage> self(this);
    panel.onSubmit = [self, onSubmit = args.onSubmit](const OrderItemSpec& setup) {
        if (onSubmit) onSubmit(setup);
        if (!self) return;
        // Closing destroys the panel that is still in its submit: close once it has returned.
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (!self) return;
                if (Navigator* navigator = Navigator::maybeOf(self)) navigator->pop();
            },
            Qt::QueuedConnection);
    };
    panel_ = new ProductModifierPanel(std::move(panel), std::move(env));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CScaffold({.body = panel_,
                                     .appBar = new CAppBar(
                                         {.title = args.product.productName.value_or(QString())}),
                                     .backgroundColor = QColor(Qt::white)}));
}
