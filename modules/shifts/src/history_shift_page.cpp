#include "shifts/history_shift_page.h"

#include "common/composite/no_permission_page.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/navigator.h"
#include "common/enums/permission.h"
#include "common/session/user_manager.h"
#include "common/utils/number_format_utils.h"
#include "resources/s.h"
#include "shift_page_kit.h"
#include "shift_section_kit.h"
#include "shifts/history_shift_bloc.h"
#include "shifts/shift_page_args.h"
#include "shifts/shift_report_rules.h"
#include "shifts/shifts_routes.h"

#include <QCoro/QCoroTask>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

QCoro::Task<void> historyPush(QPointer<HistoryShiftPage> page, QString route, QVariant arguments) {
    if (!page) co_return;
    if (Navigator* navigator = Navigator::maybeOf(page)) co_await navigator->pushNamed(route, arguments);
}

}  // namespace

RecentlyShiftItem::RecentlyShiftItem(RecentlyShift shift, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    const S s = S::current();
    setObjectName(QStringLiteral("recentlyShiftItem"));
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 10);
    column->setSpacing(5);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(QStringLiteral("📅"));
    icon->setFixedSize(25, 25);
    header->addWidget(icon);
    header->addWidget(ShiftSectionKit::label(shift.getShiftName(), 700), 1);
    const bool closed = !shift.isOpen();
    header->addWidget(ShiftSectionKit::label(closed ? s.closed() : s.isOpen(), 700,
                                             closed ? QColor(Qt::gray) : QColor(0xFF2866DA)));
    auto* headerBox = new QWidget;
    headerBox->setFixedHeight(45);
    headerBox->setLayout(header);
    column->addWidget(headerBox);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    column->addWidget(divider);

    const ShiftReportRules::CardFigures figures = ShiftReportRules::cardFigures(shift);
    auto money = [](double value) { return NumberFormatUtils::format(value); };
    auto row = [&](const QString& label, const QString& value, std::optional<QColor> color = {}) {
        values_.insert(label, value);
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(label), 1);
        auto* right = ShiftSectionKit::label(value, 400, color);
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(right);
        column->addLayout(line);
    };
    row(s.closingStaff(), shift.afterTransferAccountName.value_or(QString()));
    row(s.openCloseDate(), ShiftReportRules::cardDateRange(shift));
    row(s.openCloseTime(), ShiftReportRules::cardTimeRange(shift));
    row(s.totalIncome(), money(figures.totalIncome));
    row(s.totalExpense(), money(figures.totalExpense));
    row(s.actualIncome(), money(figures.actualIncome));
    if (figures.difference && *figures.difference != 0) {
        row(s.difference(), money(*figures.difference),
            *figures.difference > 0 ? QColor(0xFF448EF6) : QColor(0xFFE02020));
    }
}

QString RecentlyShiftItem::valueOf(const QString& label) const { return values_.value(label); }

void RecentlyShiftItem::mouseReleaseEvent(QMouseEvent* event) {
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

HistoryShiftPage::HistoryShiftPage(QWidget* parent)
    : HistoryShiftPage(HistoryShiftEnvironment::standard(),
                       UserManager::instance().has(Permission::viewOpenedShiftReport), parent) {}

HistoryShiftPage::HistoryShiftPage(HistoryShiftEnvironment environment, bool permitted, QWidget* parent)
    : QWidget(parent) {
    const S s = S::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!permitted) {
        column->addWidget(new NoPermissionPage(s.historyOpenCloseShift()));
        return;
    }
    CAppBarFields bar;
    bar.title = s.historyOpenCloseShift();
    column->addWidget(new CAppBar(bar, this));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    column->addWidget(scroll_, 1);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QScrollBar* bar = scroll_->verticalScrollBar();
        if (bloc_ && value >= bar->maximum() && !bloc_->state().isFullPage) {
            bloc_->add(OnLoadMoreRecentlyShift{});
        }
    });
    bloc_ = new HistoryShiftBloc(std::move(environment));
    bloc_->listen(this, [this](const HistoryShiftState& state) {
        if (state.needRefreshRecentlyShift) {
            bloc_->add(OnRefreshRecentlyShift{});
            return;
        }
        if (state.loadCompleted && scroll_) scroll_->verticalScrollBar()->setValue(0);
        render();
    });
    bloc_->add(HistoryShiftPageInitiated{});
    render();
}

HistoryShiftPage::~HistoryShiftPage() {
    if (bloc_) bloc_->closeAndDeleteLater();
}

QList<RecentlyShiftItem*> HistoryShiftPage::cards() const {
    return content_ ? content_->findChildren<RecentlyShiftItem*>() : QList<RecentlyShiftItem*>{};
}

void HistoryShiftPage::tapShift(const RecentlyShift& shift) {
    if (!bloc_) return;
    const S s = S::current();
    QPointer<HistoryShiftPage> self(this);
    switch (bloc_->tapAction(shift)) {
    case HistoryShiftTap::openDetail: {
        ShiftDetailPageArgs args;
        args.shift = shift;
        args.branch = bloc_->state().selectedBranch.value_or(ShopBranch{});
        args.isClosed = true;
        historyPush(self, QString::fromLatin1(ShiftsRoutes::kShiftDetail), QVariant::fromValue(args));
        return;
    }
    case HistoryShiftTap::syncOrdersFirst:
        ViewUtils::showToastError(s.pleaseSyncOrdersBeforeClosingShift());
        return;
    case HistoryShiftTap::openClose: {
        CloseShiftPageArgs args;
        args.shift = shift;
        QPointer<HistoryShiftBloc> bloc(bloc_);
        args.onDone = [bloc] {
            if (bloc) bloc->add(OnRefreshRecentlyShift{});
        };
        historyPush(self, QString::fromLatin1(ShiftsRoutes::kCloseShift), QVariant::fromValue(args));
        return;
    }
    }
}

void HistoryShiftPage::render() {
    if (!bloc_ || !scroll_) return;
    const S s = S::current();
    const HistoryShiftState& state = bloc_->state();
    const int keep = scroll_->verticalScrollBar()->value();
    content_ = new QWidget;
    content_->setStyleSheet(QStringLiteral("background: #F5F5F5;"));
    auto* column = new QVBoxLayout(content_);
    if (state.listRecentlyShift.isEmpty() && !state.isInit) {
        auto* empty = new QLabel(s.noData());
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty, 1);
    } else {
        const QList<RecentlyShift> shifts =
            state.isInit ? QList<RecentlyShift>(20, RecentlyShift::placeholder()) : state.listRecentlyShift;
        const bool tablet = width() >= 600;
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(tablet ? 10 : 8);
        const int perRow = tablet ? 2 : 1;
        for (int i = 0; i < shifts.size(); ++i) {
            const RecentlyShift shift = shifts[i];
            QPointer<HistoryShiftPage> self(this);
            auto onTap = state.isInit ? std::function<void()>() : [self, shift] {
                if (self) self->tapShift(shift);
            };
            grid->addWidget(new RecentlyShiftItem(shift, onTap), i / perRow, i % perRow);
        }
        column->addLayout(grid);
        if (state.isLoading) column->addWidget(new QLabel(QStringLiteral("…")), 0, Qt::AlignCenter);
        column->addStretch();
    }
    scroll_->setWidget(content_);  // deletes the previous content
    scroll_->verticalScrollBar()->setValue(keep);
}
