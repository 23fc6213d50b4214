#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/entities/table/table.h"
#include "ordering/side_pages/side_page_ui.h"

class QLabel;
class QStackedWidget;
class QTabBar;
class TableTileGrid;

// Finding a table by part of its name or by its QR code, apart from the widgets.
namespace ScanQrTableSearch {

// The longest scanned text looked at: table codes are short links, and anything longer is not
// one of them.
inline constexpr int kMaxCodeLength = 2048;

// The table id a scanned code names: a URI whose query parameter "tableId" reads as a number
// (a decimal is cut to its whole part). None for anything else.
std::optional<std::int64_t> tableIdFromCode(const QString& code);
// Tables whose name, without diacritics and lower-cased, contains the text treated alike.
QList<Table> search(const QList<Table>& tables, const QString& text);
// The tables grouped by area name ("" when absent), in order of first appearance.
std::vector<std::pair<QString, QList<Table>>> groupByArea(const QList<Table>& tables);

}  // namespace ScanQrTableSearch

// The chosen table as the page's route answers it.
struct ScanQrTableResult {
    Table table;
};
Q_DECLARE_METATYPE(ScanQrTableResult)

struct ScanQrTableEnvironment {
    SidePageUi ui;
    std::function<QList<Table>()> loadTables;
    // Opens the camera and answers with the code read, or none.
    std::function<void(QWidget* page, std::function<void(const QString&)> onCode)> scan;
    // A text answer for phone-type screens' search action; none when closed.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* page, QString title, QString hint)>
        askText;
    // Closes the page with the chosen table (none: closed without a choice); the standard one
    // closes the page's route with a ScanQrTableResult.
    std::function<void(QWidget* page, std::optional<Table> table)> finish;

    static ScanQrTableEnvironment standard();
};

// The table search page: type part of a table's name or scan its QR code, and the chosen table
// goes back to the caller.
class ScanQrTablePage : public QWidget {
    Q_OBJECT
public:
    explicit ScanQrTablePage(std::optional<ScanQrTableEnvironment> environment = std::nullopt,
                             QWidget* parent = nullptr);

    // Opens the page and completes with the chosen table, or none.
    static QCoro::Task<std::optional<Table>> show(QWidget* context);
    using QWidget::show;

    void onSearch(const QString& text);
    // A scanned code names a table among all stored tables, not only those of the last search:
    // the empty page invites scanning before anything has been searched.
    void onScan(const QString& code);
    void onTapTable(const Table& table);

    const QList<Table>& foundTables() const { return foundTables_; }
    const std::vector<std::pair<QString, QList<Table>>>& tablesByArea() const { return tablesByArea_; }
    int currentAreaIndex() const { return currentAreaIndex_; }
    void selectArea(int index);
    TableTileGrid* grid() const { return grid_; }
    QLabel* prompt() const { return prompt_; }

private:
    void showFound();

    ScanQrTableEnvironment env_;
    QList<Table> allTables_;
    QList<Table> foundTables_;
    std::vector<std::pair<QString, QList<Table>>> tablesByArea_;
    int currentAreaIndex_ = 0;
    QStackedWidget* body_ = nullptr;
    QLabel* prompt_ = nullptr;
    QTabBar* tabs_ = nullptr;
    TableTileGrid* grid_ = nullptr;
    bool chosen_ = false;
};
