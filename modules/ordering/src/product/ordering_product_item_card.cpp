#include "ordering/product/ordering_product_item_card.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "resources/s.h"

namespace {

// Held this long, a press is a long press.
constexpr qint64 kCardLongPressMs = 500;

}  // namespace

OrderingProductItemCard::OrderingProductItemCard(ProductEntryLook look, Actions actions,
                                                 QWidget* parent)
    : QWidget(parent), look_(std::move(look)), actions_(std::move(actions)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);
    const bool dim = !look_.active();

    auto* image = new QLabel;
    image->setObjectName(QStringLiteral("cardImage"));
    image->setMinimumSize(80, 80);
    image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    image->setStyleSheet(QStringLiteral("#cardImage{background:#ECEFF1;border-radius:4px;}"));
    if (dim) {
        auto* fade = new QGraphicsOpacityEffect(image);
        fade->setOpacity(0.3);
        image->setGraphicsEffect(fade);
    }
    auto* over = new QVBoxLayout(image);
    over->setContentsMargins(0, 0, 0, 0);
    if (look_.quantity > 0) {
        auto* top = new QHBoxLayout;
        auto* badge = new QLabel(look_.badgeText());
        badge->setMinimumSize(36, 36);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("background:#1565C0;color:white;font-weight:700;"
                                            "border-radius:4px;"));
        top->addWidget(badge);
        top->addStretch();
        auto* minus = new QToolButton;
        minus->setText(QStringLiteral("—"));
        minus->setFixedSize(36, 36);
        connect(minus, &QToolButton::clicked, this, [this] { decrease(); });
        top->addWidget(minus);
        over->addLayout(top);
    }
    over->addStretch();
    const QString pill = pillText();
    if (!pill.isEmpty()) {
        pill_ = new QLabel(pill);
        pill_->setWordWrap(true);
        pill_->setAlignment(Qt::AlignCenter);
        pill_->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.65);color:white;"
                                            "border-radius:10px;padding:4px 10px;"));
        over->addWidget(pill_, 0, Qt::AlignCenter);
        over->addStretch();
    }
    column->addWidget(image, 1);
    column->addSpacing(10);

    const QString alpha = dim ? QStringLiteral("0.3") : QStringLiteral("1");
    auto* name = new QLabel(look_.name);
    name->setWordWrap(true);
    name->setFixedHeight(42);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    name->setStyleSheet(QStringLiteral("color:rgba(33,33,33,%1);").arg(alpha));
    column->addWidget(name);
    column->addSpacing(5);
    auto* prices = new QHBoxLayout;
    auto* price = new QLabel(look_.price);
    price->setStyleSheet(QStringLiteral("color:rgba(245,124,0,%1);font-weight:600;").arg(alpha));
    prices->addWidget(price);
    if (look_.struckPrice) {
        auto* struck = new QLabel(*look_.struckPrice);
        struck->setStyleSheet(QStringLiteral("color:#9E9E9E;text-decoration:line-through;"));
        prices->addWidget(struck);
    }
    prices->addStretch();
    column->addLayout(prices);
    stockLine_ = new QLabel(stockLineText());
    stockLine_->setFixedHeight(21);
    stockLine_->setStyleSheet(QStringLiteral("color:#1E88E5;"));
    column->addWidget(stockLine_);
}

bool OrderingProductItemCard::hasTapAction() const {
    return look_.active() && bool(actions_.onTap);
}

bool OrderingProductItemCard::hasLongPressAction() const {
    return !look_.unavailable() && look_.enabled && bool(actions_.onLongPress);
}

QString OrderingProductItemCard::pillText() const {
    if (look_.outOfStock()) return S::current().outOfStock();
    if (look_.blockingText) return *look_.blockingText;
    return {};
}

QString OrderingProductItemCard::stockLineText() const {
    if (!look_.showStock || look_.isMenu || !look_.stockLineVisible()) return {};
    return look_.stockText();
}

void OrderingProductItemCard::handle(bool longPressed) {
    if (look_.outOfStock() || look_.blockingText) return;
    if (look_.beyondStock()) {
        const QString message = S::current().notEnoughProductStock();
        if (actions_.showError) actions_.showError(message);
        return;
    }
    if (longPressed) {
        if (hasLongPressAction()) actions_.onLongPress();
    } else if (hasTapAction()) {
        actions_.onTap();
    }
}

void OrderingProductItemCard::tap() { handle(false); }
void OrderingProductItemCard::longPress() { handle(true); }

void OrderingProductItemCard::decrease() {
    if (actions_.onDecrease) actions_.onDecrease();
}

void OrderingProductItemCard::mousePressEvent(QMouseEvent* event) {
    pressed_.start();
    QWidget::mousePressEvent(event);
}

void OrderingProductItemCard::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint()) || !pressed_.isValid()) return;
    const bool held = pressed_.elapsed() >= kCardLongPressMs;
    pressed_.invalidate();
    handle(held);
}
