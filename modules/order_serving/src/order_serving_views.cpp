#include "order_serving/order_serving_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/composite/wavy_grid_view.h"
#include "common/composite/zigzag_edge.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/order/order_item_attributes.h"
#include "order_serving/order_serving_bloc.h"
#include "order_serving/order_serving_texts.h"
#include "resources/s.h"

namespace {

QColor servingQColor(Color c) {
    return QColor::fromRgba(c.argb);
}

QString servingQuantity(double value) {
    return NumberFormatUtils::format(value, NumberFormatOptions{.isCurrency = false});
}

int servingFontSize(bool tablet) {
    return tablet ? 14 : 16;
}

QLabel* servingLabel(const QString& text, bool tablet, const QString& style = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size:%1px;%2").arg(servingFontSize(tablet)).arg(style));
    return label;
}

// One tap target with a light grey splash while pressed.
class ServingTapRow : public QWidget {
public:
    explicit ServingTapRow(std::function<void(QWidget*)> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = true;
        update();
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool inside = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        update();
        if (inside && onTap_) onTap_(this);
    }
    void paintEvent(QPaintEvent*) override {
        if (!pressed_) return;
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 0x14));
    }

private:
    std::function<void(QWidget*)> onTap_;
    bool pressed_ = false;
};

// A dotted line under every row but the last of a card.
class ServingDottedLine : public QWidget {
public:
    ServingDottedLine() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(QColor(0xFFD0D0D0));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(0, 0, width(), 0);
    }
};

QWidget* servingFixed(QWidget* w, double height) {
    w->setFixedHeight(int(height));
    return w;
}

QWidget* servingWithSeparator(QWidget* row, bool last) {
    if (last) return row;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(row, 1);
    column->addWidget(new ServingDottedLine);
    return box;
}

QLabel* servingNote(const QString& note, bool tablet, int maxLines) {
    auto* label = servingLabel(note, tablet,
                               QStringLiteral("color:#7B7B7B;background:#F2F2F2;border-radius:6px;"
                                              "padding:2px 6px;"));
    label->setWordWrap(maxLines > 1);
    label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * maxLines + 8);
    return label;
}

QScrollArea* servingVerticalList() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:#F0F0F0;}"));
    return scroll;
}

QWidget* servingCardList(const std::vector<QWidget*>& cards) {
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background:#F0F0F0;"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (QWidget* card : cards) column->addWidget(card);
    column->addStretch(1);
    return content;
}

QWidget* servingCard(const std::vector<QWidget*>& pieces) {
    auto* card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("background:white;"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget* piece : pieces) column->addWidget(piece);
    return card;
}

std::optional<WavyItemSegment> servingSegment(double height, std::function<QWidget*()> child) {
    return WavyItemSegment{height, std::move(child)};
}

std::function<std::optional<WavyItemSegment>(int, int)> servingFooterMaker() {
    return [](int, int remaining) -> std::optional<WavyItemSegment> {
        if (remaining <= 0) return std::nullopt;
        return servingSegment(serving_heights::kFooter,
                              [remaining] { return OrderServingPieces::remainingFooter(remaining); });
    };
}

}  // namespace

// ---- heights ----

bool serving_heights::hasNote(const OrderItem& line) {
    return !line.noteProduct.value_or(QString()).isEmpty();
}

double serving_heights::orderLineHeight(const OrderItem& line) {
    return kOrderLine + kOptionRow * double(line.options.size()) + (hasNote(line) ? kOrderLineNote : 0);
}

double serving_heights::itemLineHeight(const OrderItem& line) {
    return kItemLine + (hasNote(line) ? kItemNote : 0);
}

// ---- pieces ----

QWidget* OrderServingPieces::itemHeader(const ItemOrderKey& key, double total, bool tablet) {
    auto* bar = new QWidget;
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background:#7B7B7B;"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    const QString white = QStringLiteral("color:white;font-weight:500;background:transparent;");
    auto* name = servingLabel(key.productName.value_or(QString()), tablet, white);
    name->setObjectName(QStringLiteral("dishName"));
    auto* count = servingLabel(servingQuantity(total), tablet, white);
    count->setObjectName(QStringLiteral("dishTotal"));
    row->addWidget(name, 1);
    row->addWidget(count);
    return servingFixed(bar, serving_heights::kHeader);
}

QWidget* OrderServingPieces::itemToppings(const OrderItem& firstLine, bool tablet) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 0, 10, 0);
    column->setSpacing(0);
    for (const ProductOptionItem& option : firstLine.options) {
        column->addWidget(servingFixed(
            servingLabel(servingQuantity(option.quantity) + QStringLiteral("x ") + option.name, tablet),
            serving_heights::kOptionRow));
    }
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    column->addWidget(servingFixed(divider, serving_heights::kOptionBlockPadding));
    return servingFixed(box, serving_heights::kOptionRow * double(firstLine.options.size()) +
                                 serving_heights::kOptionBlockPadding);
}

QWidget* OrderServingPieces::itemOrderLine(const OrderServingState& state,
                                           const ItemOrderElement& element, bool last, bool tablet,
                                           ServeItemCallback onServeItem) {
    const auto order = element.order;
    const OrderItem line = element.item;
    auto* tap = new ServingTapRow([order, line, onServeItem](QWidget* context) {
        if (onServeItem) onServeItem(context, *order, line);
    });
    tap->setObjectName(QStringLiteral("itemOrderLine"));
    auto* column = new QVBoxLayout(tap);
    column->setContentsMargins(10, 0, 10, 4);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    const bool served = state.isServedStatus(line.status);
    const QString colour = servingQColor(state.getColorByStatus(line.status)).name(QColor::HexArgb);
    const QString style = QStringLiteral("color:%1;%2")
                              .arg(colour, served ? QStringLiteral("text-decoration:line-through;") : QString());
    auto* time = servingLabel(OrderServingTexts::orderTime(order->orderDate), tablet);
    time->setObjectName(QStringLiteral("time"));
    auto* code = servingLabel(order->code.value_or(QString()), tablet, style);
    code->setObjectName(QStringLiteral("code"));
    auto* number = servingLabel(servingQuantity(line.number), tablet, style);
    row->addWidget(time);
    row->addWidget(code, 1);
    row->addWidget(number);
    column->addLayout(row);
    if (serving_heights::hasNote(line)) column->addWidget(servingNote(*line.noteProduct, tablet, 2));
    return servingFixed(servingWithSeparator(tap, last), serving_heights::itemLineHeight(line));
}

QWidget* OrderServingPieces::orderHeader(const OrderServingState& state, const Order& order,
                                         bool tablet) {
    auto* bar = new QWidget;
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("background:%1;")
                           .arg(servingQColor(state.getColorByStatus(order.status)).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    const QString white = QStringLiteral("color:white;font-weight:500;background:transparent;");
    auto* title = servingLabel(OrderServingTexts::orderTime(order.orderDate) + QLatin1Char(' ') +
                                   order.code.value_or(QString()),
                               tablet, white);
    title->setObjectName(QStringLiteral("orderTitle"));
    auto* since = servingLabel(OrderServingTexts::timeSince(order.orderDate), tablet, white);
    since->setObjectName(QStringLiteral("timeSince"));
    row->addWidget(title, 1);
    row->addWidget(since);
    return servingFixed(bar, serving_heights::kHeader);
}

QWidget* OrderServingPieces::orderContinuedHeader(const Order& order) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 10, 0);
    column->setSpacing(0);
    column->addWidget(new ZigzagEdge(true));
    auto* code = servingLabel(order.code.value_or(QString()), true, QStringLiteral("color:#7B7B7B;"));
    column->addWidget(code, 0, Qt::AlignRight | Qt::AlignBottom);
    return servingFixed(box, serving_heights::kHeader);
}

QWidget* OrderServingPieces::orderInfo(const Order& order, bool tablet,
                                       ServeOrderCallback onServeOrder) {
    auto* box = new QWidget;
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 4, 10, 4);
    auto* left = new QVBoxLayout;
    auto* origin = servingLabel(OrderServingTexts::origin(order), tablet);
    origin->setObjectName(QStringLiteral("origin"));
    origin->setWordWrap(true);
    origin->setMaximumHeight(QFontMetrics(origin->font()).lineSpacing() * 2 + 4);
    left->addWidget(origin);
    left->addWidget(servingLabel(order.orderAccountName.value_or(QString()), tablet,
                                 QStringLiteral("color:#7B7B7B;")));
    row->addLayout(left, 1);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    row->addWidget(divider);
    const S s = S::current();
    if (order.status == OrderServingState::kServedId) {
        auto* served = servingLabel(s.served(), tablet, QStringLiteral("color:#7B7B7B;"));
        served->setObjectName(QStringLiteral("servedMark"));
        row->addWidget(served, 0, Qt::AlignCenter);
    } else {
        auto* button = new QPushButton(s.serve());
        button->setObjectName(QStringLiteral("serveButton"));
        button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #FD9C1D;color:#FD9C1D;"
                                             "border-radius:6px;padding:6px 14px;font-size:%1px;}")
                                  .arg(servingFontSize(tablet)));
        const Order copy = order;
        QObject::connect(button, &QPushButton::clicked, button, [button, copy, onServeOrder] {
            if (onServeOrder) onServeOrder(button, copy);
        });
        row->addWidget(button, 0, Qt::AlignCenter);
    }
    outer->addLayout(row, 1);
    auto* bottom = new QFrame;
    bottom->setFrameShape(QFrame::HLine);
    bottom->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
    outer->addWidget(bottom);
    return servingFixed(box, serving_heights::kOrderInfo);
}

QWidget* OrderServingPieces::orderLine(const OrderServingState& state, const Order& order,
                                       const OrderItem& line, bool last, bool tablet,
                                       ServeItemCallback onServeItem) {
    const Order orderCopy = order;
    const OrderItem lineCopy = line;
    auto* tap = new ServingTapRow([orderCopy, lineCopy, onServeItem](QWidget* context) {
        if (onServeItem) onServeItem(context, orderCopy, lineCopy);
    });
    tap->setObjectName(QStringLiteral("orderLine"));
    const QString colour = servingQColor(state.getColorByStatus(line.status)).name(QColor::HexArgb);
    const QString style = QStringLiteral("color:%1;").arg(colour);
    auto* column = new QVBoxLayout(tap);
    column->setContentsMargins(10, 4, 10, 4);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    auto* name = servingLabel(servingQuantity(line.number) + QStringLiteral("x ") + line.productName,
                              tablet, style);
    name->setObjectName(QStringLiteral("lineName"));
    name->setWordWrap(true);
    row->addWidget(name, 1);
    if (state.isServedStatus(line.status) || line.status == OrderServingState::kServedId) {
        auto* check = servingLabel(QStringLiteral("✓"), tablet, style);
        check->setObjectName(QStringLiteral("servedCheck"));
        row->addWidget(check);
    }
    column->addLayout(row);
    if (serving_heights::hasNote(line)) {
        column->addWidget(servingLabel(*line.noteProduct, tablet, QStringLiteral("color:#7B7B7B;")));
    }
    for (const ProductOptionItem& option : line.options) {
        auto* optionRow = servingLabel(servingQuantity(option.quantity) + QStringLiteral("x ") + option.name,
                                       tablet, style + QStringLiteral("padding-left:20px;"));
        column->addWidget(servingFixed(optionRow, serving_heights::kOptionRow));
    }
    return servingFixed(servingWithSeparator(tap, last), serving_heights::orderLineHeight(line));
}

QWidget* OrderServingPieces::remainingFooter(int remaining) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* text = servingLabel(S::current().remainingOrders(remaining), true,
                              QStringLiteral("color:#7B7B7B;padding-right:10px;"));
    text->setObjectName(QStringLiteral("remaining"));
    column->addWidget(text, 1, Qt::AlignRight);
    column->addWidget(new ZigzagEdge(false));
    return servingFixed(box, serving_heights::kFooter);
}

WavyGridItem OrderServingPieces::itemCard(const OrderServingState& state, const ItemOrderKey& key,
                                          const std::vector<ItemOrderElement>& elements,
                                          ServeItemCallback onServeItem) {
    WavyGridItem card;
    double total = 0;
    for (const auto& e : elements) total += e.item.number;
    const bool toppings = !elements.empty() && !elements.front().item.options.empty();
    if (toppings) {
        const OrderItem first = elements.front().item;
        card.segments.push_back({serving_heights::kOptionRow * double(first.options.size()) +
                                     serving_heights::kOptionBlockPadding,
                                 [first] { return itemToppings(first, true); }});
    }
    // The pieces read the state as it was when the grid was filled.
    auto shared = std::make_shared<const OrderServingState>(state);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ItemOrderElement element = elements[i];
        const bool last = i + 1 == elements.size();
        card.segments.push_back({serving_heights::itemLineHeight(element.item),
                                 [shared, element, last, onServeItem] {
                                     return itemOrderLine(*shared, element, last, true, onServeItem);
                                 }});
    }
    card.headerBuilder = [key, total](int start, int) -> std::optional<WavyItemSegment> {
        if (start == 0) return servingSegment(serving_heights::kHeader, [key, total] {
            return itemHeader(key, total, true);
        });
        return servingSegment(10, [] { return new ZigzagEdge(true); });
    };
    card.footerBuilder = servingFooterMaker();
    return card;
}

WavyGridItem OrderServingPieces::orderCard(const OrderServingState& state,
                                           const std::shared_ptr<const Order>& order,
                                           ServeItemCallback onServeItem,
                                           ServeOrderCallback onServeOrder) {
    WavyGridItem card;
    auto shared = std::make_shared<const OrderServingState>(state);
    card.segments.push_back(
        {serving_heights::kOrderInfo, [order, onServeOrder] { return orderInfo(*order, true, onServeOrder); }});
    std::vector<OrderItem> valid;
    for (const OrderItem& line : order->orderItems) {
        if (OrderItemAttributeExt::isValid(line)) valid.push_back(line);
    }
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const OrderItem line = valid[i];
        const bool last = i + 1 == valid.size();
        card.segments.push_back({serving_heights::orderLineHeight(line),
                                 [shared, order, line, last, onServeItem] {
                                     return orderLine(*shared, *order, line, last, true, onServeItem);
                                 }});
    }
    card.headerBuilder = [shared, order](int start, int) -> std::optional<WavyItemSegment> {
        if (start == 0) {
            return servingSegment(serving_heights::kHeader,
                                  [shared, order] { return orderHeader(*shared, *order, true); });
        }
        return servingSegment(serving_heights::kHeader, [order] { return orderContinuedHeader(*order); });
    };
    card.footerBuilder = servingFooterMaker();
    return card;
}

// ---- views ----

OrderServingBoardView::OrderServingBoardView(OrderServingBloc* bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    bloc_->listen(this, [this](const OrderServingState& state) {
        if (state.rebuildOrder) rebuild(state);
    });
}

void OrderServingBoardView::redraw() {
    rebuild(bloc_->state());
}

namespace {

QVBoxLayout* servingFill(QWidget* host, QWidget* child) {
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return layout;
}

}  // namespace

OrderServingItemStatusMobile::OrderServingItemStatusMobile(OrderServingBloc* bloc,
                                                           ServeItemCallback onServeItem,
                                                           QWidget* parent)
    : OrderServingBoardView(bloc, parent), onServeItem_(std::move(onServeItem)),
      scroll_(servingVerticalList()) {
    servingFill(this, scroll_);
    redraw();
}

void OrderServingItemStatusMobile::rebuild(const OrderServingState& state) {
    std::vector<QWidget*> cards;
    for (const auto& [key, elements] : state.getItemOrdersByFilter()) {
        double total = 0;
        for (const auto& e : elements) total += e.item.number;
        std::vector<QWidget*> pieces{OrderServingPieces::itemHeader(key, total, false)};
        if (!elements.front().item.options.empty()) {
            pieces.push_back(OrderServingPieces::itemToppings(elements.front().item, false));
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            pieces.push_back(OrderServingPieces::itemOrderLine(state, elements[i],
                                                               i + 1 == elements.size(), false,
                                                               onServeItem_));
        }
        cards.push_back(servingCard(pieces));
    }
    cardCount_ = int(cards.size());
    scroll_->setWidget(servingCardList(cards));
}

OrderServingItemStatusTablet::OrderServingItemStatusTablet(OrderServingBloc* bloc,
                                                           ServeItemCallback onServeItem,
                                                           QWidget* parent)
    : OrderServingBoardView(bloc, parent), onServeItem_(std::move(onServeItem)),
      grid_(new WavyGridView(WavyGridView::Fields{})) {
    servingFill(this, grid_);
    redraw();
}

void OrderServingItemStatusTablet::rebuild(const OrderServingState& state) {
    auto groups = std::make_shared<const ItemOrderGroups>(state.getItemOrdersByFilter());
    auto shared = std::make_shared<const OrderServingState>(state);
    WavyGridView::Fields fields;
    fields.itemCount = int(groups->size());
    fields.columnWidth = serving_heights::kColumnWidth;
    fields.minSegments = 1;
    fields.itemBuilder = [groups, shared, onServe = onServeItem_](int index) -> std::optional<WavyGridItem> {
        if (index < 0 || index >= int(groups->size())) return std::nullopt;
        const auto& [key, elements] = (*groups)[std::size_t(index)];
        return OrderServingPieces::itemCard(*shared, key, elements, onServe);
    };
    grid_->setFields(std::move(fields));
}

OrderServingOrderStatusMobile::OrderServingOrderStatusMobile(OrderServingBloc* bloc,
                                                             ServeOrderCallback onServeOrder,
                                                             ServeItemCallback onServeItem,
                                                             QWidget* parent)
    : OrderServingBoardView(bloc, parent), onServeOrder_(std::move(onServeOrder)),
      onServeItem_(std::move(onServeItem)), scroll_(servingVerticalList()) {
    servingFill(this, scroll_);
    redraw();
}

void OrderServingOrderStatusMobile::rebuild(const OrderServingState& state) {
    std::vector<QWidget*> cards;
    for (const auto& order : state.getOrdersByFilter()) {
        std::vector<QWidget*> pieces{OrderServingPieces::orderHeader(state, *order, false),
                                     OrderServingPieces::orderInfo(*order, false, onServeOrder_)};
        const auto& lines = order->orderItems.items();
        // Every line, cancelled and topping lines included: a phone shows the whole order.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            pieces.push_back(OrderServingPieces::orderLine(state, *order, lines[i],
                                                           i + 1 == lines.size(), false, onServeItem_));
        }
        cards.push_back(servingCard(pieces));
    }
    cardCount_ = int(cards.size());
    scroll_->setWidget(servingCardList(cards));
}

OrderServingOrderStatusTablet::OrderServingOrderStatusTablet(OrderServingBloc* bloc,
                                                             ServeOrderCallback onServeOrder,
                                                             ServeItemCallback onServeItem,
                                                             QWidget* parent)
    : OrderServingBoardView(bloc, parent), onServeOrder_(std::move(onServeOrder)),
      onServeItem_(std::move(onServeItem)), grid_(new WavyGridView(WavyGridView::Fields{})) {
    servingFill(this, grid_);
    redraw();
}

void OrderServingOrderStatusTablet::rebuild(const OrderServingState& state) {
    auto orders = std::make_shared<const OrderServingState::Orders>(state.getOrdersByFilter());
    auto shared = std::make_shared<const OrderServingState>(state);
    WavyGridView::Fields fields;
    fields.itemCount = int(orders->size());
    fields.columnWidth = serving_heights::kColumnWidth;
    fields.minSegments = 2;
    fields.itemBuilder = [orders, shared, onItem = onServeItem_,
                          onOrder = onServeOrder_](int index) -> std::optional<WavyGridItem> {
        if (index < 0 || index >= int(orders->size())) return std::nullopt;
        return OrderServingPieces::orderCard(*shared, (*orders)[std::size_t(index)], onItem, onOrder);
    };
    grid_->setFields(std::move(fields));
}
