#include "ordering/widgets/ordering_tablet_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "common/controls/theme/app_colors.h"
#include "common/controls/theme/kit_fonts.h"
#include "data/entities/order/order_info_ext.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/ordering_product_bloc.h"
#include "resources/s.h"

namespace {
constexpr const char* kAppBarSelectProductRoute = "/select_product";
}  // namespace

QString OrderingTabletAppBar::titleOf(const Order& order) {
    QString code = order.code.value_or(QString());
    if (code.isEmpty()) code = order.codeLocal.value_or(QString());
    const QString table = order.tableName.value_or(QString());
    if (table.isEmpty()) return code;
    if (code.isEmpty()) return table;
    return table + QStringLiteral(" - ") + code;
}

OrderingTabletAppBar::OrderingTabletAppBar(OrderingOrderBloc* order, OrderingProductBloc* products,
                                           bool atCounter, QWidget* leading, bool showOmniButton,
                                           QWidget* parent)
    : QWidget(parent), order_(order), products_(products), atCounter_(atCounter) {
    Q_UNUSED(showOmniButton);  // the online-orders screen is not in this build yet
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, AppColors::current().primary);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setFixedHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(12);
    if (leading) row->addWidget(leading);
    title_ = new QLabel(this);
    title_->setStyleSheet(QStringLiteral("color:white;font-size:18px;font-weight:bold;"));
    title_->setMinimumWidth(200);
    row->addWidget(title_, 1);
    search_ = new QPushButton(S::current().searchProduct1(), this);
    search_->setStyleSheet(QStringLiteral(
        "QPushButton{background:white;color:#757575;border-radius:15px;min-height:30px;"
        "padding:0 12px;text-align:left;}"));
    search_->setMinimumWidth(280);
    row->addWidget(search_, 1);
    split_ = new QToolButton(this);
    KitFonts::ensureLoaded();
    if (KitFonts::hasIconFont()) {
        QFont glyph(KitFonts::iconFamily());
        glyph.setPixelSize(24);
        split_->setFont(glyph);
        split_->setText(QStringLiteral("call_split"));
    } else {
        split_->setText(QStringLiteral("½"));
    }
    split_->setFixedSize(38, 38);
    split_->setCheckable(true);
    row->addWidget(split_);

    connect(search_, &QPushButton::clicked, this, [this] {
        if (!order_ || OrderInfoExt::isPending(order_->state().order())) return;
        searchPush_.push(Navigator::maybeOf(this), QString::fromLatin1(kAppBarSelectProductRoute),
                         {});
    });
    connect(split_, &QToolButton::clicked, this, [this] {
        if (order_) order_->add(OnToggleSplitItem{!order_->state().isSplitItem});
    });
    if (order_) connect(order_, &BlocBase::stateChanged, this, [this] { redraw(); });
    redraw();
}

void OrderingTabletAppBar::redraw() {
    if (!order_) return;
    const OrderingOrderState& state = order_->state();
    const QString text = titleOf(state.order());
    if (title_->text() != text) title_->setText(text);
    split_->setChecked(state.isSplitItem);
    split_->setStyleSheet(state.isSplitItem ? QStringLiteral("color:white;")
                                            : QStringLiteral("color:rgba(255,255,255,178);"));
}
