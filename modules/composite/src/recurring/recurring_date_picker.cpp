#include "composite/recurring/recurring_date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/dialogs/c_modal_bottom_sheet.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/date_time_pickers.h"
#include "common/controls/navigation/navigator.h"
#include "common/services/activity_tracker.h"
#include "common/services/log_utils.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/text_ref.h"

namespace {

QString recurringText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

QDate recurringToday() {
    return Clock::instance().now().date();
}

// Every word with a capital first letter: "Thứ Tư".
QString recurringTitleCase(const QString& text) {
    QString out = text;
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

}  // namespace

SelectRecurringDateModal::SelectRecurringDateModal(Config config, QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      editor_({config_.recurrence, config_.startDate, config_.wasRepeating, config_.earliestStart}) {
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    auto* actions = new QHBoxLayout;
    auto* cancel = new QPushButton(recurringText("cancel2", "Hủy"), this);
    auto* ok = new QPushButton(recurringText("apply", "Áp dụng"), this);
    actions->addWidget(cancel);
    actions->addWidget(ok);
    outer->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, [this] {
        emit closeRequested();
        if (Navigator* nav = Navigator::maybeOf(this)) nav->maybePop();
    });
    connect(ok, &QPushButton::clicked, this, [this] { apply(); });
    rebuild();
}

QString SelectRecurringDateModal::title() const {
    return config_.title.value_or(recurringText("reserveDate", "Ngày đặt"));
}

void SelectRecurringDateModal::rebuild() {
    // Redrawn whole after each change: the sheet is small and its parts depend on each other.
    if (content_) content_->deleteLater();
    content_ = new QWidget(this);
    body_->addWidget(content_);
    auto* box = new QVBoxLayout(content_);

    box->addWidget(new QLabel(config_.startLabel.value_or(recurringText("reservationDate", "Ngày đặt lịch")), content_));
    auto* start = new QDateEdit(editor_.start().date(), content_);
    start->setCalendarPopup(true);
    start->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(start, &QDateEdit::dateChanged, this, [this](QDate day) {
        if (!editor_.startDaySelectable(day, recurringToday())) return;
        editor_.pickStartDate(day);
        QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    box->addWidget(start);

    auto* repeatRow = new QHBoxLayout;
    auto* repeatLabel = new QLabel(recurringText("repeat", "Lặp lại"), content_);
    repeatLabel->setStyleSheet(QStringLiteral("font-weight:bold"));
    repeatRow->addWidget(repeatLabel, 1);
    if (editor_.repeats()) {
        repeatRow->addWidget(new QLabel(recurringText("every", "Mỗi"), content_));
        auto* interval = new QComboBox(content_);
        for (int n = 1; n <= 6; ++n) interval->addItem(QString::number(n), n);
        interval->setCurrentIndex(editor_.interval() - 1);
        connect(interval, &QComboBox::currentIndexChanged, this, [this](int i) {
            editor_.changeInterval(i + 1);
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        });
        repeatRow->addWidget(interval);
    }
    auto* type = new QComboBox(content_);
    for (const auto& row : EnumTable<RecurringDateType>::rows) type->addItem(Texts::text(row.title));
    type->setCurrentIndex(static_cast<int>(editor_.type()));
    connect(type, &QComboBox::currentIndexChanged, this, [this](int i) {
        editor_.changeType(static_cast<RecurringDateType>(i));
        QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
    });
    repeatRow->addWidget(type);
    box->addLayout(repeatRow);

    const DayOfWeek startDay = dayOfWeekFromDate(editor_.start().date());
    if (editor_.type() == RecurringDateType::weekly) {
        auto* grid = new QGridLayout;
        int i = 0;
        for (const auto& row : EnumTable<DayOfWeek>::rows) {
            auto* tile = new QCheckBox(formatEEEE(row.value), content_);
            tile->setChecked(editor_.weekdays().contains(row.value));
            tile->setEnabled(row.value != startDay);
            const DayOfWeek day = row.value;
            connect(tile, &QCheckBox::toggled, this, [this, day](bool on) { editor_.selectWeekday(day, on); });
            grid->addWidget(tile, i / 3, i % 3);
            ++i;
        }
        box->addLayout(grid);
    } else if (editor_.type() == RecurringDateType::monthly) {
        auto* grid = new QGridLayout;
        const int startDate = editor_.start().date().day();
        for (int d = 1; d <= 31; ++d) {
            auto* cell = new QPushButton(QString::number(d), content_);
            cell->setFixedSize(32, 32);
            const bool chosen = editor_.monthDays().contains(d);
            const QString fill = d == startDate ? QStringLiteral("#FF9C2C") : chosen ? QStringLiteral("#2866DA") : QStringLiteral("transparent");
            cell->setStyleSheet(QStringLiteral("border-radius:16px;background:%1;%2")
                                    .arg(fill, chosen ? QStringLiteral("color:white;font-weight:bold") : QString()));
            connect(cell, &QPushButton::clicked, this, [this, d] {
                editor_.selectMonthDay(d);
                QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
            });
            grid->addWidget(cell, (d - 1) / 7, (d - 1) % 7);
        }
        box->addLayout(grid);
    }

    if (editor_.repeats()) {
        auto* endRow = new QHBoxLayout;
        auto* endType = new QComboBox(content_);
        endType->addItem(recurringText("never", "Không bao giờ"));
        endType->addItem(recurringText("onDate", "Vào ngày"));
        endType->addItem(recurringText("after", "Sau"));
        endType->setCurrentIndex(editor_.endType());
        endType->setToolTip(recurringText("endOfLoop", "Kết thúc vòng lặp"));
        connect(endType, &QComboBox::currentIndexChanged, this, [this](int i) {
            editor_.changeEndType(i);
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        });
        endRow->addWidget(endType);
        if (editor_.endType() == RecurringDateEditor::onDate) {
            auto* end = new QPushButton(editor_.endDate() ? editor_.endDate()->toString(QStringLiteral("dd/MM/yyyy"))
                                                          : recurringText("endOfLoop", "Kết thúc vòng lặp"),
                                        content_);
            connect(end, &QPushButton::clicked, this, [this] { openEndDatePicker(); });
            endRow->addWidget(end);
        } else if (editor_.endType() == RecurringDateEditor::afterCount) {
            auto* count = new QSpinBox(content_);
            count->setRange(0, 500);
            count->setValue(editor_.count());
            count->setFixedWidth(110);
            connect(count, &QSpinBox::valueChanged, this, [this](int n) { editor_.setCount(n); });
            endRow->addWidget(count);
            endRow->addWidget(new QLabel(recurringText("occurrences", "Lần xuất hiện").toLower(), content_));
        }
        box->addLayout(endRow);
    }
}

bool SelectRecurringDateModal::openEndDatePicker() {
    QString error;
    if (!editor_.canSelectEndDate(&error)) {
        if (!error.isEmpty()) ViewUtils::showToastError(error);
        return false;
    }
    const QDate first = editor_.start().date().addDays(1);
    const QDate initial = editor_.endDate().value_or(QDate());
    QPointer<SelectRecurringDateModal> self(this);
    const auto run = [](QPointer<SelectRecurringDateModal> self, QDate initial, QDate first) -> QCoro::Task<void> {
        const auto predicate = [self](const QDate& day) { return self && self->editor_.selectableEndDay(day); };
        const std::optional<QDate> day =
            co_await DateTimePickers::pickDate(self, initial, first, first.addYears(10), predicate);
        if (!self || !day) co_return;
        self->editor_.pickEndDate(*day);
        self->rebuild();
    };
    runGuarded(run(self, initial, first), "SelectRecurringDateModal.endDate");
    return true;
}

bool SelectRecurringDateModal::apply() {
    const auto result = editor_.apply();
    if (const QString* error = std::get_if<QString>(&result)) {
        ViewUtils::showToastError(*error);
        return false;
    }
    if (config_.onApply) config_.onApply(std::get<RecurringDateChoice>(result));
    emit closeRequested();
    if (Navigator* nav = Navigator::maybeOf(this)) nav->maybePop();
    return true;
}

QCoro::Task<void> SelectRecurringDateModal::show(QWidget* context, Config config) {
    auto* modal = new SelectRecurringDateModal(std::move(config));
    CModalBottomSheetFields fields;
    fields.title = modal->title();
    fields.child = modal;
    co_await CModalBottomSheet::show(context, new CModalBottomSheet(std::move(fields)));
}

// ---- RecurringDateBar ----

RecurringDateBar::RecurringDateBar(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    auto* row = new QHBoxLayout(this);
    auto* icon = new QLabel(QStringLiteral("📅"), this);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(titleText(), this));
    if (config_.recurrence) {
        auto* second = new QLabel(subtitleText(), this);
        second->setStyleSheet(QStringLiteral("color:#9E9E9E"));
        second->setWordWrap(true);
        texts->addWidget(second);
    }
    row->addWidget(icon);
    row->addLayout(texts, 1);
    if (!config_.disabled) row->addWidget(new QLabel(QStringLiteral("›"), this));
}

QString RecurringDateBar::titleText() const {
    if (config_.singleDate)
        return recurringTitleCase(formatEEEE(dayOfWeekFromDate(config_.singleDate->date()))) + QStringLiteral(", ") +
               config_.singleDate->toString(QStringLiteral("dd-MM-yyyy"));
    if (config_.recurrence) return config_.recurrence->displayTitle();
    if (config_.placeholder) return *config_.placeholder;
    return recurringText("selectReservationDate", "Chọn ngày đặt lịch");
}

QString RecurringDateBar::subtitleText() const {
    return config_.recurrence ? config_.recurrence->displaySubtitle() : QString();
}

void RecurringDateBar::tap() {
    ActivityTracker::instance().track(ActivityType::tap, QStringLiteral("RecurringDateBar"));
    if (config_.disabled) return;
    runGuarded(open(), "RecurringDateBar");
}

void RecurringDateBar::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) tap();
}

QCoro::Task<void> RecurringDateBar::open() {
    QPointer<RecurringDateBar> self(this);
    if (config_.singleDate) {
        const QDate single = config_.singleDate->date();
        const QDate first = std::min(single, recurringToday());
        const QDate last(recurringToday().year() + 5, 12, 31);
        const auto picked = co_await DateTimePickers::pickDate(self, single, first, last, config_.singleDatePredicate);
        if (self && picked && config_.onSingleDateChanged) config_.onSingleDateChanged(QDateTime(*picked, QTime(0, 0)));
        co_return;
    }
    SelectRecurringDateModal::Config modal;
    modal.recurrence = config_.recurrence;
    modal.onApply = config_.onChanged;
    modal.earliestStart = config_.earliestStart;
    modal.wasRepeating = config_.savedRecurrence && isRepeat(config_.savedRecurrence->type);
    modal.title = config_.sheetTitle;
    modal.startLabel = config_.startLabel;
    co_await SelectRecurringDateModal::show(self, std::move(modal));
}
