#include "composite/date_filter/date_filter_page.h"

#include <QCalendarWidget>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/clock.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/fields/date_time_pickers.h"
#include "common/controls/navigation/navigator.h"
#include "common/enums/day_of_week.h"
#include "common/services/activity_tracker.h"
#include "common/services/log_utils.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/text_ref.h"

namespace {

QString dateFilterPageText(const char* key, const char* vi) {
    return Texts::text(TextRef{key, vi});
}

CDatePickerDialog::RangePicker& dateFilterRangePicker() {
    static CDatePickerDialog::RangePicker picker;
    return picker;
}

const QDate kDateFilterFirstDay(2000, 1, 1);
const QDate kDateFilterLastDay(2100, 12, 31);

}  // namespace

// ---- CDatePickerDialog ----

CDatePickerDialog::CDatePickerDialog(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
    start_ = config_.initialStart;
    end_ = config_.isRange ? config_.initialEnd : std::nullopt;
    if (config_.fillToday) {
        const QDate today = Clock::instance().now().date();
        if (!start_) start_ = today;
        if (config_.isRange && !end_) end_ = today;
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(dateFilterPageText("selectDate", "Chọn ngày"), this));
    calendar_ = new QCalendarWidget(this);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setFixedHeight(350);
    calendar_->setMinimumDate(config_.firstDate.value_or(kDateFilterFirstDay));
    calendar_->setMaximumDate(config_.lastDate.value_or(kDateFilterLastDay));
    if (const auto shown = config_.displayDate ? config_.displayDate : start_) calendar_->setCurrentPage(shown->year(), shown->month());
    QTextCharFormat blocked;
    blocked.setForeground(QColor(0xFFBDBDBD));
    blocked.setFontStrikeOut(true);
    for (const QDate& day : config_.blockedDates) calendar_->setDateTextFormat(day, blocked);
    if (start_) calendar_->setSelectedDate(*start_);
    box->addWidget(calendar_);
    auto* actions = new QHBoxLayout;
    auto* close = new QPushButton(dateFilterPageText("close", "Đóng"), this);
    auto* ok = new QPushButton(dateFilterPageText("confirm", "Xác nhận"), this);
    actions->addWidget(close);
    actions->addWidget(ok);
    box->addLayout(actions);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) { tapDay(day); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(close, &QPushButton::clicked, this, [this] {
        emit closeRequested();
        if (Navigator* nav = Navigator::maybeOf(this)) nav->maybePop();
    });
}

bool CDatePickerDialog::selectable(const QDate& day) const {
    if (config_.firstDate && day < *config_.firstDate) return false;
    if (config_.lastDate && day > *config_.lastDate) return false;
    if (config_.blockedDates.contains(day)) return false;
    return !config_.selectableDayPredicate || config_.selectableDayPredicate(day);
}

void CDatePickerDialog::tapDay(const QDate& day) {
    if (!day.isValid() || !selectable(day)) return;
    if (!config_.isRange) {
        start_ = day;
        end_.reset();
        return;
    }
    // A range being made has its start only until the second day is tapped.
    if (pendingEnd_ && start_ && day >= *start_) {
        end_ = day;
        pendingEnd_ = false;
    } else {
        start_ = day;
        end_ = day;
        pendingEnd_ = true;
    }
}

void CDatePickerDialog::confirm() {
    if (config_.isRange) {
        if (!start_ || !end_) return;
        if (config_.rangeValidator) {
            if (const auto error = config_.rangeValidator(*start_, *end_)) {
                ViewUtils::showToastError(*error);
                return;
            }
        }
        if (config_.onSubmitRange) config_.onSubmitRange(*start_, *end_);
        return;
    }
    if (start_ && config_.onSubmit) config_.onSubmit(*start_);
}

void CDatePickerDialog::setRangePicker(RangePicker picker) {
    dateFilterRangePicker() = std::move(picker);
}

QCoro::Task<std::optional<std::pair<QDate, QDate>>> CDatePickerDialog::pickRange(
    QWidget* context, std::optional<std::pair<QDate, QDate>> initial, std::optional<QDate> lastDate,
    DateRangeValidator validator) {
    if (dateFilterRangePicker()) {
        auto chosen = co_await dateFilterRangePicker()(context, initial, lastDate, std::move(validator));
        co_return chosen;
    }
    Config config;
    config.isRange = true;
    if (initial) {
        config.initialStart = initial->first;
        config.initialEnd = initial->second;
    }
    config.fillToday = true;
    config.lastDate = lastDate;
    config.rangeValidator = std::move(validator);
    auto* dialog = new CDatePickerDialog(std::move(config));
    QPointer<CDatePickerDialog> guard(dialog);
    dialog->config_.onSubmitRange = [guard](const QDate& start, const QDate& end) {
        if (!guard) return;
        if (Navigator* nav = Navigator::maybeOf(guard)) {
            nav->maybePop(QVariant::fromValue(QList<QDate>{start, end}));
        }
    };
    const QVariant result = co_await ViewUtils::openPageAsDialog(context, dialog, {true, 380});
    const QList<QDate> range = result.value<QList<QDate>>();
    if (range.size() != 2) co_return std::nullopt;
    const std::pair<QDate, QDate> picked{range[0], range[1]};
    co_return picked;
}

// ---- DateFilterPage ----

DateFilterPage::DateFilterPage(DateFilterPageArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), selected_(args_.selectedOption) {
    if (!args_.options) args_.options = std::make_shared<QList<DateFilterOption>>();
    auto* box = new QVBoxLayout(this);
    if (args_.title) box->addWidget(new QLabel(*args_.title, this));
    list_ = new QListWidget(this);
    list_->setStyleSheet(QStringLiteral("QListWidget{background:white}"));
    box->addWidget(list_, 1);
    box->addSpacing(30);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { runGuarded(tapRow(list_->row(item)), "DateFilterPage.tapRow"); });
    redraw();
}

void DateFilterPage::redraw() {
    list_->clear();
    for (const DateFilterOption& option : *args_.options) {
        // Labels, not objects: every custom row is marked while a custom period is chosen.
        const bool marked = option.label() == selected_.label();
        list_->addItem((marked ? QStringLiteral("✓ ") : QString()) + option.label());
    }
}

QStringList DateFilterPage::rowTexts() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

QCoro::Task<void> DateFilterPage::tapRow(int index) {
    if (index < 0 || index >= args_.options->size()) co_return;
    ActivityTracker::instance().track(ActivityType::tap, QStringLiteral("DateFilterPage.options[%1]").arg(index));
    QPointer<DateFilterPage> self(this);
    const auto options = args_.options;
    const DateFilterOption option = (*options)[index];
    if (option.isCustomSingle()) {
        const QDate initial = option.isUnset() ? QDate() : option.from().date();
        const std::optional<QDate> day = co_await DateTimePickers::pickDate(
            self, initial, kDateFilterFirstDay, args_.maxDate.value_or(kDateFilterLastDay), {});
        if (!day) co_return;
        (*options)[index] = DateFilterOption::customSingle(QDateTime(*day, QTime(0, 0)));
    } else if (option.isCustomRange()) {
        std::optional<std::pair<QDate, QDate>> initial;
        if (!option.isUnset()) initial = std::make_pair(option.from().date(), option.to().date());
        const auto range = co_await CDatePickerDialog::pickRange(self, initial, args_.maxDate, args_.rangeValidator);
        if (!range) co_return;
        (*options)[index] = DateFilterOption::customRange(DateTimeUtils::toBeginningOfDay(QDateTime(range->first, QTime(0, 0))),
                                                          DateTimeUtils::toEndOfDay(QDateTime(range->second, QTime(0, 0))));
    }
    // The caller's list holds the picked period even when the page has gone meanwhile.
    if (!self) co_return;
    selected_ = (*options)[index];
    redraw();
    if (args_.onSelected) args_.onSelected(selected_);
    if (Navigator* nav = Navigator::maybeOf(this)) nav->maybePop();
}

QCoro::Task<void> DateFilterPage::open(QWidget* context, DateFilterPageArgs args) {
    const QVariant arguments = QVariant::fromValue(args);
    co_await ViewUtils::openPage(
        context, arguments, [args]() -> QWidget* { return new DateFilterPage(args); }, QString::fromLatin1(kRouteName),
        ViewUtils::OpenPageArgs{false, std::nullopt});
}

// ---- filter buttons ----

FilterButton::FilterButton(std::function<void()> onTap, int height, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setFixedHeight(height);
}

void FilterButton::build() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    if (QWidget* w = leading()) row->addWidget(w);
    if (QWidget* w = buildChild()) row->addWidget(w, 1);
    if (QWidget* w = trailing()) row->addWidget(w);
}

void FilterButton::tap() {
    ActivityTracker::instance().track(ActivityType::tap, QString::fromLatin1(kind()));
    if (onTap_) onTap_();
}

void FilterButton::mouseReleaseEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) tap();
}

DateFilterButton::DateFilterButton(Config config, QWidget* parent)
    : FilterButton(config.onTap, 44, parent), config_(std::move(config)) {
    setAccessibleName(QStringLiteral("date-filter-button"));
    build();
}

QString DateFilterButton::periodText(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to,
                                     const QDate& today) {
    if (!from && !to) return {};
    const QString pattern = QStringLiteral("dd/MM/yyyy");
    const QString a = from ? from->toString(pattern) : QString();
    const QString b = to ? to->toString(pattern) : QString();
    if (a != b) return a + QStringLiteral(" ~ ") + b;
    const QString day = from->date() == today ? dateFilterPageText("today", "Hôm nay")
                                              : formatEEEE(dayOfWeekFromDate(from->date()));
    return day + QStringLiteral(", ") + a;
}

QString DateFilterButton::text() const {
    return periodText(config_.from, config_.to, Clock::instance().now().date());
}

void DateFilterButton::tapPrevious() {
    if (!config_.isLoading && config_.onPrevious) config_.onPrevious();
}
void DateFilterButton::tapNext() {
    if (!config_.isLoading && config_.onNext) config_.onNext();
}

namespace {
QToolButton* dateFilterArrow(QWidget* parent, const QString& glyph, bool enabled, std::function<void()> action) {
    auto* arrow = new QToolButton(parent);
    arrow->setText(glyph);
    arrow->setFixedSize(20, 20);
    arrow->setAutoRaise(true);
    arrow->setEnabled(enabled);
    if (!enabled) arrow->setStyleSheet(QStringLiteral("color: rgba(128,128,128,0.5)"));
    QObject::connect(arrow, &QToolButton::clicked, parent, std::move(action));
    return arrow;
}
}  // namespace

QWidget* DateFilterButton::leading() {
    if (!config_.from && !config_.to) return nullptr;
    return dateFilterArrow(this, QStringLiteral("‹"), bool(config_.onPrevious) && !config_.isLoading,
                           [this] { tapPrevious(); });
}
QWidget* DateFilterButton::trailing() {
    if (!config_.from && !config_.to) return nullptr;
    return dateFilterArrow(this, QStringLiteral("›"), bool(config_.onNext) && !config_.isLoading, [this] { tapNext(); });
}
QWidget* DateFilterButton::buildChild() {
    if (!config_.from && !config_.to) return nullptr;
    auto* label = new QLabel(config_.isLoading ? QString() : text() + QStringLiteral(" ▾"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#757575;font-weight:500"));
    return label;
}

ProductFilterButton::ProductFilterButton(int productCount, std::function<void()> onTap, QWidget* parent)
    : FilterButton(std::move(onTap), 50, parent), productCount_(productCount) {
    setAccessibleName(QStringLiteral("product-filter-button"));
    build();
}
QString ProductFilterButton::text() const {
    return QString::number(productCount_) + QLatin1Char(' ') +
           dateFilterPageText("totalProductSelected", "sản phẩm đã được chọn");
}
QWidget* ProductFilterButton::buildChild() {
    auto* label = new QLabel(text() + QStringLiteral(" ▾"), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white"));
    return label;
}

BranchFilterButton::BranchFilterButton(std::optional<QStringList> branchNames, std::function<void()> onTap,
                                       QWidget* parent)
    : FilterButton(std::move(onTap), 50, parent), branchNames_(std::move(branchNames)) {
    setAccessibleName(QStringLiteral("branch-filter-button"));
    build();
}
QString BranchFilterButton::text() const {
    if (!branchNames_ || branchNames_->isEmpty()) return {};
    if (branchNames_->size() == 1) return branchNames_->front();
    return Texts::message(TextRef{"nShops", "{count} cửa hàng"}, {{"count", QString::number(branchNames_->size())}});
}
QWidget* BranchFilterButton::buildChild() {
    auto* label = new QLabel(text(), this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:white"));
    return label;
}

FilterRow::FilterRow(QList<FilterButton*> buttons, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto first = [&](const char* kind) -> FilterButton* {
        for (FilterButton* b : buttons)
            if (b && qstrcmp(b->kind(), kind) == 0) return b;
        return nullptr;
    };
    for (const char* kind : {"BranchFilterButton", "ProductFilterButton", "DateFilterButton"}) {
        FilterButton* button = first(kind);
        if (!button || !button->checkVisible()) continue;
        button->setParent(this);
        const bool onPrimary = qstrcmp(kind, "DateFilterButton") != 0;
        button->setAutoFillBackground(true);
        button->setStyleSheet(onPrimary ? QStringLiteral("background:#2866DA;border-top:0.5px solid rgba(255,255,255,0.5);"
                                                         "border-bottom:0.5px solid rgba(255,255,255,0.5)")
                                        : QStringLiteral("background:white"));
        column->addWidget(button);
        shown_ << button;
    }
    // The buttons not shown belong to nobody else: the row owns and hides them.
    for (FilterButton* b : buttons)
        if (b && !shown_.contains(b)) {
            b->setParent(this);
            b->hide();
        }
}
