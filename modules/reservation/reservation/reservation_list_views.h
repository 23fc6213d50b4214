#pragma once

#include <QFrame>
#include <QList>
#include <QMap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "reservation/reservation_setting_dto.h"
#include "reservation/reservation_utils.h"

class QTabBar;
class QVBoxLayout;
struct ReservationDto;
struct Area;
struct Table;

// The payment line of a booking card: periodic payment, deposit, paid, or nothing.
QString reservationPaymentLine(const ReservationDto& booking, bool timeFrameFlg,
                               std::int64_t completedStatusId);

// One booking as a card: customer, tables, start with its caption, payment line and status.
class ReservationListItemCard : public QFrame {
public:
    ReservationListItemCard(const ReservationDto& booking, ReservationDisplayStatus status,
                            bool timeFrameFlg, std::function<void()> onTap,
                            QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> onTap_;
};

// The list mode: tabs coming in / without table / all over a scrolling column of cards.
class ReservationListView : public QWidget {
public:
    std::function<void(int)> onTabChanged;
    std::function<void(const ReservationDto&)> onTap;

    explicit ReservationListView(QWidget* parent = nullptr);
    void setData(const QList<ReservationDto>& bookings, const ReservationSettingDto& setting,
                 int tabIndex, const QDateTime& now);

private:
    QTabBar* tabs_;
    QVBoxLayout* column_;
};

// The table mode: tabs free / all / one per area over sections of table tiles, booked ones in
// blue with the nearest booking, free ones grey.
class ReservationTableView : public QWidget {
public:
    std::function<void(int)> onTabChanged;
    std::function<void(const std::optional<ReservationDto>&, const Table&)> onTableTap;

    explicit ReservationTableView(QWidget* parent = nullptr);
    void setData(const QList<Area>& areas, const QMap<std::int64_t, QList<Table>>& tablesByArea,
                 const QList<ReservationDto>& bookings, int tabIndex, const QDateTime& now);

private:
    QTabBar* tabs_;
    QVBoxLayout* column_;
};
