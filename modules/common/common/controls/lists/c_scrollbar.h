#pragma once

#include <QWidget>

class QAbstractScrollArea;

// The house scroll bar on a scrolling view: thin (5), rounded (10). A scrolling view child gets
// it on its own scroll bars, which stay the view's (dragging the bar scrolls the view); any other
// child is shown unchanged.
class CScrollbar : public QWidget {
    Q_OBJECT

public:
    explicit CScrollbar(QWidget* child, double thickness = 5, double radius = 10,
                        QWidget* parent = nullptr);
    QWidget* child() const { return child_; }
    // The scrolling view the bar belongs to, else nullptr.
    QAbstractScrollArea* scrollArea() const;

    // Gives `area` the house scroll bars.
    static void style(QAbstractScrollArea* area, double thickness = 5, double radius = 10);

private:
    QWidget* child_;
};
