#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

// Reports its child's size after layout, once per change (a layout that keeps the size says
// nothing). The report comes after the current frame, never from inside the layout pass.
class MeasureSize : public QWidget {
    Q_OBJECT
public:
    MeasureSize(QWidget* child, std::function<void(QSize)> onChange, QWidget* parent = nullptr);

    // The host may swap the callback; the size already reported is kept.
    void setOnChange(std::function<void(QSize)> onChange) { onChange_ = std::move(onChange); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    QWidget* child_;
    std::function<void(QSize)> onChange_;
    QSize last_{-1, -1};
};
