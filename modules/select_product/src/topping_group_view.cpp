#include "topping_group_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/enums/enum_table.h"
#include "common/enums/tax_promotion_enums.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/order/entity_format_error.h"
#include "resources/s.h"

namespace {

QString toppingPlain(double value) {
    return NumberFormatUtils::format(value, NumberFormatOptions{false, false, false});
}

QString toppingTitleHtml(const QString& name, std::optional<double> remain) {
    QString html = name.toHtmlEscaped();
    if (remain) {
        html += QStringLiteral(" <span style=\"color:#1E88E5;font-size:small;\">(%1 %2)</span>")
                    .arg(S::current().still().toLower().toHtmlEscaped(),
                         toppingPlain(*remain).toHtmlEscaped());
    }
    return html;
}

double toppingChosenQuantity(const std::vector<ProductOptionItem>& chosen,
                             const ProductOptionItem& option) {
    for (const ProductOptionItem& item : chosen) {
        if (item.localId == option.localId) return item.quantity;
    }
    return 0;
}

}  // namespace

// ---- header ----

ToppingHeaderLine::ToppingHeaderLine(const QString& title, const std::optional<QString>& trailing,
                                     std::optional<bool> expanded, std::function<void()> onTap,
                                     QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("ToppingHeaderLine{background:#F2F3F5;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    auto* label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-weight:600;"));
    row->addWidget(label);
    row->addStretch();
    if (trailing) {
        trailing_ = new QLabel(*trailing);
        trailing_->setStyleSheet(QStringLiteral("color:#757575;"));
        row->addWidget(trailing_);
    }
    if (expanded) row->addWidget(new QLabel(*expanded ? QStringLiteral("▾") : QStringLiteral("▸")));
}

QString ToppingHeaderLine::trailingText() const {
    return trailing_ ? trailing_->text() : QString();
}

void ToppingHeaderLine::tap() {
    if (onTap_) onTap_();
}

void ToppingHeaderLine::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) tap();
}

// ---- option row ----

ToppingOptionRow::ToppingOptionRow(Fields fields, QWidget* parent)
    : QWidget(parent), f_(std::move(fields)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    if (f_.radio) {
        auto* radio = new QRadioButton;
        radio->setChecked(f_.checked);
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(radio);
    } else {
        quantity_ = new QLabel(quantityText());
        quantity_->setMinimumWidth(26);
        quantity_->setStyleSheet(QStringLiteral("font-weight:600;"));
        row->addWidget(quantity_);
    }
    title_ = new QLabel(toppingTitleHtml(f_.name, f_.remain));
    title_->setTextFormat(Qt::RichText);
    row->addWidget(title_, 1);
    if (f_.price > 0) {
        auto* price = new QLabel(NumberFormatUtils::format(f_.price));
        price->setStyleSheet(QStringLiteral("color:#F57C00;"));
        row->addWidget(price);
    }
    if (!f_.radio && !f_.readOnly && f_.selectedQuantity > 0) {
        auto* bin = new QToolButton;
        bin->setText(QStringLiteral("✕"));
        bin->setStyleSheet(QStringLiteral("color:#E53935;border:none;"));
        connect(bin, &QToolButton::clicked, this, [this] { remove(); });
        removeButton_ = bin;
        row->addWidget(bin);
    }
}

QString ToppingOptionRow::quantityText() const {
    return f_.selectedQuantity > 0 ? toppingPlain(f_.selectedQuantity) + QLatin1Char('x') : QString();
}

QString ToppingOptionRow::titleText() const {
    return title_ ? QTextDocumentFragment::fromHtml(title_->text()).toPlainText() : QString();
}

void ToppingOptionRow::tap() {
    if (!f_.readOnly && f_.onTap) f_.onTap();
}

void ToppingOptionRow::remove() {
    if (f_.onRemove) f_.onRemove();
}

void ToppingOptionRow::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) tap();
}

// ---- group ----

ToppingGroupView::ToppingGroupView(Fields fields, const ToppingGroupContext& context,
                                   QWidget* parent)
    : QWidget(parent), f_(std::move(fields)), ctx_(context) {
    if (ctx_.expanded && !ctx_.expanded->count(f_.path))
        (*ctx_.expanded)[f_.path] = f_.initiallyExpanded;
    build();
}

bool ToppingGroupView::isExpanded() const {
    if (!ctx_.expanded) return f_.initiallyExpanded;
    const auto it = ctx_.expanded->find(f_.path);
    return it == ctx_.expanded->end() ? f_.initiallyExpanded : it->second;
}

void ToppingGroupView::toggle() {
    if (ctx_.expanded) (*ctx_.expanded)[f_.path] = !isExpanded();
    // The header that asked is among what is rebuilt: rebuild once its handler has returned.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
}

QString ToppingGroupView::shownName(const ProductOptionItem& option, bool isCombo) {
    if (isCombo && option.unitName && !option.unitName->isEmpty())
        return option.name + QStringLiteral(" (") + *option.unitName + QLatin1Char(')');
    return option.name;
}

double ToppingGroupView::optionStep(const ProductOptionItem& option) {
    // An option stored without a quantity would make every tap add nothing.
    return option.quantity > 0 ? option.quantity : 1.0;
}

void ToppingGroupView::build() {
    if (auto* old = layout()) {
        QLayoutItem* item;
        while ((item = old->takeAt(0)) != nullptr) {
            if (QWidget* w = item->widget()) w->deleteLater();
            delete item;
        }
        delete old;
    }
    rows_.clear();
    nested_.clear();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const std::optional<ToppingChooseType> rule = enumFromId<ToppingChooseType>(f_.group.selectType);
    std::optional<QString> trailing;
    if (rule) trailing = getDisplayName(*rule, QString::number(std::int64_t(f_.group.maxChoose)));
    const bool expanded = isExpanded();
    header_ = new ToppingHeaderLine(f_.group.title, trailing, expanded, [this] { toggle(); });
    column->addWidget(header_);
    if (!expanded) return;

    for (const ProductOptionItem& option : f_.group.products) {
        const double selected = toppingChosenQuantity(f_.selectedOptions, option);
        ToppingOptionRow::Fields row;
        row.name = shownName(option, f_.isCombo);
        row.remain = ctx_.getRemainQuantity ? ctx_.getRemainQuantity(option.productId, option.unitExchange)
                                            : std::nullopt;
        row.price = option.price;
        row.selectedQuantity = selected;
        const auto onSelect = f_.onSelect;
        if (rule == ToppingChooseType::no) {
            row.readOnly = true;
        } else if (rule == ToppingChooseType::multiple) {
            row.onTap = [onSelect, option, selected] {
                if (onSelect) onSelect(option, selected + optionStep(option));
            };
            row.onRemove = [onSelect, option] {
                if (onSelect) onSelect(option, 0);
            };
        } else if (rule == ToppingChooseType::one) {
            row.radio = true;
            row.checked = selected > 0;
            row.onTap = [onSelect, option] {
                if (onSelect) onSelect(option, optionStep(option));
            };
        } else {
            column->addWidget(new QWidget);
            continue;
        }
        auto* view = new ToppingOptionRow(std::move(row));
        rows_.push_back(view);
        column->addWidget(view);

        if (selected <= 0 || !option.product) continue;
        const Product& own = *option.product;
        const std::int64_t ownId = own.productId.value_or(0);
        const bool cycle = std::find(f_.ancestors.begin(), f_.ancestors.end(), ownId) !=
                           f_.ancestors.end();
        if (cycle || int(f_.ancestors.size()) >= OrderDataLimits::kMaxNestedOptionDepth) continue;
        std::optional<ProductOptionItem> chosen;
        for (const ProductOptionItem& item : f_.selectedOptions) {
            if (item.localId == option.localId) chosen = item;
        }
        const bool ownCombo = own.productType == 5;
        for (const ProductOptionGroup& nestedGroup : own.displayOptionGroups()) {
            Fields nested;
            nested.group = nestedGroup;
            nested.selectedOptions =
                chosen && ctx_.getNestedOptions ? ctx_.getNestedOptions(*chosen)
                                                : std::vector<ProductOptionItem>{};
            nested.initiallyExpanded = ownCombo || nestedGroup.showOption == 1;
            nested.isCombo = ownCombo;
            nested.onSelectFromNested = f_.onSelectFromNested;
            nested.path = f_.path + QLatin1Char('/') + option.localId.value_or(QString()) +
                          QLatin1Char('/') + nestedGroup.groupLocalId;
            nested.ancestors = f_.ancestors;
            nested.ancestors.push_back(ownId);
            const auto ctx = &ctx_;
            const auto fromNested = f_.onSelectFromNested;
            nested.onSelect = [ctx, chosen, nestedGroup, fromNested](const ProductOptionItem& item,
                                                                     double quantity) {
                if (!chosen || !ctx->onSelectNested) return;
                // The parent is re-applied under its own group's rule only when the nested
                // choice was taken; a refused one changed nothing to re-apply.
                if (ctx->onSelectNested(*chosen, nestedGroup, item, quantity) && fromNested)
                    fromNested(*chosen, chosen->quantity);
            };
            auto* holder = new QWidget;
            auto* indent = new QHBoxLayout(holder);
            indent->setContentsMargins(50, 0, 0, 0);
            auto* nestedView = new ToppingGroupView(std::move(nested), ctx_);
            indent->addWidget(nestedView);
            nested_.push_back(nestedView);
            column->addWidget(holder);
        }
    }
}

// ---- suggestions ----

SuggestedToppingCard::SuggestedToppingCard(const ProductOptionItem& option, double quantity,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), quantity_(quantity), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("suggestedToppingCard"));
    setAttribute(Qt::WA_StyledBackground);
    const bool chosen = quantity > 0;
    setStyleSheet(chosen ? QStringLiteral("#suggestedToppingCard{background:#FFF3E0;border:1px "
                                          "solid #FB8C00;border-radius:8px;}")
                         : QStringLiteral("#suggestedToppingCard{background:white;border:1px "
                                          "solid #E0E0E0;border-radius:8px;}"));
    setFixedSize(160, 74);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    auto* image = new QLabel(chosen ? badgeText() : QString());
    image->setFixedSize(56, 56);
    image->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    image->setStyleSheet(QStringLiteral("background:#EEEEEE;border-radius:6px;color:white;"
                                        "font-weight:700;") +
                         (chosen ? QStringLiteral("background:#FB8C00;") : QString()));
    row->addWidget(image);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(option.name);
    name->setWordWrap(true);
    texts->addWidget(name);
    auto* bottom = new QHBoxLayout;
    if (option.price > 0) {
        auto* price = new QLabel(NumberFormatUtils::format(option.price));
        price->setStyleSheet(QStringLiteral("color:#F57C00;"));
        bottom->addWidget(price);
    }
    bottom->addStretch();
    bottom->addWidget(new QLabel(chosen ? QStringLiteral("✓") : QStringLiteral("+")));
    texts->addLayout(bottom);
    row->addLayout(texts, 1);
}

QString SuggestedToppingCard::badgeText() const {
    return quantity_ > 0 ? toppingPlain(quantity_) + QLatin1Char('x') : QString();
}

void SuggestedToppingCard::tap() {
    if (onTap_) onTap_();
}

void SuggestedToppingCard::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) tap();
}

std::pair<ProductOptionItem, double> SuggestedToppingSection::tapRequest(
    const SuggestedTopping& suggestion, const std::vector<ProductOptionItem>& chosen) {
    ProductOptionItem copy = suggestion.item.clone();
    copy.isUpsell = true;
    copy.modelType = QStringLiteral("upsell_topping");
    const double step = ToppingGroupView::optionStep(copy);
    const bool one =
        enumFromId<ToppingChooseType>(suggestion.group.selectType) == ToppingChooseType::one;
    return {copy, one ? step : toppingChosenQuantity(chosen, copy) + step};
}

SuggestedToppingSection::SuggestedToppingSection(const std::vector<SuggestedTopping>& suggestions,
                                                 const std::vector<ProductOptionItem>& chosen,
                                                 OnSelect onSelect, QWidget* parent)
    : QWidget(parent) {
    if (suggestions.empty()) {
        hide();
        return;
    }
    setObjectName(QStringLiteral("suggestedToppingSection"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#suggestedToppingSection{background:#FFF8E1;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    auto* title = new QLabel(QStringLiteral("✨ ") + S::current().frequentlyBoughtTogether());
    title->setStyleSheet(QStringLiteral("color:#F57C00;font-weight:700;"));
    column->addWidget(title);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const SuggestedTopping& suggestion : suggestions) {
        const double quantity = toppingChosenQuantity(chosen, suggestion.item);
        auto* card = new SuggestedToppingCard(
            suggestion.item, quantity, [suggestion, chosen, onSelect] {
                const auto [copy, requested] = tapRequest(suggestion, chosen);
                if (onSelect) onSelect(suggestion.group, copy, requested);
            });
        cards_.push_back(card);
        row->addWidget(card);
    }
    row->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(90);
    scroll->setStyleSheet(QStringLiteral("background:transparent;"));
    column->addWidget(scroll);
}
