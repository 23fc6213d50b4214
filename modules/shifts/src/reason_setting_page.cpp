#include "shifts/reason_setting_page.h"

#include "common/controls/bars/c_app_bar.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/input/text_controller.h"
#include "resources/s.h"
#include "shift_page_kit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

using namespace ShiftPageKit;
using namespace ReasonSettingEvents;

namespace {

QString reasonSettingName(const Json& reason) {
    if (reason.is_object() && reason.contains("name") && reason["name"].is_string()) {
        return QString::fromStdString(reason["name"].get<std::string>());
    }
    return {};
}

bool reasonSettingFlag(const Json& reason, const char* key) {
    if (!reason.is_object() || !reason.contains(key)) return false;
    const Json& value = reason[key];
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>() == 1;
    if (value.is_string()) return value.get<std::string>() == "true" || value.get<std::string>() == "1";
    return false;
}

}  // namespace

ReasonSettingPage::ReasonSettingPage(ReasonSettingArgs args, QWidget* parent)
    : ReasonSettingPage(std::move(args), ReasonSettingBloc::standardSave(), ShiftUi::standard(), parent) {}

ReasonSettingPage::ReasonSettingPage(ReasonSettingArgs args, ReasonSettingBloc::Save saveReasons, ShiftUi ui,
                                     QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    const S s = S::current();
    bloc_ = new ReasonSettingBloc(args_.branch, args_.reasons, std::move(saveReasons), std::move(ui));
    QVBoxLayout* column = scaffold(this, s.differenceReason(), &rows_);

    normalActions_ = new QWidget;
    auto* normal = new QHBoxLayout(normalActions_);
    normal->addStretch();
    normal->addWidget(button(s.more(), [this] { openReasonDialog(Json::object(), -1); }));
    normal->addWidget(button(s.edit(), [this] { bloc_->add(ChangeAction{true}); }));
    editActions_ = new QWidget;
    auto* edit = new QHBoxLayout(editActions_);
    edit->addStretch();
    edit->addWidget(button(s.cancel2(), [this] { bloc_->add(ChangeAction{false}); }));
    column->insertWidget(column->count() - 1, normalActions_);
    column->insertWidget(column->count() - 1, editActions_);

    auto* saveButton = button(s.save(), [this] { save(); });
    saveButton->setObjectName(QStringLiteral("saveReasons"));
    column->addWidget(saveButton);

    bloc_->listen(this, [this](const ReasonSettingState&) { render(); });
    render();
    if (args_.pageType == ReasonSettingPageType::edit) bloc_->add(ChangeAction{true});
    if (args_.pageType == ReasonSettingPageType::add) {
        QPointer<ReasonSettingPage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->openReasonDialog(Json::object(), -1);
        });
    }
}

ReasonSettingPage::~ReasonSettingPage() {
    bloc_->closeAndDeleteLater();
}

void ReasonSettingPage::render() {
    const S s = S::current();
    const ReasonSettingState& state = bloc_->state();
    normalActions_->setVisible(!state.isEdit);
    editActions_->setVisible(state.isEdit);
    clearColumn(rows_);
    if (state.listReason.isEmpty()) {
        auto* empty = new QLabel(s.noData());
        empty->setAlignment(Qt::AlignCenter);
        rows_->addWidget(empty);
        return;
    }
    for (int index = 0; index < state.listReason.size(); ++index) {
        const Json reason = state.listReason[index];
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("reasonRow"));
        row->setStyleSheet(QStringLiteral("#reasonRow { border: 1px solid #DDD; border-radius: 8px; }"));
        auto* layout = new QHBoxLayout(row);
        const QString name = reasonSettingName(reason);
        auto* label = new QLabel(name.isEmpty() ? QStringLiteral("unknown") : name);
        label->setWordWrap(true);
        layout->addWidget(label, 1);
        if (state.isEdit) {
            layout->addWidget(button(s.edit(), [this, reason, index] { openReasonDialog(reason, index); }));
            auto* remove = button(QStringLiteral("✕"), [this, index] {
                bloc_->add(OnChangeReason{Json(), index, true});
            });
            layout->addWidget(remove);
        }
        rows_->addWidget(row);
        rows_->addSpacing(8);
    }
    rows_->addStretch();
}

void ReasonSettingPage::save() {
    ViewUtils::hideKeyboard(this);
    QPointer<ReasonSettingPage> self(this);
    bloc_->add(OnSave{[self](const QList<Json>& saved) {
        if (!self) return;
        if (Navigator* navigator = Navigator::maybeOf(self)) {
            navigator->pop(QVariant::fromValue(ReasonSettingResult{saved}));
        }
    }});
}

QCoro::Task<void> ReasonSettingPage::openReasonDialog(Json reason, int index) {
    const S s = S::current();
    QPointer<ReasonSettingPage> self(this);
    auto* dialog = new QWidget;
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(sectionHeader(s.differenceReason()));
    auto* name = new TextController(reasonSettingName(reason), dialog);
    CTextFormFieldFields fields;
    fields.controller = name;
    fields.title = s.reason();
    fields.isRequired = true;
    fields.validator = [s](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return s.noEmpty();
        return std::nullopt;
    };
    auto* field = new CTextFormField(fields);
    layout->addWidget(field);
    auto* quantity = new QCheckBox(s.hasWithQuantity());
    quantity->setChecked(reasonSettingFlag(reason, "have_quantity"));
    layout->addWidget(quantity);
    auto* buttons = new QHBoxLayout;
    auto keep = std::make_shared<bool>(false);
    buttons->addWidget(button(s.close(), [dialog] {
        if (Navigator* navigator = Navigator::maybeOf(dialog)) navigator->pop();
    }));
    // An empty name is refused: a nameless reason would print as an empty line in the note.
    buttons->addWidget(button(s.save(), [dialog, field, keep] {
        if (!field->validate()) return;
        *keep = true;
        ViewUtils::hideKeyboard(dialog);
        if (Navigator* navigator = Navigator::maybeOf(dialog)) navigator->pop();
    }));
    layout->addLayout(buttons);
    auto nameText = std::make_shared<QString>();
    auto ticked = std::make_shared<bool>(false);
    QObject::connect(name, &TextController::textChanged, dialog, [nameText](const QString& t) { *nameText = t; });
    *nameText = name->text();
    QObject::connect(quantity, &QCheckBox::toggled, dialog, [ticked](bool on) { *ticked = on; });
    *ticked = quantity->isChecked();
    co_await ViewUtils::openPageAsDialog(this, dialog);
    if (!self || !*keep) co_return;
    self->bloc_->add(OnChangeReason{ReasonSettingBloc::editedReason(reason, *nameText, *ticked), index, false});
}
