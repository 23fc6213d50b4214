#pragma once

#include <QList>
#include <QWidget>

// Lays views out in rows of `columnCount` equal columns, the last row padded with empty cells.
class MultipleColumn : public QWidget {
    Q_OBJECT
public:
    MultipleColumn(int columnCount, QList<QWidget*> children, QWidget* parent = nullptr);

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

private:
    int columns_;
    int rows_;
};
