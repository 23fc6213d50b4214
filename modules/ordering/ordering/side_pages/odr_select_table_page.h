#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/entities/table/area.h"
#include "ordering/screens/ordering_page_args.h"
#include "ordering/side_pages/side_page_ui.h"

struct LoadOrdersParam;
class QTabBar;
class TableTileGrid;

// What the table picker reads and asks. `askChoice` shows the move or merge question: true for
// the button with printing, false for the plain one, none when dismissed. `pickOrder` lists the
// orders of a table and answers with the chosen row.
struct OdrSelectTableEnvironment {
    SidePageUi ui;
    std::function<QList<Area>()> loadAreas;
    std::function<QList<Table>(std::optional<std::int64_t> areaId)> loadTables;
    std::function<std::vector<Order>(const LoadOrdersParam& param)> loadOrders;
    std::function<std::optional<std::int64_t>()> completedStatusId;
    std::function<QCoro::Task<std::optional<bool>>(QWidget* page, QString title, QString message,
                                                   QString withPrint, QString plain)>
        askChoice;
    std::function<QCoro::Task<std::optional<int>>(QWidget* page, QString title, QStringList rows)>
        pickOrder;

    static OdrSelectTableEnvironment standard();
};

// The shop's areas as tabs and the chosen area's tables as tiles, each empty or occupied by open
// orders. It changes nothing: it confirms a move or a merge and reports it, with the print
// choice, through the arguments' callbacks; the callers close it.
class OdrSelectTablePage : public QWidget {
    Q_OBJECT
public:
    explicit OdrSelectTablePage(OdrSelectTableArgs args,
                                std::optional<OdrSelectTableEnvironment> environment = std::nullopt,
                                QWidget* parent = nullptr);

    const QList<Area>& areas() const { return allAreas_; }
    int currentAreaIndex() const { return currentAreaIndex_; }
    void selectArea(int index);
    // The tables as listed for the chosen area (merge mode: only occupied ones are shown).
    const QList<Table>& tables() const { return tables_; }
    QList<Table> shownTables() const;
    std::vector<Order> ordersOf(std::int64_t tableId) const;
    TableTileGrid* grid() const { return grid_; }

    QCoro::Task<void> onTapTable(Table table);

    // "a - b - c" of the non-empty account name, code and local creation time.
    static QString orderRowText(const Order& order);

private:
    void loadTablesByCurrentArea();
    void showTables();
    QCoro::Task<void> confirm(std::optional<Table> table, std::optional<Order> order);

    OdrSelectTableArgs args_;
    OdrSelectTableEnvironment env_;
    QList<Area> allAreas_;
    int currentAreaIndex_ = 0;
    QList<Table> tables_;
    std::map<std::int64_t, std::vector<Order>> ordersByTable_;
    QTabBar* tabs_ = nullptr;
    TableTileGrid* grid_ = nullptr;
};
