#include "select_product/product_modifier_panel.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/fields/suggestable_text_field.h"
#include "common/controls/numbers/counter.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/theme/app_dimen.h"
#include "common/input/text_controller.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/promotion/promotion_ext.h"
#include "resources/s.h"
#include "select_product/service_subject_form.h"
#include "select_product/service_subject_form_controller.h"
#include "topping_group_view.h"

namespace {

// A clickable unit row: radio, name, struck pre-promotion price, price and stock left.
class ModifierUnitRow : public QWidget {
public:
    ModifierUnitRow(const QString& html, bool checked, std::function<void()> onTap)
        : onTap_(std::move(onTap)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 6, 16, 6);
        auto* radio = new QRadioButton;
        radio->setChecked(checked);
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(radio);
        label_ = new QLabel(html);
        label_->setTextFormat(Qt::RichText);
        row->addWidget(label_, 1);
    }
    QString plainText() const {
        return QTextDocumentFragment::fromHtml(label_->text()).toPlainText();
    }
    void tap() {
        if (onTap_) onTap_();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint())) tap();
    }

private:
    QLabel* label_;
    std::function<void()> onTap_;
};

// The price box: a tap asks for the right to edit and selects the box.
class ModifierPriceBox : public QLabel {
public:
    explicit ModifierPriceBox(std::function<void()> onTap) : onTap_(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

// Takes the taps of the keypad while the price may not be edited yet.
class ModifierKeypadLock : public QWidget {
public:
    explicit ModifierKeypadLock(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)) {}

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

QString modifierUnitHtml(const UnitProduct& unit, bool samePrice, std::optional<double> remain) {
    QString html = unit.unitName.value_or(QString()).toHtmlEscaped() + QStringLiteral(" - ");
    if (samePrice && isNotNullOrZero(unit.originalPrice)) {
        html += QStringLiteral("<span style=\"color:#9E9E9E;text-decoration:line-through;\">"
                               "&nbsp;%1&nbsp;&nbsp;</span>")
                    .arg(NumberFormatUtils::format(unit.originalPrice).toHtmlEscaped());
    }
    html += NumberFormatUtils::format(unit.price).toHtmlEscaped();
    if (remain) {
        html += QStringLiteral(" <span style=\"color:#1E88E5;\">(%1 %2)</span>")
                    .arg(S::current().still().toLower().toHtmlEscaped(),
                         NumberFormatUtils::format(*remain, NumberFormatOptions{false, false, false})
                             .toHtmlEscaped());
    }
    return html;
}

}  // namespace

ProductModifierPanel::ProductModifierPanel(ProductModifierArgs args, ProductModifierEnvironment env,
                                           QWidget* parent)
    : QWidget(parent),
      modifier_(std::make_unique<ProductModifier>(std::move(args), std::move(env))),
      context_(std::make_unique<ToppingGroupContext>()) {
    context_->getRemainQuantity = [this](std::optional<std::int64_t> id, std::optional<double> ex) {
        return modifier_->getRemainQuantity(id, ex);
    };
    context_->getNestedOptions = [this](const ProductOptionItem& option) {
        return modifier_->getNestedOptions(option);
    };
    context_->onSelectNested = [this](const ProductOptionItem& parent,
                                      const ProductOptionGroup& group,
                                      const ProductOptionItem& option, double quantity) {
        const bool changed = modifier_->selectNestedTopping(group, parent, option, quantity);
        if (changed) scheduleRedraw();
        return changed;
    };
    context_->expanded = &expanded_;

    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll_, 1);

    const ProductModifierArgs& a = modifier_->args();
    if (a.showNote) {
        SuggestableTextField::Fields note;
        note.controller = &modifier_->noteText();
        note.title = S::current().note();
        note.hintText = S::current().writeNoteHere();
        note.inputAction = TextInputAction::done;
        if (a.onPickNote) {
            QPointer<ProductModifierPanel> self(this);
            note.onSuggest = [self, pick = a.onPickNote] {
                [](QPointer<ProductModifierPanel> self,
                   std::function<QCoro::Task<std::optional<QString>>()> pick) -> QCoro::Task<void> {
                    const std::optional<QString> text = co_await pick();
                    if (self && text) self->modifier_->noteText().setText(*text);
                }(self, pick);
            };
        }
        auto* holder = new QWidget;
        auto* noteLayout = new QVBoxLayout(holder);
        noteLayout->setContentsMargins(16, 8, 16, 0);
        noteLayout->addWidget(new SuggestableTextField(std::move(note)));
        column->addWidget(holder);
    }

    auto* bar = new QWidget;
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 10, 16, 10);
    Counter::Args counterArgs;
    counterArgs.dialogTitle = S::current().quantity();
    counterArgs.min = 0.00001;
    counterArgs.max = a.maxQuantity;
    counterArgs.step = 1;
    counter_ = Counter::make(
        [this](double value, CounterType) {
            modifier_->changeQuantity(value);
            refreshBottom();
        },
        modifier_->setup().quantity, counterArgs);
    barLayout->addWidget(counter_);
    barLayout->addSpacing(16);
    done_ = CButton::done([this] { submit(); });
    barLayout->addWidget(done_, 1);
    column->addWidget(bar);

    redrawNow();
    refreshBottom();
}

ProductModifierPanel::~ProductModifierPanel() = default;

void ProductModifierPanel::scheduleRedraw() {
    if (redrawPending_) return;
    redrawPending_ = true;
    // The tapped row is part of what is rebuilt: rebuild after its handler has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            redrawPending_ = false;
            redrawNow();
        },
        Qt::QueuedConnection);
}

void ProductModifierPanel::redrawNow() {
    const int offset = scroll_->verticalScrollBar()->value();
    QWidget* old = scroll_->takeWidget();
    if (old) old->deleteLater();
    scroll_->setWidget(buildContent());
    scroll_->verticalScrollBar()->setValue(offset);
    refreshBottom();
}

QWidget* ProductModifierPanel::buildContent() {
    groupViews_.clear();
    unitRows_.clear();
    const ProductModifier& m = *modifier_;
    const Product& product = m.product();
    const bool tablet = AppDimen::current().isTablet();
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background:white;"));
    auto* column = new QVBoxLayout(content);
    const int inset = tablet ? 25 : 0;
    column->setContentsMargins(inset, 0, inset, 0);
    column->setSpacing(0);

    if (tablet && !m.suggestedToppings().empty()) column->addSpacing(12);
    suggestions_ = new SuggestedToppingSection(
        m.suggestedToppings(), m.setup().options,
        [this](const ProductOptionGroup& group, const ProductOptionItem& option, double quantity) {
            onSelectTopping(group, option, quantity, false);
        });
    column->addWidget(suggestions_);

    if (!m.displayUnits().empty()) {
        if (tablet) column->addSpacing(20);
        column->addWidget(new ToppingHeaderLine(S::current().selectUnits()));
        const bool samePrice = product.promotion && PromotionExt::promotionTypeEnum(*product.promotion) ==
                                                          PromotionTypeEnum::samePrice;
        for (const UnitProduct& unit : m.displayUnits()) {
            const bool checked = m.selectedUnit() && m.selectedUnit()->unitId == unit.unitId;
            auto* row = new ModifierUnitRow(
                modifierUnitHtml(unit, samePrice, m.getRemainQuantity(product.productId, unit.unitExchange)),
                checked, [this, unit] {
                    if (modifier_->selectUnit(unit)) scheduleRedraw();
                });
            unitRows_.emplace_back(row, unit);
            column->addWidget(row);
        }
    }

    const bool combo = product.productType == 5;
    for (const ProductOptionGroup& group : product.displayOptionGroups()) {
        ToppingGroupView::Fields f;
        f.group = group;
        f.selectedOptions = m.setup().options;
        f.initiallyExpanded = combo || group.showOption == 1;
        f.isCombo = combo;
        f.onSelect = [this, group](const ProductOptionItem& option, double quantity) {
            onSelectTopping(group, option, quantity, false);
        };
        f.onSelectFromNested = [this, group](const ProductOptionItem& option, double quantity) {
            onSelectTopping(group, option, quantity, true);
        };
        f.path = group.groupLocalId;
        f.ancestors = {product.productId.value_or(0)};
        auto* view = new ToppingGroupView(std::move(f), *context_);
        groupViews_.push_back(view);
        column->addWidget(view);
    }

    priceSection_ = nullptr;
    priceBox_ = nullptr;
    keypad_ = nullptr;
    keypadLock_ = nullptr;
    if (m.canShowPrice()) {
        priceSection_ = new QWidget;
        auto* price = new QVBoxLayout(priceSection_);
        price->setContentsMargins(0, 0, 0, 0);
        price->addWidget(new ToppingHeaderLine(S::current().price()));
        price->addSpacing(10);
        auto* body = new QWidget;
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(16, 0, 16, 0);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(S::current().unitPrice()));
        row->addStretch();
        priceBox_ = new ModifierPriceBox([this] { tapPriceBox(); });
        priceBox_->setObjectName(QStringLiteral("priceBox"));
        priceBox_->setCursor(Qt::PointingHandCursor);
        row->addWidget(priceBox_);
        bodyLayout->addLayout(row);
        bodyLayout->addSpacing(16);
        auto* keypadHolder = new QWidget;
        auto* keypadLayout = new QVBoxLayout(keypadHolder);
        keypadLayout->setContentsMargins(0, 0, 0, 0);
        Numpad::SimpleArgs keys;
        keys.currency = true;
        keys.onKeyTap = [this](const QString&) { modifier_->beforePriceKey(); };
        keys.onChanged = [this](const QString&) { refreshPrice(); };
        keypad_ = Numpad::simple(&modifier_->priceText(), keys);
        keypadLayout->addWidget(keypad_);
        keypadLock_ = new ModifierKeypadLock([this] { tapLockedKeypad(); }, keypadHolder);
        bodyLayout->addWidget(keypadHolder);
        price->addWidget(body);
        column->addWidget(priceSection_);
        refreshPrice();
    }

    serviceForm_ = nullptr;
    if (product.hasEnabledServiceSubjectConfig()) {
        ServiceSubjectForm::Args formArgs;
        formArgs.layout = ServiceSubjectFormLayout::section;
        formArgs.fieldInset = EdgeInsets::only(0, 10, 0, 0);
        serviceForm_ = new ServiceSubjectForm(product, &modifier_->serviceSubject(), formArgs);
        column->addWidget(serviceForm_);
    }
    column->addSpacing(20);
    column->addStretch();
    return content;
}

void ProductModifierPanel::refreshPrice() {
    if (!priceBox_) return;
    priceBox_->setText(modifier_->priceText().text());
    priceBox_->setStyleSheet(
        QStringLiteral("font-size:22px;border-bottom:1px solid black;padding:2px 6px;") +
        (modifier_->priceSelected() ? QStringLiteral("background:#BBDEFB;") : QString()));
    const bool locked = !modifier_->canUpdatePrice();
    if (keypad_) keypad_->setEnabledPad(!locked);
    if (keypadLock_) {
        keypadLock_->setVisible(locked);
        keypadLock_->setGeometry(keypadLock_->parentWidget()->rect());
        keypadLock_->raise();
    }
}

void ProductModifierPanel::refreshBottom() {
    if (counter_) counter_->setValue(modifier_->setup().quantity);
    if (done_) {
        const bool enabled = modifier_->canSubmit();
        done_->setEnabled(enabled);
    }
}

QStringList ProductModifierPanel::unitRowTexts() const {
    QStringList out;
    for (const auto& [row, unit] : unitRows_)
        out << static_cast<ModifierUnitRow*>(row)->plainText();
    return out;
}

void ProductModifierPanel::chooseUnitRow(int index) {
    static_cast<ModifierUnitRow*>(unitRows_.at(std::size_t(index)).first)->tap();
}

void ProductModifierPanel::onSelectTopping(const ProductOptionGroup& group,
                                           const ProductOptionItem& option, double quantity,
                                           bool fromNested) {
    if (modifier_->selectTopping(group, option, quantity, fromNested) || fromNested)
        scheduleRedraw();
}

void ProductModifierPanel::tapPriceBox() {
    QPointer<ProductModifierPanel> self(this);
    [](QPointer<ProductModifierPanel> self, ProductModifier* modifier,
       std::weak_ptr<const bool> alive) -> QCoro::Task<void> {
        co_await ProductModifier::tapPriceBox(modifier, alive);
        if (self) self->refreshPrice();
    }(self, modifier_.get(), modifier_->aliveToken());
}

void ProductModifierPanel::tapLockedKeypad() {
    QPointer<ProductModifierPanel> self(this);
    [](QPointer<ProductModifierPanel> self, ProductModifier* modifier,
       std::weak_ptr<const bool> alive) -> QCoro::Task<void> {
        co_await ProductModifier::requestEditPriceIfNeeded(modifier, alive);
        if (self) self->refreshPrice();
    }(self, modifier_.get(), modifier_->aliveToken());
}

void ProductModifierPanel::submit() {
    modifier_->submit();
}

void ProductModifierPanel::mousePressEvent(QMouseEvent* event) {
    // A tap beside the controls closes the keyboard and lets go of the price box.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (modifier_->priceSelected()) {
        modifier_->unselectPrice();
        refreshPrice();
    }
    QWidget::mousePressEvent(event);
}
