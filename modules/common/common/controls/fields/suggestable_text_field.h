#pragma once

#include "common/controls/fields/c_text_form_field.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class TextController;

struct SuggestableTextFieldFields {
    TextController* controller = nullptr;
    std::optional<QString> title;     // always floating
    std::optional<QString> hintText;  // "Nhập <title in lower case>" when absent
    TextInputAction inputAction = TextInputAction::done;
    std::function<void()> onSuggest;  // shows the suggest button
    std::function<void(const QString&)> onFieldSubmitted;
};

// A one-line field with a "Gợi ý" button beside it that opens the saved texts of that field.
class SuggestableTextField : public QWidget {
    Q_OBJECT

public:
    using Fields = SuggestableTextFieldFields;
    explicit SuggestableTextField(Fields fields, QWidget* parent = nullptr);

    static QString hintTextFor(const std::optional<QString>& hintText,
                               const std::optional<QString>& title);
    CTextFormField* field() const { return field_; }
    // The suggest button, nullptr without onSuggest.
    QWidget* suggestButton() const { return suggest_; }

private:
    Fields f_;
    CTextFormField* field_ = nullptr;
    QWidget* suggest_ = nullptr;
};
