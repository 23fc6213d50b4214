#include "reservation/reservation_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/clock.h"
#include "reservation/reservation_calendar_date_time_view.h"
#include "reservation/reservation_calendar_layout.h"
#include "reservation/reservation_list_views.h"
#include "resources/s.h"

ReservationListPage::ReservationListPage(ReservationListEnvironment env, Actions actions,
                                         std::optional<std::int64_t> branchShopId, QWidget* parent)
    : QWidget(parent),
      bloc_(new ReservationListBloc(std::move(env), this)),
      actions_(std::move(actions)),
      search_(new QLineEdit(this)),
      period_(new QLabel(this)),
      modes_(new QHBoxLayout),
      body_(new QStackedWidget(this)),
      list_(new ReservationListView(body_)),
      table_(new ReservationTableView(body_)),
      calendar_(new ReservationCalendarDateTimeView) {
    const S s = S::current();
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(s.reservation(), this));
    search_->setPlaceholderText(s.searchByCustomer());
    search_->setObjectName(QStringLiteral("search-bar"));
    bar->addWidget(search_, 1);
    auto* history = new QToolButton(this);
    history->setText(QStringLiteral("⟲"));
    auto* settings = new QToolButton(this);
    settings->setText(QStringLiteral("⚙"));
    settings->setToolTip(s.setup());
    bar->addWidget(history);
    bar->addWidget(settings);
    v->addLayout(bar);
    auto* filter = new QHBoxLayout;
    auto* prev = new QToolButton(this);
    prev->setText(QStringLiteral("<"));
    auto* next = new QToolButton(this);
    next->setText(QStringLiteral(">"));
    filter->addWidget(prev);
    filter->addWidget(period_);
    filter->addWidget(next);
    filter->addStretch();
    filter->addLayout(modes_);
    v->addLayout(filter);
    auto* scroll = new QScrollArea(body_);
    scroll->setWidgetResizable(true);
    scroll->setWidget(calendar_);
    body_->addWidget(list_);
    body_->addWidget(table_);
    body_->addWidget(scroll);
    v->addWidget(body_, 1);

    QObject::connect(search_, &QLineEdit::returnPressed, this, [this] {
        bloc_->searchText = search_->text();
        bloc_->loadReservations();
    });
    QObject::connect(prev, &QToolButton::clicked, this, [this] { stepPeriod(-1); });
    QObject::connect(next, &QToolButton::clicked, this, [this] { stepPeriod(1); });
    QObject::connect(history, &QToolButton::clicked, this, [this] {
        if (actions_.openHistory) actions_.openHistory();
    });
    QObject::connect(settings, &QToolButton::clicked, this, [this] {
        if (actions_.openSettings) actions_.openSettings();
    });
    list_->onTabChanged = [this](int i) { bloc_->changeListViewTab(i); };
    list_->onTap = [this](const ReservationDto& b) {
        if (actions_.openEditor) actions_.openEditor(b, std::nullopt, std::nullopt);
    };
    table_->onTabChanged = [this](int i) { bloc_->changeTableViewTab(i); };
    table_->onTableTap = [this](const std::optional<ReservationDto>& b, const Table& t) {
        if (actions_.openEditor) actions_.openEditor(b, std::nullopt, t);
    };
    calendar_->onOpen = [this](const ReservationDto& b, const QList<ReservationDto>&) {
        if (actions_.openEditor) actions_.openEditor(b, std::nullopt, bloc_->state().selectedTable);
    };
    calendar_->onCreate = [this](const QDateTime& start, const QDateTime&) {
        if (actions_.openEditor) actions_.openEditor(std::nullopt, start, std::nullopt);
    };
    QObject::connect(bloc_, &ReservationListBloc::stateChanged, this, [this] { onState(); });
    bloc_->init(branchShopId);
}

void ReservationListPage::stepPeriod(int direction) {
    const auto& st = bloc_->state();
    if (!st.isInited) return;
    const auto moved =
        CalendarGeometry::pageRange(st.dateRange.first, st.dateRange.second, direction);
    bloc_->changeDateFilter(st.dateFilterOption, moved);
}

void ReservationListPage::onState() {
    const ReservationListState& st = bloc_->state();
    if (st.rebuildFilter && st.isInited)
        period_->setText(st.dateRange.first.toString(QStringLiteral("dd/MM/yyyy")) +
                         QStringLiteral(" - ") +
                         st.dateRange.second.toString(QStringLiteral("dd/MM/yyyy")));
    if (st.rebuildHeader) rebuildHeader();
    if (st.rebuildBody) rebuildBody();
    if (st.needRefresh) bloc_->loadReservations();
}

void ReservationListPage::rebuildHeader() {
    while (QLayoutItem* item = modes_->takeAt(0)) {
        // The button that asked for this may still be in its click: hide now, delete later.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const ReservationListState& st = bloc_->state();
    if (st.visibleDisplayModes.size() < 2) return;
    for (ReservationDisplayMode mode : st.visibleDisplayModes) {
        QString label = ReservationDisplayModes::displayName(mode);
        if (mode == ReservationDisplayMode::list) label = QStringLiteral("☰");
        if (mode == ReservationDisplayMode::table) label = QStringLiteral("▦");
        auto* b = new QPushButton(label, this);
        b->setCheckable(true);
        b->setChecked(mode == st.displayMode);
        if (mode == ReservationDisplayMode::list)
            b->setObjectName(QStringLiteral("display-mode-list"));
        QObject::connect(b, &QPushButton::clicked, this,
                         [this, mode] { bloc_->changeDisplayMode(mode); });
        modes_->addWidget(b);
    }
}

void ReservationListPage::rebuildBody() {
    const ReservationListState& st = bloc_->state();
    if (!st.isInited) return;
    const QDateTime now = Clock::instance().now();
    switch (st.displayMode) {
        case ReservationDisplayMode::list:
            list_->setData(st.reservations, st.setting, st.listTabIndex, now);
            body_->setCurrentWidget(list_);
            return;
        case ReservationDisplayMode::table:
            table_->setData(st.allAreas, st.mapTables, st.reservations, st.tableTabIndex, now);
            body_->setCurrentWidget(table_);
            return;
        default: {
            ReservationCalendarDateTimeView::Inputs in;
            in.from = st.dateRange.first;
            in.to = st.dateRange.second;
            in.workingTimes = st.workingTimes;
            in.breakTimes = st.breakTimes;
            for (const auto& b : st.reservations)
                if (!st.selectedTable || b.hasTable(st.selectedTable->tableId.value_or(-1)))
                    in.bookings << b;
            in.setting = st.setting;
            calendar_->resize(body_->width() - 20, calendar_->height());
            calendar_->setInputs(in);
            calendar_->setMinimumHeight(calendar_->sizeHint().height());
            body_->setCurrentIndex(2);
        }
    }
}
