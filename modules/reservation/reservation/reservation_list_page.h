#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "reservation/reservation_list_bloc.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QHBoxLayout;
class ReservationListView;
class ReservationTableView;
class ReservationCalendarDateTimeView;

// The booking board: search, period with previous and next, the display-mode buttons, and the
// list, table or calendar body. Opening a booking or a free slot is handed to the host.
class ReservationListPage : public QWidget {
public:
    struct Actions {
        // A booking to open (none for a new one), with a preset start and table when known.
        std::function<void(const std::optional<ReservationDto>&,
                           std::optional<QDateTime> presetStart, std::optional<Table> presetTable)>
            openEditor;
        std::function<void()> openSettings;
        std::function<void()> openHistory;
    };

    ReservationListPage(ReservationListEnvironment env, Actions actions,
                        std::optional<std::int64_t> branchShopId, QWidget* parent = nullptr);

    ReservationListBloc& bloc() { return *bloc_; }

private:
    void onState();
    void rebuildHeader();
    void rebuildBody();
    void stepPeriod(int direction);

    ReservationListBloc* bloc_;
    Actions actions_;
    QLineEdit* search_;
    QLabel* period_;
    QHBoxLayout* modes_;
    QStackedWidget* body_;
    ReservationListView* list_;
    ReservationTableView* table_;
    ReservationCalendarDateTimeView* calendar_;
};
