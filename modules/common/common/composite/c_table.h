#pragma once

#include "common/controls/theme/text_style.h"

#include <QColor>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

// One cell of a CTable: its text, 16 px, with 10 px above and below.
struct CTableCell {
    QString text;
    std::optional<int> fontWeight;
    std::optional<QColor> color;
    std::optional<TextAlign> textAlign;
    std::optional<int> maxLines;
};

// The plain table of the shift reports: no outer border, no vertical lines, a thin light-grey
// line between rows, cells centred vertically. Column widths are proportional weights.
class CTable : public QWidget {
    Q_OBJECT
public:
    CTable(std::vector<std::vector<CTableCell>> rows, std::map<int, int> columnWidths,
           QWidget* parent = nullptr);

    QWidget* cellWidget(int row, int column) const;
    int rowCount() const { return int(rows_.size()); }

private:
    std::vector<std::vector<QWidget*>> rows_;
};
