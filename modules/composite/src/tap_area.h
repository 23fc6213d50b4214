#pragma once

#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

// A plain area that reports a tap (a press and release inside it) around its child.
class CompositeTapArea : public QWidget {
public:
    CompositeTapArea(QWidget* child, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (child) layout->addWidget(child);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};
