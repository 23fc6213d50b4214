#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class TextController;
namespace QCoro {
template <typename T>
class Task;
}

// The one-field dialog of a table, ticket or pager name: a free-text field "Tên bàn/phiếu" with
// the simple number pad writing into it and a close button in the header. The buttons come from
// `actionsBuilder`, which receives the function that reads the current value.
class QuickEntryTableDialog : public QWidget {
    Q_OBJECT
public:
    using CurrentValue = std::function<std::optional<QString>()>;
    using ActionsBuilder = std::function<QList<QWidget*>(CurrentValue, QWidget* dialog)>;

    QuickEntryTableDialog(QString title, ActionsBuilder actionsBuilder, QWidget* parent = nullptr);

    // "Thêm bàn nhanh" with cancel and confirm: the text confirmed (empty included), or none
    // when the dialog was cancelled or closed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context);

    QLineEdit* field() const { return field_; }
    // The field's text; the field has no rules, so it always passes the check.
    std::optional<QString> currentValue() const;
    // Closes the dialog with `value` (none: without a value).
    void closeWith(const std::optional<QString>& value);

private:
    QLineEdit* field_ = nullptr;
    TextController* text_ = nullptr;
};
