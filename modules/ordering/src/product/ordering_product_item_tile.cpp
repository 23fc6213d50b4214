#include "ordering/product/ordering_product_item_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/controls/numbers/counter.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"

namespace {

// Over a covered tile: swallows its taps.
class TileCover : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

OrderingProductItemTile::OrderingProductItemTile(ProductEntryLook look, Actions actions,
                                                 QWidget* parent)
    : QWidget(parent), look_(std::move(look)), actions_(std::move(actions)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    auto* image = new QLabel;
    image->setFixedSize(60, 60);
    image->setStyleSheet(QStringLiteral("background:#ECEFF1;border-radius:4px;"));
    row->addWidget(image);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(look_.name);
    name->setTextFormat(Qt::PlainText);
    if (look_.isMenu) name->setStyleSheet(QStringLiteral("font-weight:700;"));
    texts->addWidget(name);
    if (!look_.isMenu) {
        auto* prices = new QHBoxLayout;
        if (look_.struckPrice) {
            auto* struck = new QLabel(*look_.struckPrice);
            struck->setStyleSheet(QStringLiteral("color:#9E9E9E;text-decoration:line-through;"));
            prices->addWidget(struck);
        }
        auto* price = new QLabel(look_.price);
        price->setStyleSheet(QStringLiteral("color:#F57C00;font-weight:600;"));
        prices->addWidget(price);
        prices->addStretch();
        texts->addLayout(prices);
        stockLine_ = new QLabel(stockLineText());
        // The line always takes its room so tiles keep one height.
        stockLine_->setStyleSheet(stockLineShown() ? QStringLiteral("color:#1E88E5;")
                                                   : QStringLiteral("color:transparent;"));
        texts->addWidget(stockLine_);
    }
    row->addLayout(texts, 1);
    if (!look_.isMenu) {
        Counter::Args args;
        args.canInput = false;
        args.onlyIncIfZero = true;
        args.width = 110;
        auto* counter = Counter::make(
            [this](double value, CounterType type) {
                Q_UNUSED(value);
                if (type == CounterType::decrease) {
                    decrease();
                } else {
                    tap();
                }
            },
            look_.quantity, args);
        row->addWidget(counter);
    }
    if (covered()) {
        auto* cover = new TileCover(coverText(), this);
        cover->setAlignment(Qt::AlignCenter);
        cover->setStyleSheet(QStringLiteral("background:rgba(20,20,20,0.65);color:white;"
                                            "border-radius:3px;font-weight:700;"));
        cover_ = cover;
        cover_->raise();
    }
}

bool OrderingProductItemTile::covered() const {
    return look_.outOfStock() || !look_.enabled;
}

QString OrderingProductItemTile::coverText() const {
    return look_.enabled ? S::current().outOfStock().toUpper() : QString();
}

bool OrderingProductItemTile::stockLineShown() const {
    return look_.stockLineVisible();
}

QString OrderingProductItemTile::stockLineText() const {
    return S::current().still() + QStringLiteral(": ") +
           NumberFormatUtils::format(look_.stock.value_or(0) - look_.selectedQuantity.value_or(0),
                                     NumberFormatOptions{false, false, false});
}

void OrderingProductItemTile::tap() {
    if (covered() || look_.outOfStock()) return;
    if (look_.beyondStock()) {
        if (actions_.showError) actions_.showError(S::current().notEnoughProductStock());
        return;
    }
    if (actions_.onTap) actions_.onTap();
}

void OrderingProductItemTile::decrease() {
    if (covered()) return;
    if (actions_.onDecrease) actions_.onDecrease();
}

void OrderingProductItemTile::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) tap();
}

void OrderingProductItemTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (cover_) cover_->setGeometry(rect().adjusted(4, 4, -4, -4));
}
