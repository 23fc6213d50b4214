#pragma once

#include <QWidget>

#include "suggestion_note/suggestion_note_blocs.h"

class QVBoxLayout;
class QPushButton;

// "/list_suggestion_note_page": the suggestions to manage, or to pick some (pick mode closes
// with the picked texts joined by ", ").
class ListSuggestionNotePage : public QWidget {
public:
    ListSuggestionNotePage(ListSuggestionNotePageArgs args, SuggestionNoteEnvironment environment,
                           ShopBranch branch, QWidget* parent = nullptr);
    ~ListSuggestionNotePage() override;

    ListSuggestionNoteBloc& bloc() { return *bloc_; }

private:
    void render(const ListSuggestionNoteState& state);
    void openForm(std::optional<SuggestionEnum> kind);

    ListSuggestionNotePageArgs args_;
    ListSuggestionNoteBloc* bloc_;
    QVBoxLayout* rows_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

// "/add_suggestion_note_page": adds and removes the texts of one kind; "Lưu" stores them.
class AddSuggestionNotePage : public QWidget {
public:
    AddSuggestionNotePage(AddSuggestionNoteArgs args, SuggestionNoteEnvironment environment,
                          QWidget* parent = nullptr);
    ~AddSuggestionNotePage() override;

    AddSuggestionNoteBloc& bloc() { return *bloc_; }

private:
    void render(const AddSuggestionNoteState& state);

    AddSuggestionNoteArgs args_;
    AddSuggestionNoteBloc* bloc_;
    QVBoxLayout* rows_ = nullptr;
};
