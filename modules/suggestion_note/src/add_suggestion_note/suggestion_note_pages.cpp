#include "suggestion_note/suggestion_note_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "resources/s.h"
#include "suggestion_note/suggestion_note_routes.h"

namespace {

void suggestionPagesClear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        if (QLayout* inner = item->layout()) suggestionPagesClear(inner);
        delete item;
    }
}

void suggestionPagesClose(QWidget* page, const QVariant& result = {}) {
    if (Navigator* navigator = Navigator::maybeOf(page)) {
        if (Route* route = Route::of(page)) navigator->removeRoute(route, result);
    }
}

QVBoxLayout* suggestionPagesScroll(QWidget* page, QVBoxLayout* into) {
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* rows = new QVBoxLayout(body);
    scroll->setWidget(body);
    into->addWidget(scroll, 1);
    return rows;
}

}  // namespace

ListSuggestionNotePage::ListSuggestionNotePage(ListSuggestionNotePageArgs args,
                                               SuggestionNoteEnvironment environment,
                                               ShopBranch branch, QWidget* parent)
    : QWidget(parent), args_(args), bloc_(new ListSuggestionNoteBloc(std::move(environment), branch)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(S::current().listSuggestion(), this));
    rows_ = suggestionPagesScroll(this, layout);
    if (args_.isPicker) {
        confirm_ = new QPushButton(S::current().confirm(), this);
        confirm_->setObjectName(QStringLiteral("confirm"));
        connect(confirm_, &QPushButton::clicked, this,
                [this] { suggestionPagesClose(this, bloc_->pickedText()); });
        layout->addWidget(confirm_);
    } else {
        auto* add = new QPushButton(QStringLiteral("+"), this);
        add->setObjectName(QStringLiteral("add"));
        connect(add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
        layout->addWidget(add, 0, Qt::AlignRight);
    }
    bloc_->listen(this, [this](const ListSuggestionNoteState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(ListSuggestionNoteEvents::OnInit{args_});
}

ListSuggestionNotePage::~ListSuggestionNotePage() { bloc_->closeAndDeleteLater(); }

void ListSuggestionNotePage::render(const ListSuggestionNoteState& state) {
    suggestionPagesClear(rows_);
    if (confirm_) confirm_->setEnabled(!state.selectedSuggestions.isEmpty());
    if (state.isLoading) {
        rows_->addWidget(new QLabel(QStringLiteral("…"), this));
        return;
    }
    bool any = false;
    for (SuggestionEnum kind : enumValues<SuggestionEnum>()) {
        const QStringList texts = SuggestionNotes::listOf(state.suggestionMap, kind);
        if (texts.isEmpty()) continue;
        any = true;
        if (!args_.isPicker && !args_.type) {
            auto* header = new QHBoxLayout;
            header->addWidget(new QLabel(enumTitle(kind), this), 1);
            auto* edit = new QPushButton(QStringLiteral("edit"), this);
            connect(edit, &QPushButton::clicked, this, [this, kind] { openForm(kind); });
            header->addWidget(edit);
            rows_->addLayout(header);
        }
        for (const QString& text : texts) {
            if (args_.isPicker) {
                auto* check = new QCheckBox(text, this);
                check->setChecked(state.selectedSuggestions.contains(text));
                connect(check, &QCheckBox::clicked, this, [this, text] {
                    bloc_->add(ListSuggestionNoteEvents::OnToggleSuggestionSelection{text});
                });
                rows_->addWidget(check);
            } else {
                rows_->addWidget(new QLabel(text, this));
            }
        }
    }
    if (!any) {
        auto* empty = new QLabel(S::current().noData(), this);
        empty->setAlignment(Qt::AlignCenter);
        rows_->addWidget(empty);
    }
    rows_->addStretch();
}

void ListSuggestionNotePage::openForm(std::optional<SuggestionEnum> kind) {
    AddSuggestionNoteArgs args;
    args.suggestionMap = bloc_->state().suggestionMap;
    args.item = kind;
    args.shopBranch = bloc_->state().shopBranch;
    QPointer<ListSuggestionNotePage> self(this);
    args.onSaved = [self](const SuggestionNoteMap& map) {
        if (self) self->bloc_->add(ListSuggestionNoteEvents::OnUpdateSuggestion{map});
    };
    const SuggestionNoteEnvironment env = bloc_->environment();
    ViewUtils::openPage(this, QVariant::fromValue(args),
                        [args, env] { return new AddSuggestionNotePage(args, env); },
                        QString::fromLatin1(SuggestionNoteRoutes::kAdd));
}

// ---------------------------------------------------------------------------------------------

AddSuggestionNotePage::AddSuggestionNotePage(AddSuggestionNoteArgs args,
                                             SuggestionNoteEnvironment environment, QWidget* parent)
    : QWidget(parent), args_(std::move(args)),
      bloc_(new AddSuggestionNoteBloc(std::move(environment), args_)) {
    auto* layout = new QVBoxLayout(this);
    const bool empty = !args_.suggestionMap.is_object() || args_.suggestionMap.empty();
    layout->addWidget(new QLabel(empty ? S::current().createSuggestion()
                                       : S::current().updateSuggestion(), this));
    layout->addWidget(new QLabel(S::current().selcectGroupSuggestion(), this));
    auto* kinds = new QComboBox(this);
    kinds->setObjectName(QStringLiteral("kind"));
    for (SuggestionEnum kind : enumValues<SuggestionEnum>()) kinds->addItem(enumTitle(kind));
    kinds->setCurrentIndex(static_cast<int>(bloc_->state().currentSuggestion));
    kinds->setEnabled(!bloc_->state().fixedKind);
    connect(kinds, &QComboBox::activated, this, [this](int index) {
        bloc_->add(AddSuggestionNoteEvents::OnChangeSuggestion{enumValues<SuggestionEnum>()[index]});
    });
    layout->addWidget(kinds);
    auto* entry = new QHBoxLayout;
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("text"));
    field->setPlaceholderText(S::current().inputSuggestion());
    field->setMaxLength(kSuggestionNoteMaxLength);
    auto* plus = new QPushButton(QStringLiteral("+"), this);
    const auto submit = [this, field] {
        if (field->text().isEmpty()) return;
        ViewUtils::hideKeyboard(this);
        bloc_->add(AddSuggestionNoteEvents::OnAddSuggestion{field->text()});
        field->clear();
    };
    connect(plus, &QPushButton::clicked, this, submit);
    connect(field, &QLineEdit::returnPressed, this, submit);
    entry->addWidget(field, 1);
    entry->addWidget(plus);
    layout->addLayout(entry);
    layout->addWidget(new QLabel(S::current().listSuggestion(), this));
    rows_ = suggestionPagesScroll(this, layout);
    auto* save = new QPushButton(S::current().save(), this);
    save->setObjectName(QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, [this] {
        QPointer<AddSuggestionNotePage> self(this);
        bloc_->add(AddSuggestionNoteEvents::OnSave{[self](const SuggestionNoteMap& map) {
            if (!self) return;
            if (self->args_.onSaved) self->args_.onSaved(map);
            suggestionPagesClose(self);
        }});
    });
    layout->addWidget(save);
    bloc_->listen(this, [this](const AddSuggestionNoteState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(AddSuggestionNoteEvents::OnInit{});
}

AddSuggestionNotePage::~AddSuggestionNotePage() { bloc_->closeAndDeleteLater(); }

void AddSuggestionNotePage::render(const AddSuggestionNoteState& state) {
    suggestionPagesClear(rows_);
    if (state.currentSuggestionList.isEmpty()) {
        rows_->addWidget(new QLabel(S::current().noData(), this));
        return;
    }
    for (const QString& text : state.currentSuggestionList) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        auto* remove = new QPushButton(QStringLiteral("delete"), this);
        remove->setStyleSheet(QStringLiteral("color: red"));
        connect(remove, &QPushButton::clicked, this, [this, text] {
            bloc_->add(AddSuggestionNoteEvents::OnRemoveSuggestion{text});
        });
        row->addWidget(remove);
        rows_->addLayout(row);
    }
    rows_->addStretch();
}
