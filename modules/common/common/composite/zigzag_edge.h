#pragma once

#include <QPainterPath>
#include <QWidget>

// The torn edge of a paper ticket, 10 px high and as wide as its parent: teeth up above a card
// that continues from the previous column, down below one that goes on in the next.
class ZigzagEdge : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTooth = 10;

    explicit ZigzagEdge(bool up, bool shadow = false, QWidget* parent = nullptr);

    // The filled white band of width w; the last tooth may reach past w.
    static QPainterPath path(double width, bool up);

    QSize sizeHint() const override { return QSize(int(kTooth) * 4, int(kTooth)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool up_;
    bool shadow_;
};
