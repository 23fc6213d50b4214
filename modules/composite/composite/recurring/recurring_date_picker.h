#pragma once

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

#include "composite/recurring/recurring_date_editor.h"

class QComboBox;
class QDateEdit;
class QSpinBox;
class QVBoxLayout;
namespace QCoro {
template <typename T>
class Task;
}

// The recurring-date editor in a bottom sheet: start day, repeat kind and interval, the
// weekdays or days of the month, and the end. Apply hands the schedule to `onApply` and closes
// the sheet; a missing end date keeps it open with an error toast.
class SelectRecurringDateModal : public QWidget {
    Q_OBJECT
public:
    struct Config {
        std::optional<RecurringDateChoice> recurrence;
        std::optional<QDateTime> startDate;
        std::function<void(const RecurringDateChoice&)> onApply;
        bool wasRepeating = false;
        std::optional<QDateTime> earliestStart;
        std::optional<QString> title;
        std::optional<QString> startLabel;
    };

    explicit SelectRecurringDateModal(Config config, QWidget* parent = nullptr);

    RecurringDateEditor& editor() { return editor_; }
    QString title() const;
    // Picks the end date through the field: refused (with the toast) while no day is chosen.
    bool openEndDatePicker();
    bool apply();

    static QCoro::Task<void> show(QWidget* context, Config config);

signals:
    void closeRequested();

private:
    void rebuild();

    Config config_;
    RecurringDateEditor editor_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
};

// The form row showing a schedule (or the one day being edited) that opens its editor.
class RecurringDateBar : public QWidget {
    Q_OBJECT
public:
    struct Config {
        std::optional<RecurringDateChoice> recurrence;
        std::optional<RecurringDateChoice> savedRecurrence;
        std::optional<QDateTime> singleDate;
        bool disabled = false;
        std::optional<QDateTime> earliestStart;
        std::optional<QString> sheetTitle;
        std::optional<QString> startLabel;
        std::optional<QString> placeholder;
        std::function<bool(const QDate&)> singleDatePredicate;
        std::function<void(const RecurringDateChoice&)> onChanged;
        std::function<void(const QDateTime&)> onSingleDateChanged;
    };

    explicit RecurringDateBar(Config config, QWidget* parent = nullptr);

    QString titleText() const;
    QString subtitleText() const;
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> open();

    Config config_;
};
