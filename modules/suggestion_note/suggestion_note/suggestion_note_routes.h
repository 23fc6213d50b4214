#pragma once

#include <QString>

#include <optional>

#include "common/enums/tax_promotion_enums.h"
#include "initializer/route_description.h"

class QWidget;

// The note-suggestion pages; both need their arguments.
class SuggestionNoteRoutes {
public:
    static std::optional<RouteSpec> generate(const RouteSettings& settings);
    // Opens the list of `kind` in pick mode; the picked texts, or none. What the sales utilities
    // use to let staff pick a note.
    static QCoro::Task<std::optional<QString>> pickSuggestion(QWidget* context, SuggestionEnum kind);

    static constexpr const char* kList = "/list_suggestion_note_page";
    static constexpr const char* kAdd = "/add_suggestion_note_page";
};
