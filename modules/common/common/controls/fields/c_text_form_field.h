#pragma once

#include "common/controls/fields/c_form.h"
#include "common/controls/fields/input_decoration.h"
#include "common/utils/text_input_formatter.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class TextController;

enum class FloatingLabelBehavior { never, automatic, always };
enum class TextInputAction { done, next, go, search, send, newline, none };
enum class KeyboardType { text, number, numberWithDecimal, multiline, phone, email, url };
enum class TextCapitalization { none, words, sentences, characters };

// The settings of CTextFormField, in the order of its table. The caller's controller stays the
// caller's; without one the field makes its own. The field is its own focus: there is no
// separate focus object to pass.
struct CTextFormFieldFields {
    TextController* controller = nullptr;
    std::optional<QString> initialValue;
    std::optional<QString> title;
    std::optional<QString> hintText;
    std::optional<TextStyle> style;  // CTextStyle::body()
    std::optional<FloatingLabelBehavior> floatingLabelBehavior;
    KeyboardType keyboardType = KeyboardType::text;
    TextInputFormatterList inputFormatters;
    TextInputAction inputAction = TextInputAction::done;
    TextAlign textAlign = TextAlign::start;
    std::optional<int> maxLines;  // 1
    std::optional<int> minLines;
    bool enabled = true;
    bool readOnly = false;
    bool obscureText = false;
    bool autofocus = false;
    QWidget* suffixIcon = nullptr;  // the field takes it
    std::optional<QSizeF> suffixIconConstraints;
    std::optional<EdgeInsets> contentPadding;
    bool outlineTheme = false;
    AutovalidateMode autovalidateMode = AutovalidateMode::onUserInteraction;
    std::function<std::optional<QString>(const QString&)> validator;
    std::function<void(const QString&)> onChanged;
    std::function<void(const QString&)> onFieldSubmitted;
    std::function<void(bool hasFocus, const QString&)> onFocusChanged;
    std::function<void()> onTap;
    bool isRequired = false;
    bool selectAllOnTap = false;
    QPointF suffixIconOffset{0, 10};
    bool syncInitialValue = false;
    QString semanticsIdentifier;
    TextCapitalization textCapitalization = TextCapitalization::none;
    std::optional<InputDecoration> decoration;
    bool showErrorText = true;
    bool alignLabelWithHint = true;
};

// The named parameters of CTextFormField::number; its callbacks take the number the text reads as
// (nothing for an empty or unreadable text).
struct CTextFormFieldNumberArgs {
    std::optional<EdgeInsets> contentPadding;
    TextController* controller = nullptr;
    std::optional<InputDecoration> decoration;
    bool enabled = true;
    std::optional<FloatingLabelBehavior> floatingLabelBehavior;
    std::optional<QString> hintText;
    std::optional<double> initialValue;
    TextInputAction inputAction = TextInputAction::done;
    TextInputFormatterList inputFormatters;  // after the number formatters
    std::optional<TextInputFormatterList> inputFormattersCustom;
    bool isCurrency = true;
    bool isRequired = false;
    std::function<void(std::optional<double>)> onChanged;
    std::function<void(std::optional<double>)> onFieldSubmitted;
    std::function<void(bool hasFocus, std::optional<double>)> onFocusChanged;
    bool outlineTheme = false;
    bool readOnly = false;
    std::optional<TextStyle> style;
    bool syncInitialValue = false;
    TextAlign textAlign = TextAlign::start;
    std::optional<QString> title;
    std::function<std::optional<QString>(std::optional<double>)> validator;
};

// The kit's form input: a title above the text (with a red mark when required), an underline,
// outline or filled look, validation on user interaction, a 70 % fade when disabled, and, for
// numbers, the whole value selected by the first tap. Taps, submissions and completed edits are
// recorded as "CTextFormField <title or hint>". Edits pass through the input formatters (one-line
// fields). The text shown is always plain text.
class CTextFormField : public CFormFieldBase {
    Q_OBJECT

public:
    using Fields = CTextFormFieldFields;
    explicit CTextFormField(Fields fields, QWidget* parent = nullptr);
    ~CTextFormField() override;

    using NumberArgs = CTextFormFieldNumberArgs;
    static CTextFormField* number(NumberArgs args, QWidget* parent = nullptr);
    // Whole numbers ("int" in the other naming): the validator gets the text read as an integer.
    static CTextFormField* integer(
        TextController* controller, const std::optional<QString>& title,
        std::function<std::optional<QString>(std::optional<std::int64_t>)> validator,
        QWidget* parent = nullptr);

    const Fields& fields() const { return f_; }
    TextController* controller() const { return controller_; }
    QString text() const;
    // Replaces the text as its owner does (no formatters, no change callback).
    void setText(const QString& text);
    // The owner rebuilt the field with another initial value (followed only with
    // syncInitialValue, after the current frame).
    void setInitialValue(const std::optional<QString>& value);

    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* plainTextEdit() const { return plain_; }
    QWidget* editor() const;
    bool editorHasFocus() const;
    bool didSelectAll() const { return didSelectAll_; }
    bool isLabelFloating() const;
    // The title as drawn ("Tên *" when required).
    QString labelText() const;
    const InputDecoration& decoration() const { return decoration_; }
    // The border drawn now.
    const InputBorderSpec& currentBorder() const;
    // The error line is shown (an error exists and showErrorText).
    bool showsErrorLine() const;
    void setEnabledField(bool enabled);

    // What the input does on each event (also what the platform's events call).
    void handleTap();
    void handleSubmit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    std::optional<QString> runValidator() const override;
    void errorChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildEditor();
    void applyTextFromController();
    void onEdited(const QString& text);
    void onFocus(bool focused);
    void tapOutside();
    void relayout();
    double labelHeight() const;
    double editorHeight() const;
    QRectF inputBox() const;
    double errorHeight() const;
    TextStyle textStyle() const;

    Fields f_;
    InputDecoration decoration_;
    TextController* controller_ = nullptr;
    std::unique_ptr<TextController> ownController_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    bool didSelectAll_ = false;
    bool selectOnRelease_ = false;
    bool userInteracted_ = false;
    bool syncing_ = false;
    bool focused_ = false;
    bool outsideFilter_ = false;
};
