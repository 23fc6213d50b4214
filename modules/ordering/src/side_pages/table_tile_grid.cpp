#include "ordering/side_pages/table_tile_grid.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "resources/s.h"

namespace {

constexpr int kTableTileHeader = 30;

// A tile reports its taps; everything else about it is painted by its style sheet.
class TableTile : public QFrame {
public:
    TableTile(const Table& table, bool occupied, std::function<void()> onTap, QWidget* parent)
        : QFrame(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("tableTile"));
        setProperty("occupied", occupied);
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* header = new QLabel(occupied ? S::current().hasOrder() : S::current().emptyTable(), this);
        header->setObjectName(QStringLiteral("tileHeader"));
        header->setFixedHeight(kTableTileHeader);
        header->setAlignment(Qt::AlignCenter);
        auto* name = new QLabel(table.name.value_or(QString()), this);
        name->setObjectName(QStringLiteral("tileName"));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        column->addWidget(header);
        column->addWidget(name, 1);
        if (occupied) {
            setStyleSheet(QStringLiteral(
                "#tableTile { background: #448EF6; border-radius: 8px; }"
                "#tileHeader { background: #2F6FD0; color: white; border-top-left-radius: 8px;"
                " border-top-right-radius: 8px; }"
                "#tileName { color: white; font-size: 20px; font-weight: 500; }"));
        } else {
            setStyleSheet(QStringLiteral(
                "#tableTile { background: white; border: 2px solid #D8DADE; border-radius: 8px; }"
                "#tileHeader { background: #D8DADE; color: #374151; }"
                "#tileName { color: #111827; font-size: 20px; font-weight: 500; }"));
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace

TableTileGrid::TableTileGrid(std::function<void(const Table&)> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TableTileGrid::columnsFor(double width) {
    if (!(width > 0)) return 1;
    return std::max(1, static_cast<int>(std::floor(width / kTileMaxWidth)));
}

int TableTileGrid::columns() const { return columnsFor(width()); }

void TableTileGrid::setTables(QList<Table> tables, std::vector<bool> occupied) {
    for (QWidget* tile : tiles_) tile->deleteLater();
    tiles_.clear();
    tables_ = std::move(tables);
    for (int i = 0; i < tables_.size(); ++i) {
        const bool busy = static_cast<std::size_t>(i) < occupied.size() && occupied[i];
        auto* tile = new TableTile(tables_[i], busy, [this, i] { tap(i); }, this);
        tile->show();
        tiles_.push_back(tile);
    }
    updateGeometry();
    place();
}

QWidget* TableTileGrid::tileAt(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < tiles_.size() ? tiles_[index] : nullptr;
}

void TableTileGrid::tap(int index) {
    if (index < 0 || index >= tables_.size() || !onTap_) return;
    // A copy: the callback may replace the tables.
    const Table table = tables_[index];
    onTap_(table);
}

int TableTileGrid::heightForWidth(int width) const {
    const int cols = columnsFor(width);
    const double tileWidth = (width - 2.0 * kPadding - (cols - 1) * kSpacing) / cols;
    const int tileHeight = static_cast<int>(std::max(0.0, tileWidth) / kAspectRatio);
    const int rows = (static_cast<int>(tiles_.size()) + cols - 1) / cols;
    return 2 * kPadding + rows * tileHeight + std::max(0, rows - 1) * kSpacing;
}

QSize TableTileGrid::sizeHint() const { return {400, heightForWidth(400)}; }

void TableTileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TableTileGrid::place() {
    const int cols = columns();
    const double tileWidth = (width() - 2.0 * kPadding - (cols - 1) * kSpacing) / cols;
    const int w = static_cast<int>(std::max(0.0, tileWidth));
    const int h = static_cast<int>(w / kAspectRatio);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int row = static_cast<int>(i) / cols;
        const int col = static_cast<int>(i) % cols;
        tiles_[i]->setGeometry(kPadding + col * (w + kSpacing), kPadding + row * (h + kSpacing), w, h);
    }
    setMinimumHeight(heightForWidth(width()));
}
