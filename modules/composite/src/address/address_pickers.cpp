#include "composite/address/address_pickers.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/activity_tracker.h"
#include "common/services/log_utils.h"
#include "common/utils/text_helpers.h"
#include "common/utils/text_ref.h"

namespace {

QString addressText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}
QString addressMustNotEmpty() {
    return addressText("mustNotEmpty", "Không được để trống");
}
QString addressFolded(const QString& text) {
    return CommonFunc::removeDiacritics(text).toLower();
}
QCoro::Task<void> addressOpenPicker(QWidget* context, QWidget* page) {
    co_await ViewUtils::openPageNoRoute(context, page);
}
void addressClose(QWidget* widget, const QVariant& result = {}) {
    if (Navigator* nav = Navigator::maybeOf(widget)) nav->maybePop(result);
}

}  // namespace

// ---- CSelectLocation ----

CSelectLocation::CSelectLocation(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    // Sorted once, as the user sees them.
    std::sort(config_.countryItems.begin(), config_.countryItems.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::sort(config_.provinceItems.begin(), config_.provinceItems.end(),
              [](const auto& a, const auto& b) { return a.displayName() < b.displayName(); });
    std::sort(config_.wardItems.begin(), config_.wardItems.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    auto* box = new QVBoxLayout(this);
    auto* heading = new QLabel(title(), this);
    auto* bar = new QLineEdit(this);
    bar->setPlaceholderText(addressText("search", "Tìm kiếm"));
    bar->setObjectName(QStringLiteral("location-search"));
    list_ = new QListWidget(this);
    box->addWidget(heading);
    box->addWidget(bar);
    box->addWidget(list_, 1);
    connect(bar, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { tapRow(list_->row(item)); });
    redraw();
}

QString CSelectLocation::title() const {
    switch (config_.type) {
    case 0: return addressText("country", "Quốc gia");
    case 1: return addressText("city", "Tỉnh/Thành phố");
    case 2: return addressText("ward", "Phuờng/Xã");
    default: return {};
    }
}

bool CSelectLocation::matches(const QString& name, const QString& text) {
    return text.isEmpty() || addressFolded(name).contains(addressFolded(text));
}

void CSelectLocation::search(const QString& text) {
    query_ = text;
    redraw();
}

void CSelectLocation::redraw() {
    shown_.clear();
    list_->clear();
    const auto add = [this](int index, const QString& searchName, const QString& label) {
        if (!matches(searchName, query_)) return;
        shown_ << index;
        list_->addItem(label);
    };
    if (config_.type == 0)
        for (int i = 0; i < config_.countryItems.size(); ++i) add(i, config_.countryItems[i].name, config_.countryItems[i].name);
    if (config_.type == 1)
        for (int i = 0; i < config_.provinceItems.size(); ++i)
            add(i, config_.provinceItems[i].displayName(), config_.provinceItems[i].displayName());
    if (config_.type == 2)
        for (int i = 0; i < config_.wardItems.size(); ++i)
            add(i, config_.wardItems[i].name, config_.wardItems[i].displayName());
}

QStringList CSelectLocation::shownLabels() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

void CSelectLocation::tapRow(int row) {
    if (row < 0 || row >= shown_.size()) return;
    const int index = shown_[row];
    if (config_.type == 0 && config_.onSelectCountry) config_.onSelectCountry(config_.countryItems[index]);
    if (config_.type == 1 && config_.onSelectProvince) config_.onSelectProvince(config_.provinceItems[index]);
    if (config_.type == 2 && config_.onSelectWard) config_.onSelectWard(config_.wardItems[index]);
    addressClose(this);
}

// ---- CAddressForm ----

CAddressForm::CAddressForm(QString addressLabel, AddressModel initial, AddressBloc::Env env, QWidget* parent)
    : QWidget(parent), bloc_(new AddressBloc(std::move(env))) {
    auto* box = new QVBoxLayout(this);
    const auto field = [&](const QString& title, QWidget* input, QLabel** error) {
        box->addWidget(new QLabel(title, this));
        box->addWidget(input);
        if (error) {
            *error = new QLabel(this);
            (*error)->setStyleSheet(QStringLiteral("color:#E53935"));
            (*error)->hide();
            box->addWidget(*error);
        }
    };
    province_ = new QLineEdit(this);
    province_->setReadOnly(true);
    province_->setObjectName(QStringLiteral("address-province"));
    ward_ = new QLineEdit(this);
    ward_->setReadOnly(true);
    ward_->setObjectName(QStringLiteral("address-ward"));
    street_ = new QPlainTextEdit(this);
    street_->setObjectName(QStringLiteral("address-street"));
    street_->setFixedHeight(street_->fontMetrics().lineSpacing() * 4 + 12);
    field(addressText("city", "Tỉnh/Thành phố"), province_, &provinceError_);
    field(addressText("ward", "Phuờng/Xã"), ward_, nullptr);
    field(addressLabel, street_, &streetError_);
    auto* save = new QPushButton(addressText("save", "Lưu"), this);
    save->setObjectName(QStringLiteral("address-save"));
    box->addWidget(save);

    connect(save, &QPushButton::clicked, this, [this] {
        if (const auto address = this->save()) emit saved(*address);
    });
    // A read-only field opens its picker on a click.
    const auto clickable = [this](QLineEdit* edit, void (CAddressForm::*open)()) {
        auto* button = new QPushButton(edit);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("background:transparent;border:none"));
        button->resize(4000, 200);
        connect(button, &QPushButton::clicked, this, open);
    };
    clickable(province_, &CAddressForm::openProvincePicker);
    clickable(ward_, &CAddressForm::openWardPicker);
    connect(street_, &QPlainTextEdit::textChanged, this, [this] {
        streetError_->setVisible(street_->toPlainText().isEmpty());
        streetError_->setText(addressMustNotEmpty());
    });
    connect(bloc_, &AddressBloc::stateChanged, this, [this] { render(); });
    bloc_->add(OnInit{initial.province, initial.ward});
    street_->setPlainText(initial.street);
    streetError_->hide();
    render();
}

CAddressForm::~CAddressForm() {
    bloc_->closeAndDeleteLater();
}

void CAddressForm::render() {
    const AddressState& s = bloc_->state();
    province_->setText(s.provinceSelected ? s.provinceSelected->displayName() : QString());
    ward_->setText(s.wardSelected ? s.wardSelected->displayName() : QString());
    if (s.provinceSelected) provinceError_->hide();
}

void CAddressForm::openProvincePicker() {
    CSelectLocation::Config config;
    config.type = 1;
    config.provinceItems = bloc_->state().newProvinces;
    QPointer<AddressBloc> bloc(bloc_);
    config.onSelectProvince = [bloc](const UnifiedProvinceDto& p) {
        if (bloc) bloc->add(OnSelectProvince{p});
    };
    runGuarded(addressOpenPicker(this, new CSelectLocation(std::move(config))), "CAddressBottomSheet.province");
}

void CAddressForm::openWardPicker() {
    CSelectLocation::Config config;
    config.type = 2;
    config.wardItems = bloc_->state().wards;
    QPointer<AddressBloc> bloc(bloc_);
    config.onSelectWard = [bloc](const UnifiedWardDto& w) {
        if (bloc) bloc->add(OnSelectWard{w});
    };
    runGuarded(addressOpenPicker(this, new CSelectLocation(std::move(config))), "CAddressBottomSheet.ward");
}

void CAddressForm::setStreet(const QString& text) {
    street_->setPlainText(text);
}

std::optional<AddressModel> CAddressForm::save() {
    const AddressState& s = bloc_->state();
    const bool provinceOk = s.provinceSelected.has_value() && !s.provinceSelected->displayName().isEmpty();
    const bool streetOk = !street_->toPlainText().isEmpty();
    provinceError_->setText(addressMustNotEmpty());
    provinceError_->setVisible(!provinceOk);
    streetError_->setText(addressMustNotEmpty());
    streetError_->setVisible(!streetOk);
    if (!provinceOk || !streetOk) return std::nullopt;
    return AddressModel{s.provinceSelected, s.wardSelected, street_->toPlainText(), true};
}

QString CAddressForm::provinceText() const { return province_->text(); }
QString CAddressForm::wardText() const { return ward_->text(); }
QString CAddressForm::provinceError() const { return provinceError_->isVisibleTo(this) ? provinceError_->text() : QString(); }
QString CAddressForm::streetError() const { return streetError_->isVisibleTo(this) ? streetError_->text() : QString(); }

QCoro::Task<std::optional<AddressModel>> showAddressBottomSheet(QWidget* context, QString title, QString addressLabel,
                                                                AddressModel initial) {
    auto* form = new CAddressForm(std::move(addressLabel), std::move(initial));
    CModalBottomSheetFields fields;
    fields.title = std::move(title);
    fields.titleAlign = TextAlign::center;
    fields.child = form;
    auto* sheet = new CModalBottomSheet(std::move(fields));
    QObject::connect(form, &CAddressForm::saved, sheet, [form](const AddressModel& address) {
        addressClose(form, QVariant::fromValue(address));
    });
    const QVariant result = co_await CModalBottomSheet::show(context, sheet);
    if (!result.canConvert<AddressModel>()) co_return std::nullopt;
    const AddressModel address = result.value<AddressModel>();
    co_return address;
}

// ---- AddressAutocompleteForm ----

AddressAutocompleteForm::AddressAutocompleteForm(Fetch fetchSuggestions, QWidget* parent)
    : QWidget(parent), fetch_(std::move(fetchSuggestions)) {
    auto* box = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    query_ = new QLineEdit(this);
    query_->setPlaceholderText(addressText("search", "Tìm kiếm"));
    auto* button = new QPushButton(QStringLiteral("\u2315"), this);
    row->addWidget(query_, 1);
    row->addWidget(button);
    box->addLayout(row);
    list_ = new QListWidget(this);
    box->addWidget(list_, 1);
    connect(query_, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(button, &QPushButton::clicked, this, [this] { search(); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!loading_) selectSuggestion(list_->row(item));
    });
    render();
}

void AddressAutocompleteForm::setQuery(const QString& text) {
    query_->setText(text);
}

void AddressAutocompleteForm::search() {
    const QString text = query_->text().trimmed();
    if (text.isEmpty() || !fetch_) return;
    ViewUtils::hideKeyboard(this);
    loading_ = true;
    render();
    runGuarded(runSearch(text, ++ticket_), "AddressAutocompleteForm.search");
}

QCoro::Task<void> AddressAutocompleteForm::runSearch(QString query, int ticket) {
    QPointer<AddressAutocompleteForm> self(this);
    try {
        QList<AddressAutocompleteDto> found = co_await fetch_(query);
        // Gone, or a later search was started: this answer is no longer wanted.
        if (!self || ticket != ticket_) co_return;
        suggestions_ = std::move(found);
    } catch (...) {
        // The previous suggestions stay.
        if (!self || ticket != ticket_) co_return;
    }
    loading_ = false;
    render();
}

void AddressAutocompleteForm::render() {
    list_->clear();
    if (suggestions_.isEmpty()) return;
    if (loading_) {
        for (int i = 0; i < 5; ++i) list_->addItem(QString::fromUtf8("Đang tìm kiếm..."));
        return;
    }
    for (const AddressAutocompleteDto& s : suggestions_)
        list_->addItem(QString::fromUtf8("\u2316 ") + s.formattedAddress.value_or(QString()));
}

QStringList AddressAutocompleteForm::shownRows() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

void AddressAutocompleteForm::selectSuggestion(int index) {
    if (index < 0 || index >= suggestions_.size()) return;
    const AddressAutocompleteDto& s = suggestions_[index];
    const AddressAutocompleteSelected result{s.formattedAddress.value_or(QString()), s.latitude, s.longitude};
    emit selected(result);
    addressClose(this, QVariant::fromValue(result));
}
