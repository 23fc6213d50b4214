#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/tax_promotion_enums.h"
#include "common/json.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/shop/shop_options.h"
#include "sales_core/settings/shop_setting_editor.h"

// Longest suggestion the form takes: the whole map is one settings text on the server.
inline constexpr int kSuggestionNoteMaxLength = 200;

// The suggestions by kind: an object from a kind's storage key to its texts, in stored order.
using SuggestionNoteMap = Json;

// What the suggestion screens reach outside themselves.
using SuggestionNoteEnvironment = ShopSettingEditor;

namespace SuggestionNotes {
// "note_suggestion" read as a map; an unreadable text or value reads as empty. With `only`,
// the other kinds are left out.
SuggestionNoteMap read(const QString& text, std::optional<SuggestionEnum> only = std::nullopt);
QStringList listOf(const SuggestionNoteMap& map, SuggestionEnum kind);
}  // namespace SuggestionNotes

struct ListSuggestionNotePageArgs {
    std::optional<SuggestionEnum> type;  // none: every kind
    bool isPicker = false;
};
Q_DECLARE_METATYPE(ListSuggestionNotePageArgs)

struct AddSuggestionNoteArgs {
    SuggestionNoteMap suggestionMap = Json::object();
    std::optional<SuggestionEnum> item;  // none: starts on bill notes, the kind can change
    ShopBranch shopBranch;
    std::function<void(const SuggestionNoteMap&)> onSaved;
};
Q_DECLARE_METATYPE(AddSuggestionNoteArgs)

struct ListSuggestionNoteState {
    ShopBranch shopBranch;
    std::optional<ShopOptions> shopOptions;
    std::optional<SuggestionEnum> type;
    SuggestionNoteMap suggestionMap = Json::object();
    bool isLoading = true;
    QStringList selectedSuggestions;  // in the order they were selected

    friend bool operator==(const ListSuggestionNoteState& a, const ListSuggestionNoteState& b) {
        return a.shopBranch.shopId == b.shopBranch.shopId &&
               a.shopOptions.has_value() == b.shopOptions.has_value() && a.type == b.type &&
               a.suggestionMap == b.suggestionMap && a.isLoading == b.isLoading &&
               a.selectedSuggestions == b.selectedSuggestions;
    }
};

namespace ListSuggestionNoteEvents {
struct OnInit {
    ListSuggestionNotePageArgs args;
};
struct OnUpdateSuggestion {
    SuggestionNoteMap map;
};
struct OnToggleSuggestionSelection {
    QString text;
};
}  // namespace ListSuggestionNoteEvents

class ListSuggestionNoteBloc : public Bloc<ListSuggestionNoteState> {
public:
    ListSuggestionNoteBloc(SuggestionNoteEnvironment environment, ShopBranch branch,
                           QObject* parent = nullptr);
    // What pick mode answers: the selected texts joined by ", ".
    QString pickedText() const { return state().selectedSuggestions.join(QStringLiteral(", ")); }
    const SuggestionNoteEnvironment& environment() const { return env_; }

private:
    using Emit = Emitter<ListSuggestionNoteState>;
    QCoro::Task<void> onInit(const ListSuggestionNoteEvents::OnInit& event, Emit& emitter);
    void onUpdate(const ListSuggestionNoteEvents::OnUpdateSuggestion& event, Emit& emitter);
    void onToggle(const ListSuggestionNoteEvents::OnToggleSuggestionSelection& event, Emit& emitter);

    SuggestionNoteEnvironment env_;
};

struct AddSuggestionNoteState {
    ShopBranch shopBranch;
    SuggestionEnum currentSuggestion = SuggestionEnum::billNote;
    SuggestionNoteMap suggestionMap = Json::object();
    bool fixedKind = false;
    QStringList currentSuggestionList;
    int revision = 0;  // a save emits the state again

    friend bool operator==(const AddSuggestionNoteState& a, const AddSuggestionNoteState& b) {
        return a.shopBranch.shopId == b.shopBranch.shopId &&
               a.currentSuggestion == b.currentSuggestion && a.suggestionMap == b.suggestionMap &&
               a.fixedKind == b.fixedKind && a.currentSuggestionList == b.currentSuggestionList &&
               a.revision == b.revision;
    }
};

namespace AddSuggestionNoteEvents {
struct OnInit {};
struct OnChangeSuggestion {
    SuggestionEnum kind = SuggestionEnum::billNote;
};
struct OnAddSuggestion {
    QString text;
};
struct OnRemoveSuggestion {
    QString text;
};
struct OnSave {
    std::function<void(const SuggestionNoteMap&)> callback;
};
}  // namespace AddSuggestionNoteEvents

// The form of one kind's suggestions. Adding and removing change only the form's copy; "Lưu"
// replays them onto the suggestions as the server holds them then, so texts another device
// added meanwhile are kept.
class AddSuggestionNoteBloc : public Bloc<AddSuggestionNoteState> {
public:
    AddSuggestionNoteBloc(SuggestionNoteEnvironment environment, const AddSuggestionNoteArgs& args,
                          QObject* parent = nullptr);

private:
    using Emit = Emitter<AddSuggestionNoteState>;
    void onInit(const AddSuggestionNoteEvents::OnInit&, Emit& emitter);
    void onChange(const AddSuggestionNoteEvents::OnChangeSuggestion& event, Emit& emitter);
    void onAdd(const AddSuggestionNoteEvents::OnAddSuggestion& event, Emit& emitter);
    void onRemove(const AddSuggestionNoteEvents::OnRemoveSuggestion& event, Emit& emitter);
    QCoro::Task<void> onSave(const AddSuggestionNoteEvents::OnSave& event, Emit& emitter);
    void setCurrentList(AddSuggestionNoteState& next, QStringList list);

    // One edit of the form, replayed on save.
    struct Edit {
        QString key;
        QString text;
        bool add = true;
    };
    SuggestionNoteEnvironment env_;
    std::vector<Edit> edits_;
};
