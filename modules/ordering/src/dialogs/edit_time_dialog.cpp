#include "ordering/dialogs/edit_time_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/fields/c_date_time_form_field.h"
#include "resources/s.h"

namespace {

CDateTimeFormField* editTimeField(DateTimeFieldType type, const QString& title,
                                  const std::optional<QDateTime>& value,
                                  std::function<void(const QDateTime&)> onChanged,
                                  const char* name) {
    CDateTimeFormFieldFields fields;
    fields.type = type;
    fields.title = title;
    fields.value = value;
    fields.onChanged = std::move(onChanged);
    auto* field = new CDateTimeFormField(std::move(fields));
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QWidget* editTimeRow(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(30);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

}  // namespace

EditTimeDialog::EditTimeDialog(Args args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), session_(args_.session) {
    const S s = S::current();
    startDate_ = editTimeField(DateTimeFieldType::date, s.startDateTitle(), session_.start,
                               [this](const QDateTime& v) { setStart(v); }, "startDate");
    startTime_ = editTimeField(DateTimeFieldType::time, s.startTimeTitle(), session_.start,
                               [this](const QDateTime& v) { setStart(v); }, "startTime");
    CDateTimeFormFieldFields endDateFields;
    endDateFields.type = DateTimeFieldType::date;
    endDateFields.title = s.endDateTitle();
    endDateFields.value = session_.end;
    endDateFields.onChanged = [this](const QDateTime& v) { setEnd(v); };
    // The end can never fall on a day before the start.
    endDateFields.selectableDayPredicate = [this](const QDate& day) {
        return !session_.start || day >= session_.start->date();
    };
    endDate_ = new CDateTimeFormField(std::move(endDateFields));
    endDate_->setObjectName(QStringLiteral("endDate"));
    endTime_ = editTimeField(DateTimeFieldType::time, s.endTimeTitle(), session_.end,
                             [this](const QDateTime& v) { setEnd(v); }, "endTime");

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(editTimeRow(startDate_, startTime_));
    column->addWidget(editTimeRow(endDate_, endTime_));

    CButtonCancelArgs cancelArgs;
    cancelArgs.onTap = [this] { cancel(); };
    CButton* cancelButton = CButton::cancel(cancelArgs);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    CButton* confirmButton = CButton::confirm([this] { confirm(); });
    confirmButton->setObjectName(QStringLiteral("confirmButton"));

    CDialog::Fields dialog;
    dialog.title = s.adjustTime();
    dialog.content = content;
    dialog.actions = {cancelButton, confirmButton};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CDialog(std::move(dialog)));
}

bool EditTimeDialog::isValid(const TimeSession& session) {
    if (!session.start) return false;
    return !session.end || *session.end >= *session.start;
}

void EditTimeDialog::setStart(const QDateTime& start) {
    session_ = TimeSession{start, session_.end};
    startDate_->setValue(start);
    startTime_->setValue(start);
}

void EditTimeDialog::setEnd(const QDateTime& end) {
    session_ = TimeSession{session_.start, end};
    endDate_->setValue(end);
    endTime_->setValue(end);
}

void EditTimeDialog::confirm() {
    if (!isValid(session_)) {
        if (args_.showToastError) args_.showToastError(S::current().timeSessionInvalid());
        return;
    }
    const TimeSession edited = session_;
    const auto onConfirm = args_.onConfirm;
    const auto close = args_.close;
    if (onConfirm) onConfirm(edited);
    if (close) close();
}

void EditTimeDialog::cancel() {
    if (args_.close) args_.close();
}
