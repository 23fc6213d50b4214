#include "suggestion_note/suggestion_note_blocs.h"

#include <QCoro/QCoroTask>

#include "common/utils/parse_utils.h"
#include "resources/s.h"

namespace SuggestionNotes {

SuggestionNoteMap read(const QString& text, std::optional<SuggestionEnum> only) {
    SuggestionNoteMap map = Json::object();
    Json parsed;
    try {
        parsed = Json::parse(text.toStdString());
    } catch (const Json::exception&) {
        return map;
    }
    const Json object = ParseUtils::getMap(parsed).value_or(Json::object());
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (only && QString::fromStdString(it.key()) != enumKey(*only)) continue;
        Json texts = Json::array();
        for (const QString& entry : ParseUtils::getPrimitiveList<QString>(it.value()).value_or(QList<QString>()))
            texts.push_back(entry.toStdString());
        map[it.key()] = texts;
    }
    return map;
}

QStringList listOf(const SuggestionNoteMap& map, SuggestionEnum kind) {
    QStringList out;
    const std::string key = enumKey(kind).toStdString();
    if (!map.is_object() || !map.contains(key) || !map[key].is_array()) return out;
    for (const Json& entry : map[key]) {
        if (entry.is_string()) out << QString::fromStdString(entry.get<std::string>());
    }
    return out;
}

}  // namespace SuggestionNotes

namespace {

Json suggestionNoteArray(const QStringList& texts) {
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(text.toStdString());
    return list;
}

}  // namespace

// ---------------------------------------------------------------------------------------------


ListSuggestionNoteBloc::ListSuggestionNoteBloc(SuggestionNoteEnvironment environment,
                                               ShopBranch branch, QObject* parent)
    : Bloc<ListSuggestionNoteState>(
          [&] {
              ListSuggestionNoteState initial;
              initial.shopBranch = std::move(branch);
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    on<ListSuggestionNoteEvents::OnInit>(&ListSuggestionNoteBloc::onInit);
    on<ListSuggestionNoteEvents::OnUpdateSuggestion>(&ListSuggestionNoteBloc::onUpdate);
    on<ListSuggestionNoteEvents::OnToggleSuggestionSelection>(&ListSuggestionNoteBloc::onToggle);
}

QCoro::Task<void> ListSuggestionNoteBloc::onInit(const ListSuggestionNoteEvents::OnInit& eventRef, Emit& emitter) {
    const ListSuggestionNoteEvents::OnInit event = eventRef;
    ListSuggestionNoteState next = state();
    next.type = event.args.type;
    next.isLoading = false;
    try {
        const ShopOptions options = co_await env_.fetchShopOptions(state().shopBranch.shopId);
        next.shopOptions = options;
        next.suggestionMap = SuggestionNotes::read(options.noteSuggestion, event.args.type);
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
    }
    emitter(next);
}

void ListSuggestionNoteBloc::onUpdate(const ListSuggestionNoteEvents::OnUpdateSuggestion& event, Emit& emitter) {
    ListSuggestionNoteState next = state();
    next.suggestionMap = state().type ? SuggestionNotes::read(
                                            QString::fromStdString(event.map.dump()), state().type)
                                      : event.map;
    emitter(next);
}

void ListSuggestionNoteBloc::onToggle(const ListSuggestionNoteEvents::OnToggleSuggestionSelection& event, Emit& emitter) {
    ListSuggestionNoteState next = state();
    if (!next.selectedSuggestions.removeOne(event.text)) next.selectedSuggestions << event.text;
    emitter(next);
}

// ---------------------------------------------------------------------------------------------


AddSuggestionNoteBloc::AddSuggestionNoteBloc(SuggestionNoteEnvironment environment,
                                             const AddSuggestionNoteArgs& args, QObject* parent)
    : Bloc<AddSuggestionNoteState>(
          [&] {
              AddSuggestionNoteState initial;
              initial.shopBranch = args.shopBranch;
              initial.currentSuggestion = args.item.value_or(SuggestionEnum::billNote);
              initial.suggestionMap =
                  args.suggestionMap.is_object() ? args.suggestionMap : Json::object();
              initial.fixedKind = args.item.has_value();
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    on<AddSuggestionNoteEvents::OnInit>(&AddSuggestionNoteBloc::onInit);
    on<AddSuggestionNoteEvents::OnChangeSuggestion>(&AddSuggestionNoteBloc::onChange);
    on<AddSuggestionNoteEvents::OnAddSuggestion>(&AddSuggestionNoteBloc::onAdd);
    on<AddSuggestionNoteEvents::OnRemoveSuggestion>(&AddSuggestionNoteBloc::onRemove);
    on<AddSuggestionNoteEvents::OnSave>(&AddSuggestionNoteBloc::onSave, BlocConcurrency::droppable());
}

void AddSuggestionNoteBloc::setCurrentList(AddSuggestionNoteState& next, QStringList list) {
    next.suggestionMap[enumKey(next.currentSuggestion).toStdString()] = suggestionNoteArray(list);
    next.currentSuggestionList = std::move(list);
}

void AddSuggestionNoteBloc::onInit(const AddSuggestionNoteEvents::OnInit&, Emit& emitter) {
    AddSuggestionNoteState next = state();
    next.currentSuggestionList = SuggestionNotes::listOf(next.suggestionMap, next.currentSuggestion);
    emitter(next);
}

void AddSuggestionNoteBloc::onChange(const AddSuggestionNoteEvents::OnChangeSuggestion& event, Emit& emitter) {
    if (event.kind == state().currentSuggestion || state().fixedKind) return;
    AddSuggestionNoteState next = state();
    next.currentSuggestion = event.kind;
    next.currentSuggestionList = SuggestionNotes::listOf(next.suggestionMap, event.kind);
    emitter(next);
}

void AddSuggestionNoteBloc::onAdd(const AddSuggestionNoteEvents::OnAddSuggestion& event, Emit& emitter) {
    if (event.text.isEmpty() || event.text.size() > kSuggestionNoteMaxLength) return;
    AddSuggestionNoteState next = state();
    QStringList list = next.currentSuggestionList;
    list << event.text;
    setCurrentList(next, std::move(list));
    edits_.push_back({enumKey(next.currentSuggestion), event.text, true});
    emitter(next);
}

void AddSuggestionNoteBloc::onRemove(const AddSuggestionNoteEvents::OnRemoveSuggestion& event, Emit& emitter) {
    AddSuggestionNoteState next = state();
    QStringList list = next.currentSuggestionList;
    if (!list.removeOne(event.text)) return;
    setCurrentList(next, std::move(list));
    edits_.push_back({enumKey(next.currentSuggestion), event.text, false});
    emitter(next);
}

QCoro::Task<void> AddSuggestionNoteBloc::onSave(const AddSuggestionNoteEvents::OnSave& eventRef, Emit& emitter) {
    const AddSuggestionNoteEvents::OnSave event = eventRef;
    if (env_.showLoading) env_.showLoading();
    try {
        const ShopOptions current = co_await env_.fetchShopOptions(state().shopBranch.shopId);
        SuggestionNoteMap merged = SuggestionNotes::read(current.noteSuggestion);
        for (const Edit& edit : edits_) {
            const std::string key = edit.key.toStdString();
            QStringList texts;
            if (merged.contains(key)) {
                for (const Json& entry : merged[key])
                    if (entry.is_string()) texts << QString::fromStdString(entry.get<std::string>());
            }
            if (edit.add) texts << edit.text;
            else texts.removeOne(edit.text);
            merged[key] = suggestionNoteArray(texts);
        }
        Json changes = Json::object();
        changes["note_suggestion"] = merged.dump();
        changes["shop_id"] = state().shopBranch.shopId;
        co_await env_.updateShopOptions(std::move(changes));
        edits_.clear();
        if (event.callback) event.callback(merged);
        if (env_.showToastSuccess) env_.showToastSuccess(S::current().updateSuccess());
        AddSuggestionNoteState next = state();
        next.suggestionMap = merged;
        next.currentSuggestionList = SuggestionNotes::listOf(merged, next.currentSuggestion);
        next.revision += 1;
        emitter(next);
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        if (env_.showToastError) env_.showToastError(S::current().errorHasOccurred());
    }
    if (env_.closeLoading) env_.closeLoading();
}
