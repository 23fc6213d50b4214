#pragma once

#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

#include "table_orders/table_map_content.h"
#include "table_orders/table_orders_view_context.h"

// The drawn view of one area: its outline, inner walls and doors and its tables at their stored
// places, sizes and turns, with seats, names and, while taken, the guests, the time and a status
// line coloured by the first order's status. Zooms (0.1 to 5 times) and pans without bounds; the
// first layout fits the whole area into the view, later resizes keep the user's zoom and pan,
// and another area fits again.
class TableFloorPlan : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 5;
    static constexpr double kMargin = 50;  // canvas room around the area

    TableFloorPlan(TableOrdersViewContextPtr context, std::vector<TableMapCard> cards, Area area,
                   double gridSize = 50, QWidget* parent = nullptr);

    // A new area (another id or size) hides the contents until the next fit; new tables alone
    // keep the view.
    void setContent(std::vector<TableMapCard> cards, Area area);

    const QTransform& viewTransform() const { return transform_; }
    bool isShown() const { return shown_; }
    // The card drawn at a point of the widget, the topmost first; none between tables.
    std::optional<TableMapCard> cardAt(const QPointF& point) const;
    // Fits the canvas into the stored viewport (what the first layout schedules).
    void fitToScreen();

    double areaWidth() const { return area_.planWidth(); }
    double areaHeight() const { return area_.planHeight(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layOut(const QSizeF& available);
    void paintTable(QPainter& painter, const TableMapCard& card) const;
    QTransform tableTransform(const Table& table) const;

    TableOrdersViewContextPtr context_;
    std::vector<TableMapCard> cards_;
    Area area_;
    double gridSize_;
    QTransform transform_;
    QSizeF viewport_{0, 0};
    bool laidOut_ = false;
    bool shown_ = false;
    std::optional<QPointF> pressAt_;
    QPointF lastDrag_;
    bool dragged_ = false;
};
