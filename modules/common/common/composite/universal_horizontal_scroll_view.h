#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QScrollArea>

#include <optional>
#include <vector>

// A row of controls that scrolls sideways by touch, by the wheel and by a scrollbar that shows
// (and thickens) only while the pointer is over the row.
class UniversalHorizontalScrollView : public QScrollArea {
    Q_OBJECT
public:
    struct Fields {
        std::vector<QWidget*> children;
        EdgeInsets padding;
        double spacing = 0;
        std::optional<double> height;
        bool reverse = false;
    };

    explicit UniversalHorizontalScrollView(Fields fields, QWidget* parent = nullptr);

    bool hovering() const { return hovering_; }
    // Width of the scrollbar's thumb: 8 while hovering, else 5.
    int scrollbarThickness() const { return hovering_ ? 8 : 5; }
    QWidget* row() const { return row_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHovering(bool hovering);

    bool hovering_ = false;
    bool reverse_;
    QWidget* row_;
};
