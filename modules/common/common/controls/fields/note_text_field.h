#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CText;
class QPlainTextEdit;
class TextController;

struct NoteTextFieldFields {
    TextController* controller = nullptr;  // the caller's; without one the field makes its own
    std::optional<QString> initialValue;
    std::optional<QString> hintText;  // "Viết ghi chú tại đây"
    bool readOnly = false;
    bool highlighted = false;  // the read-only box on light orange
    std::function<void(const QString&)> onChanged;
};

// The note box of orders and order lines: a pencil and a borderless multi-line field that grows
// with its text, or, read-only, the note (3 lines at most) in a box, "Ghi chú" faded when empty.
class NoteTextField : public QWidget {
    Q_OBJECT

public:
    using Fields = NoteTextFieldFields;
    explicit NoteTextField(Fields fields, QWidget* parent = nullptr);
    ~NoteTextField() override;

    TextController* controller() const { return controller_; }
    // The owner rebuilt it with another controller: that one is shown from now on (nullptr
    // keeps the current one).
    void setController(TextController* controller);
    QString shownText() const;
    QString hintText() const;
    QPlainTextEdit* editor() const { return editor_; }
    CText* readOnlyText() const { return readOnlyText_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void bind();
    void refresh();
    double minEditorHeight() const;

    Fields f_;
    TextController* controller_ = nullptr;
    std::unique_ptr<TextController> own_;
    QPlainTextEdit* editor_ = nullptr;
    CText* readOnlyText_ = nullptr;
    QMetaObject::Connection binding_;
    bool syncing_ = false;
};
