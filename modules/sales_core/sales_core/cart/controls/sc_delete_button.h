#pragma once

#include <QColor>
#include <QToolButton>

#include <functional>

// The small circular delete button of cart rows, notes and payment rows: a white cross on a
// circle of `color`. A press calls `onDelete` (nothing when it is absent).
class SCDeleteButton : public QToolButton {
    Q_OBJECT
public:
    explicit SCDeleteButton(QColor color, std::function<void()> onDelete = {},
                            QWidget* parent = nullptr);

    QColor color() const { return color_; }
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
