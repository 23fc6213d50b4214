#include "common/controls/fields/date_time_pickers.h"

#include "common/controls/buttons/c_button.h"
#include "common/controls/dialogs/c_dialog.h"
#include "common/controls/kit/kit_input_texts.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/text_style.h"
#include "dialogs/dialog_routes.h"

#include <QCalendarWidget>
#include <QCoro/QCoroTask>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
struct DateTimePickerOverrides {
    DateTimePickers::DatePicker date;
    DateTimePickers::TimePicker time;
};

DateTimePickerOverrides& dateTimePickerOverrides() {
    static DateTimePickerOverrides o;
    return o;
}

// Greys the days of the shown month that cannot be chosen.
void dateTimeMarkDays(QCalendarWidget* calendar, const DateTimePickers::DayPredicate& predicate) {
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    if (!predicate) return;
    QTextCharFormat grey;
    grey.setForeground(QColor::fromRgba(0xFFBDBDBD));
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    for (QDate d = first; d.month() == first.month(); d = d.addDays(1)) {
        if (!predicate(d)) calendar->setDateTextFormat(d, grey);
    }
}
}  // namespace

void DateTimePickers::setPickers(DatePicker date, TimePicker time) {
    dateTimePickerOverrides() = {std::move(date), std::move(time)};
}

QCoro::Task<std::optional<QDate>> DateTimePickers::pickDate(QWidget* context, QDate initial,
                                                            QDate first, QDate last,
                                                            DayPredicate predicate) {
    if (const auto& over = dateTimePickerOverrides().date) {
        co_return co_await over(context, initial, first, last, predicate);
    }
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new QCalendarWidget;
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    calendar->setFont(CTextStyle::body().font());
    column->addWidget(calendar);
    dateTimeMarkDays(calendar, predicate);
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                     [calendar, predicate] { dateTimeMarkDays(calendar, predicate); });
    auto slot = std::make_shared<QPointer<Route>>();
    QPointer<QCalendarWidget> ref(calendar);
    auto* confirm = CButton::confirm([slot, ref, predicate] {
        if (!ref) return;
        const QDate day = ref->selectedDate();
        if (predicate && !predicate(day)) return;  // a day that cannot be chosen
        closeRouteIn(slot, day);
    });
    CDialog::Fields d;
    d.title = KitInputTexts::selectDate();
    d.centerTitle = true;
    d.showCloseButton = true;
    d.content = body;
    d.actions = {confirm};
    *slot = openDialogRoute(context, new CDialog(d), true);
    if (!*slot) co_return std::nullopt;
    const QVariant v = co_await (*slot)->result();
    if (v.typeId() == QMetaType::QDate) co_return v.toDate();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QTime>> DateTimePickers::pickTime(QWidget* context, QTime initial) {
    if (const auto& over = dateTimePickerOverrides().time) {
        co_return co_await over(context, initial);
    }
    auto* edit = new QTimeEdit(initial);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setFont(CTextStyle::headline().font());
    edit->setAlignment(Qt::AlignCenter);
    auto slot = std::make_shared<QPointer<Route>>();
    QPointer<QTimeEdit> ref(edit);
    CDialog::Fields d;
    d.title = KitInputTexts::time();
    d.centerTitle = true;
    d.showCloseButton = true;
    d.content = edit;
    d.actions = {CButton::confirm([slot, ref] {
        if (ref) closeRouteIn(slot, ref->time());
    })};
    *slot = openDialogRoute(context, new CDialog(d), true);
    if (!*slot) co_return std::nullopt;
    edit->setFocus(Qt::OtherFocusReason);
    const QVariant v = co_await (*slot)->result();
    if (v.typeId() == QMetaType::QTime) co_return v.toTime();
    co_return std::nullopt;
}
