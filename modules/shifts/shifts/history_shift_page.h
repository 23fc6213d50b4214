#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

#include "data/entities/shift/recently_shift.h"

class HistoryShiftBloc;
class QGridLayout;
class QScrollArea;
struct HistoryShiftEnvironment;

// The card of one shift in the history: its state, who closed it, when it was open and its
// money figures.
class RecentlyShiftItem : public QWidget {
public:
    RecentlyShiftItem(RecentlyShift shift, std::function<void()> onTap, QWidget* parent = nullptr);

    // The value shown beside a label ("" when the row is not shown).
    QString valueOf(const QString& label) const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onTap_;
    QHash<QString, QString> values_;
};

// The page of "/history_shifts": the shop's recent shifts, 20 at a time, for the home shell's
// branch. Without the right to view shift reports it only says so and asks nothing.
class HistoryShiftPage : public QWidget {
public:
    explicit HistoryShiftPage(QWidget* parent = nullptr);
    HistoryShiftPage(HistoryShiftEnvironment environment, bool permitted, QWidget* parent = nullptr);
    ~HistoryShiftPage() override;

    HistoryShiftBloc* bloc() const { return bloc_; }
    QList<RecentlyShiftItem*> cards() const;
    // What a tap on the card of this shift does.
    void tapShift(const RecentlyShift& shift);

private:
    void render();

    HistoryShiftBloc* bloc_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
};
