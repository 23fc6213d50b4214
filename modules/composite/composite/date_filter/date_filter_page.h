#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "composite/date_filter/date_filter_option.h"

class QCalendarWidget;
class QLabel;
class QListWidget;
namespace QCoro {
template <typename T>
class Task;
}

using DateRangeValidator = std::function<std::optional<QString>(const QDate& start, const QDate& end)>;

// What the date filter page shows and whom it tells. `options` is shared with the caller: a
// picked custom entry replaces the caller's own entry.
struct DateFilterPageArgs {
    std::function<void(const DateFilterOption&)> onSelected;
    std::shared_ptr<QList<DateFilterOption>> options;
    DateFilterOption selectedOption;
    std::optional<QString> title;
    std::optional<QDate> maxDate;
    DateRangeValidator rangeValidator;
};
Q_DECLARE_METATYPE(DateFilterPageArgs)

// The one calendar dialog: one day or a range, within [firstDate, lastDate]. It never closes
// itself on confirm: the opener's onSubmit or onSubmitRange does; a range that the validator
// refuses shows its text as an error toast and keeps the dialog open.
class CDatePickerDialog : public QWidget {
    Q_OBJECT
public:
    struct Config {
        bool isRange = false;
        std::optional<QDate> initialStart;
        std::optional<QDate> initialEnd;
        bool fillToday = false;
        std::optional<QDate> displayDate;
        std::optional<QDate> firstDate;
        std::optional<QDate> lastDate;
        QList<QDate> blockedDates;
        std::function<bool(const QDate&)> selectableDayPredicate;
        DateRangeValidator rangeValidator;
        std::function<void(const QDate&)> onSubmit;
        std::function<void(const QDate& start, const QDate& end)> onSubmitRange;
    };

    explicit CDatePickerDialog(Config config, QWidget* parent = nullptr);

    // A tap on a day of the calendar: in range mode the first tap starts a range, the second
    // ends it (or starts again when it lies before the start).
    void tapDay(const QDate& day);
    void confirm();
    const std::optional<QDate>& start() const { return start_; }
    const std::optional<QDate>& end() const { return end_; }
    QCalendarWidget* calendar() const { return calendar_; }

    // Opens the dialog for one day or a range; nothing when it is closed without a choice.
    using RangePicker = std::function<QCoro::Task<std::optional<std::pair<QDate, QDate>>>(
        QWidget* context, std::optional<std::pair<QDate, QDate>> initial, std::optional<QDate> lastDate,
        DateRangeValidator validator)>;
    static QCoro::Task<std::optional<std::pair<QDate, QDate>>> pickRange(
        QWidget* context, std::optional<std::pair<QDate, QDate>> initial, std::optional<QDate> lastDate,
        DateRangeValidator validator);
    // Tests put their own range picker in place; an empty one restores the dialog.
    static void setRangePicker(RangePicker picker);

signals:
    void closeRequested();

private:
    bool selectable(const QDate& day) const;

    Config config_;
    std::optional<QDate> start_;
    std::optional<QDate> end_;
    bool pendingEnd_ = false;  // a range's first day is tapped, its last not yet
    QCalendarWidget* calendar_;
};

// The list of allowed periods; the custom entries open the pickers. Choosing tells `onSelected`
// and closes the page; going back tells nobody.
class DateFilterPage : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRouteName = "/date_filter";

    explicit DateFilterPage(DateFilterPageArgs args, QWidget* parent = nullptr);

    // Full screen on a phone-sized window, else as a dialog that a tap outside leaves open.
    static QCoro::Task<void> open(QWidget* context, DateFilterPageArgs args);

    const DateFilterOption& selectedFilter() const { return selected_; }
    // Row labels, with "✓ " before the marked ones.
    QStringList rowTexts() const;
    QCoro::Task<void> tapRow(int index);

private:
    void redraw();

    DateFilterPageArgs args_;
    DateFilterOption selected_;
    QListWidget* list_;
};

// ---- the filter row ----

// A button of the report screens' filter row: leading, centred child and trailing parts in a
// frame; a tap anywhere records the button in the activity trail and calls onTap.
class FilterButton : public QWidget {
    Q_OBJECT
public:
    explicit FilterButton(std::function<void()> onTap, int height, QWidget* parent = nullptr);
    virtual bool checkVisible() const { return true; }
    virtual const char* kind() const = 0;
    void tap();

protected:
    // Builds the three parts; subclasses call it at the end of their constructor.
    void build();
    virtual QWidget* leading() { return nullptr; }
    virtual QWidget* buildChild() = 0;
    virtual QWidget* trailing() { return nullptr; }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
};

// The chosen period ("01/12/2026 ~ 15/12/2026", "Hôm nay, 15/12/2026") between arrows that step
// to the preceding and following periods; an arrow without a callback is dimmed and inert.
class DateFilterButton : public FilterButton {
    Q_OBJECT
public:
    struct Config {
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
        std::function<void()> onTap;
        std::function<void()> onPrevious;
        std::function<void()> onNext;
        bool isLoading = false;
    };
    explicit DateFilterButton(Config config, QWidget* parent = nullptr);
    const char* kind() const override { return "DateFilterButton"; }
    QString text() const;
    // The text for a period, `today` being the current day.
    static QString periodText(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to,
                              const QDate& today);
    void tapPrevious();
    void tapNext();

protected:
    QWidget* leading() override;
    QWidget* buildChild() override;
    QWidget* trailing() override;

private:
    Config config_;
};

class ProductFilterButton : public FilterButton {
    Q_OBJECT
public:
    ProductFilterButton(int productCount, std::function<void()> onTap, QWidget* parent = nullptr);
    const char* kind() const override { return "ProductFilterButton"; }
    QString text() const;

protected:
    QWidget* buildChild() override;

private:
    int productCount_;
};

// Never shown in this edition; kept so the screens build the same row everywhere.
class BranchFilterButton : public FilterButton {
    Q_OBJECT
public:
    BranchFilterButton(std::optional<QStringList> branchNames, std::function<void()> onTap, QWidget* parent = nullptr);
    const char* kind() const override { return "BranchFilterButton"; }
    bool checkVisible() const override { return false; }
    QString text() const;

protected:
    QWidget* buildChild() override;

private:
    std::optional<QStringList> branchNames_;
};

// The first branch, product and date button of `buttons`, in that order, those visible.
class FilterRow : public QWidget {
    Q_OBJECT
public:
    explicit FilterRow(QList<FilterButton*> buttons, QWidget* parent = nullptr);
    QList<FilterButton*> shownButtons() const { return shown_; }

private:
    QList<FilterButton*> shown_;
};
