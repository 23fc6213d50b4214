#include "ordering/product/quick_add_item_dialog.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/c_form.h"
#include "common/controls/fields/c_text_form_field.h"
#include "common/controls/fields/note_text_field.h"
#include "common/controls/menus/c_dropdown.h"
#include "common/controls/menus/c_multi_dropdown_form_field.h"
#include "common/controls/numbers/numpad.h"
#include "common/controls/toggles/percent_switch.h"
#include "common/di/service_locator.h"
#include "common/input/text_controller.h"
#include "common/models/num_config.h"
#include "common/utils/number_format_utils.h"
#include "domain/unit_use_case.h"
#include "resources/s.h"

namespace {

// A value tile of the quantity and unit-price row; a tap makes it the edited one.
class QuickAddTile : public QLabel {
public:
    explicit QuickAddTile(std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(56);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

QString quickAddTileHtml(const QString& title, const QString& value) {
    return QStringLiteral("<div style=\"color:#757575;\">%1</div><div style=\"font-size:20px;"
                          "font-weight:600;\">%2</div>")
        .arg(title.toHtmlEscaped(), value.toHtmlEscaped());
}

}  // namespace

QuickAddItemDialog::QuickAddItemDialog(std::function<void(const ExternalProduct&)> onSubmit,
                                       std::vector<Unit> units,
                                       std::function<void(const QString&)> showError,
                                       QWidget* parent)
    : QWidget(parent), onSubmit_(std::move(onSubmit)), showError_(std::move(showError)) {
    form_.units = std::move(units);
    const S s = S::current();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);

    CTextFormField::Fields name;
    name.controller = &form_.name();
    name.title = s.dishName();
    name.keyboardType = KeyboardType::text;
    name.inputAction = TextInputAction::done;
    name.autovalidateMode = AutovalidateMode::onUserInteraction;
    name.validator = [](const QString& text) { return QuickAddItemForm::validateName(text); };
    column->addWidget(new CTextFormField(std::move(name)));

    auto* tiles = new QHBoxLayout;
    quantityTile_ = new QuickAddTile([this] { tapTile(false); });
    priceTile_ = new QuickAddTile([this] { tapTile(true); });
    tiles->addWidget(quantityTile_, 1);
    tiles->addWidget(new QLabel(QStringLiteral("×")));
    tiles->addWidget(priceTile_, 1);
    column->addLayout(tiles);
    total_ = new QLabel;
    column->addWidget(total_);

    Numpad::SimpleArgs quantityKeys;
    quantityKeys.currency = false;
    quantityKeys.onKeyTap = [this](const QString&) { form_.beforeKey(); };
    quantityKeys.onChanged = [this](const QString&) {
        form_.afterQuantityKey();
        refresh();
    };
    quantityPad_ = Numpad::simple(&form_.quantity(), quantityKeys);
    Numpad::SimpleArgs priceKeys;
    priceKeys.currency = true;
    priceKeys.decimal = NumConfig::current().getDecimalType() != DecimalEnum::never;
    priceKeys.onKeyTap = [this](const QString&) { form_.beforeKey(); };
    priceKeys.onChanged = [this](const QString&) { refresh(); };
    pricePad_ = Numpad::simple(&form_.price(), priceKeys);
    column->addWidget(quantityPad_);
    column->addWidget(pricePad_);

    CDropdownFormField<Unit>::Fields unit;
    unit.items = form_.units;
    unit.title = s.measureUnit();
    unit.itemLabel = [](const Unit& u) { return u.unitname.value_or(QString()); };
    unit.onChanged = [this](const std::optional<Unit>& chosen) { form_.unit = chosen; };
    column->addWidget(new CDropdownFormField<Unit>(std::move(unit)));

    auto* taxRow = new QHBoxLayout;
    CTextFormField::Fields tax;
    tax.controller = &form_.tax();
    tax.title = s.tax();
    tax.keyboardType = KeyboardType::numberWithDecimal;
    tax.inputAction = TextInputAction::next;
    tax.autovalidateMode = AutovalidateMode::onUserInteraction;
    tax.validator = [](const QString& text) { return QuickAddItemForm::validateTax(text); };
    taxRow->addWidget(new CTextFormField(std::move(tax)), 1);
    // Fixed on percent: the dialog takes no tax amount.
    taxRow->addWidget(new PercentSwitch({.isPercent = true, .allowPercent = true, .allowAmount = false}));
    column->addLayout(taxRow);

    column->addWidget(new NoteTextField({.controller = &form_.note()}));

    CMultiDropdownFormField<int>::Fields places;
    places.items = {1, 2, 3, 4, 5, 6};
    places.title = s.displayAndPrint();
    places.hintText = s.selectDisplayMonitor();
    places.itemLabel = [](const int& n) {
        return S::current().printer() + QLatin1Char(' ') + QString::number(n);
    };
    places.onChanged = [this](const std::vector<int>& chosen) { form_.printPlaces = chosen; };
    column->addWidget(new CMultiDropdownFormField<int>(std::move(places)));

    fields_ = new CForm(content);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(fields_);
    auto* button = CButton::custom([this] { submit(); }, {.label = s.createDish()});
    auto* dialog = new CDialog({.title = s.createDish(), .content = scroll, .actions = {button}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dialog);
    refresh();
}

QuickAddItemDialog::~QuickAddItemDialog() = default;

Numpad* QuickAddItemDialog::keypad() const {
    return form_.editingPrice() ? pricePad_ : quantityPad_;
}

void QuickAddItemDialog::tapTile(bool priceTile) {
    form_.tapTile(priceTile);
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    refresh();
}

void QuickAddItemDialog::pressKey(const QString& key) {
    keypad()->tapDown(key);
    keypad()->tapUp(key);
}

void QuickAddItemDialog::refresh() {
    const S s = S::current();
    const QString active = QStringLiteral("background:rgba(255,152,0,0.2);border-radius:8px;");
    quantityTile_->setText(quickAddTileHtml(s.quantity(), form_.quantity().text()));
    priceTile_->setText(quickAddTileHtml(s.unitPrice(), NumberFormatUtils::format(form_.priceValue())));
    quantityTile_->setStyleSheet(form_.editingPrice() ? QString() : active);
    priceTile_->setStyleSheet(form_.editingPrice() ? active : QString());
    total_->setText(QStringLiteral("%1: <span style=\"color:#2E7D32;font-weight:600;\">%2</span>")
                        .arg(s.grandTotal().toHtmlEscaped(),
                             NumberFormatUtils::format(form_.total()).toHtmlEscaped()));
    quantityPad_->setVisible(!form_.editingPrice());
    pricePad_->setVisible(form_.editingPrice());
}

void QuickAddItemDialog::submit() {
    // Every field shows its message, not only the first one that fails.
    const bool fieldsValid = fields_->validate();
    std::function<void(const QString&)> sink = showError_;
    if (!sink) sink = [](const QString& m) { ViewUtils::showToastError(m); };
    if (!fieldsValid) return;
    const std::optional<ExternalProduct> product = form_.submit(sink);
    if (!product) return;
    if (onSubmit_) onSubmit_(*product);
    emit closeRequested();
}

QCoro::Task<void> QuickAddItemDialog::open(QWidget* context,
                                           std::function<void(const ExternalProduct&)> onSubmit) {
    std::vector<Unit> units;
    auto& locator = ServiceLocator::instance();
    if (locator.isRegistered<UnitUseCase>()) units = locator.get<UnitUseCase>()->loadAllUnits();
    co_await ViewUtils::showOverlayDialog(
        [onSubmit, units](std::function<void()> close) -> QWidget* {
            auto* dialog = new QuickAddItemDialog(onSubmit, units);
            QObject::connect(dialog, &QuickAddItemDialog::closeRequested, dialog,
                             [close] { close(); }, Qt::QueuedConnection);
            return dialog;
        },
        context);
}
