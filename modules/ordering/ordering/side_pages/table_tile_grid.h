#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

#include "data/entities/table/table.h"

class QLabel;

// The tiles of the table pickers: floor(width ÷ 180) columns (at least 1), tiles 1.75 times as
// wide as high, 12 between them and 16 around. An occupied tile is blue with "Có đơn"; any other
// is white with a light grey border and "Bàn trống".
class TableTileGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTileMaxWidth = 180;
    static constexpr double kAspectRatio = 1.75;
    static constexpr int kSpacing = 12;
    static constexpr int kPadding = 16;

    explicit TableTileGrid(std::function<void(const Table&)> onTap, QWidget* parent = nullptr);

    static int columnsFor(double width);

    // `occupied` tells, per table, whether it holds listed orders.
    void setTables(QList<Table> tables, std::vector<bool> occupied);
    const QList<Table>& tables() const { return tables_; }
    int columns() const;
    QWidget* tileAt(int index) const;
    void tap(int index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    std::function<void(const Table&)> onTap_;
    QList<Table> tables_;
    std::vector<QWidget*> tiles_;
};
