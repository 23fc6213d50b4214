#include "common/composite/c_table.h"

#include "common/controls/text/c_text.h"

#include <QGridLayout>
#include <QVBoxLayout>

CTable::CTable(std::vector<std::vector<CTableCell>> rows, std::map<int, int> columnWidths,
               QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    int gridRow = 0;
    size_t columns = 0;
    for (const auto& r : rows) columns = std::max(columns, r.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) {
            auto* line = new QWidget(this);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background:#EBEBEB;"));
            grid->addWidget(line, gridRow++, 0, 1, int(std::max<size_t>(columns, 1)));
        }
        std::vector<QWidget*> cells;
        for (size_t c = 0; c < rows[i].size(); ++c) {
            const CTableCell& cell = rows[i][c];
            CTextOptions o;
            o.fontSize = 16;
            o.fontWeight = cell.fontWeight;
            o.color = cell.color;
            o.textAlign = cell.textAlign;
            o.maxLines = cell.maxLines ? *cell.maxLines : CText::kNoLimit;
            auto* text = CText::body(cell.text, o);
            auto* box = new QWidget(this);
            auto* inner = new QVBoxLayout(box);
            inner->setContentsMargins(0, 10, 0, 10);
            inner->addWidget(text, 0, Qt::AlignVCenter);
            grid->addWidget(box, gridRow, int(c), Qt::AlignVCenter);
            cells.push_back(box);
        }
        rows_.push_back(std::move(cells));
        ++gridRow;
    }
    for (const auto& [column, weight] : columnWidths) grid->setColumnStretch(column, weight);
}

QWidget* CTable::cellWidget(int row, int column) const {
    if (row < 0 || row >= int(rows_.size())) return nullptr;
    const auto& r = rows_[size_t(row)];
    return column >= 0 && column < int(r.size()) ? r[size_t(column)] : nullptr;
}
