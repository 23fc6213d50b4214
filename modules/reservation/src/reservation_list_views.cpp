#include "reservation/reservation_list_views.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/utils/business_helper.h"
#include "common/utils/number_format_utils.h"
#include "data/entities/table/area.h"
#include "data/reservation/reservation_dtos.h"
#include "reservation/reservation_list_rules.h"
#include "resources/s.h"

namespace reservation_list_views_detail {

QLabel* label(const QString& text, QWidget* parent, const QString& style = {}) {
    auto* l = new QLabel(text, parent);
    if (!style.isEmpty()) l->setStyleSheet(style);
    return l;
}

void clear(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QString tableNames(const QList<Table>& tables) {
    QStringList names;
    for (const auto& t : tables) names << t.name.value_or(QString());
    return names.join(QStringLiteral(", "));
}

void resetTabs(QTabBar* tabs, const QStringList& titles, int index) {
    const QSignalBlocker block(tabs);
    while (tabs->count() > 0) tabs->removeTab(0);
    for (const auto& t : titles) tabs->addTab(t);
    tabs->setCurrentIndex(index);
}

// A table tile: the table's name on a band, then the shown booking's day and hours.
QFrame* tableTile(const Table& table, const std::optional<ReservationDto>& shown, int count,
                  const QDateTime& now, std::function<void()> onTap, QWidget* parent) {
    struct Tile : QFrame {
        std::function<void()> tap;
        using QFrame::QFrame;
        void mouseReleaseEvent(QMouseEvent*) override {
            if (tap) tap();
        }
    };
    auto* tile = new Tile(parent);
    tile->tap = std::move(onTap);
    tile->setFixedSize(150, 90);
    auto* v = new QVBoxLayout(tile);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const QString name = table.name.value_or(QString()) +
                         (count >= 2 ? QStringLiteral("  (%1)").arg(count) : QString());
    if (shown) {
        v->addWidget(
            label(name, tile,
                  QStringLiteral("background:#448EF6;color:white;padding:4px;font-weight:bold")));
        v->addWidget(label(shown->start.toString(QStringLiteral("dd/MM")) + QStringLiteral(", ") +
                               shown->timeRange().formattedString(),
                           tile, QStringLiteral("background:#3a79d1;color:white;padding:4px")));
        v->addWidget(label(ReservationUtils::getDisplayTimeStatus(shown->start, now) +
                               QStringLiteral("   ") + QString::number(shown->guestCount),
                           tile, QStringLiteral("padding:4px")));
    } else {
        v->addWidget(label(name, tile, QStringLiteral("padding:4px;font-weight:bold")));
        v->addWidget(label(BusinessHelper::instance().getString(QStringLiteral("empty")), tile,
                           QStringLiteral("background:#D8DADE;padding:4px")));
        v->addStretch();
        tile->setObjectName(QStringLiteral("freeTable"));
        tile->setStyleSheet(QStringLiteral("#freeTable{border:2px solid #D8DADE}"));
    }
    return tile;
}

// The tab bar over a scrolling column that both views fill; tab changes go to `onTabChanged`.
QVBoxLayout* tabbedColumn(QWidget* view, QTabBar* tabs, std::function<void(int)>* onTabChanged) {
    auto* v = new QVBoxLayout(view);
    v->addWidget(tabs);
    auto* scroll = new QScrollArea(view);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    scroll->setWidget(body);
    v->addWidget(scroll);
    QObject::connect(tabs, &QTabBar::currentChanged, view, [onTabChanged](int i) {
        if (*onTabChanged) (*onTabChanged)(i);
    });
    return column;
}

}  // namespace reservation_list_views_detail

QString reservationPaymentLine(const ReservationDto& b, bool timeFrameFlg,
                               std::int64_t completedId) {
    const S s = S::current();
    if (b.paymentCycleFlg) return s.periodicPayment();
    if (!b.order) return {};
    const bool completed = b.isCompleted(completedId);
    if (!completed && !timeFrameFlg)
        return s.depositMoney() + QStringLiteral(": ") +
               NumberFormatUtils::format(b.order->paidTotal);
    if (completed)
        return s.paid() + QStringLiteral(": ") + NumberFormatUtils::format(b.order->paidTotal);
    return {};
}

ReservationListItemCard::ReservationListItemCard(const ReservationDto& b,
                                                 ReservationDisplayStatus status, bool timeFrameFlg,
                                                 std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    namespace d = reservation_list_views_detail;
    setObjectName(QStringLiteral("reservationCard"));
    setStyleSheet(QStringLiteral("#reservationCard{background:white;border-radius:6px}"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(
        d::label(b.customerName.value_or(QString()), this, QStringLiteral("font-weight:500")), 0,
        0);
    grid->addWidget(d::label(b.customerPhoneNumber.value_or(QString()), this), 1, 0);
    grid->addWidget(d::label(b.tables.isEmpty()
                                 ? BusinessHelper::instance().getString(QStringLiteral("arrange"))
                                 : d::tableNames(b.tables),
                             this),
                    2, 0);
    grid->addWidget(d::label(b.start.toString(QStringLiteral("dd-MM, HH:mm")), this,
                             QStringLiteral("font-weight:bold")),
                    0, 1);
    grid->addWidget(d::label(ReservationUtils::getDisplayTimeStatus(b.start), this), 1, 1);
    const QString payment =
        reservationPaymentLine(b, timeFrameFlg, ReservationUtils::completedStatusId());
    if (!payment.isEmpty())
        grid->addWidget(d::label(payment, this, QStringLiteral("color:#1DA993;font-weight:bold")),
                        3, 0, 1, 2);
    grid->addWidget(
        d::label(S::current().situation() + QStringLiteral(": ") +
                     ReservationDisplayStatuses::displayName(status),
                 this,
                 QStringLiteral("color:%1").arg(ReservationDisplayStatuses::color(status).name())),
        4, 0, 1, 2);
}

void ReservationListItemCard::mouseReleaseEvent(QMouseEvent* e) {
    if (onTap_) onTap_();
    e->accept();
}

ReservationListView::ReservationListView(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)) {
    column_ = reservation_list_views_detail::tabbedColumn(this, tabs_, &onTabChanged);
    column_->setSpacing(10);
}

void ReservationListView::setData(const QList<ReservationDto>& bookings,
                                  const ReservationSettingDto& setting, int tabIndex,
                                  const QDateTime& now) {
    namespace d = reservation_list_views_detail;
    const S s = S::current();
    d::resetTabs(
        tabs_,
        {s.comingIn(), BusinessHelper::instance().getString(QStringLiteral("not_arranged")),
         s.bookingSchedule()},
        tabIndex);
    d::clear(column_);
    for (const auto& b : ReservationListRules::listTab(bookings, tabIndex, setting, now)) {
        const auto status = ReservationUtils::getReservationStatus(b, setting, now);
        column_->addWidget(new ReservationListItemCard(b, status, setting.timeFrameFlg, [this, b] {
            if (onTap) onTap(b);
        }));
    }
    column_->addStretch();
}

ReservationTableView::ReservationTableView(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)) {
    column_ = reservation_list_views_detail::tabbedColumn(this, tabs_, &onTabChanged);
}

void ReservationTableView::setData(const QList<Area>& areas,
                                   const QMap<std::int64_t, QList<Table>>& tablesByArea,
                                   const QList<ReservationDto>& bookings, int tabIndex,
                                   const QDateTime& now) {
    namespace d = reservation_list_views_detail;
    const S s = S::current();
    QStringList titles{s.beingEmpty(), s.all()};
    for (const auto& a : areas) titles << a.name.value_or(QString());
    d::resetTabs(tabs_, titles, tabIndex);
    d::clear(column_);
    const int columns = width() >= 1000 ? 6 : (width() <= 450 ? 2 : 4);
    auto section = [&](const QString& title, const QList<Table>& tables, bool freeOnly) {
        auto* box = new QWidget;
        auto* v = new QVBoxLayout(box);
        if (!title.isEmpty())
            v->addWidget(d::label(title, box, QStringLiteral("font-weight:bold")));
        auto* grid = new QGridLayout;
        grid->setSpacing(6);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        int i = 0;
        for (const auto& t : tables) {
            const auto own =
                ReservationListRules::bookingsOfTable(bookings, t.tableId.value_or(-1));
            if (freeOnly && !own.isEmpty()) continue;
            const auto shown = ReservationListRules::shownBooking(own, now);
            grid->addWidget(d::tableTile(
                                t, shown, int(own.size()), now,
                                [this, shown, t] {
                                    if (onTableTap) onTableTap(shown, t);
                                },
                                box),
                            i / columns, i % columns);
            ++i;
        }
        v->addLayout(grid);
        column_->addWidget(box);
    };
    for (int n = 0; n < areas.size(); ++n) {
        const auto tables = tablesByArea.value(areas[n].areaId.value_or(-1));
        if (tabIndex == 0)
            section(s.beingEmpty(), tables, true);
        else if (tabIndex == 1)
            section(areas[n].name.value_or(QString()), tables, false);
        else if (tabIndex == n + 2)
            section(QString(), tables, false);
    }
    column_->addStretch();
}
