#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// One toast: a bar at most 500 wide and at least 56 high in its colour (corners rounded 4 on the
// tablet layout), the info icon and the message in white on at most three lines.
class CToast : public QWidget {
    Q_OBJECT

public:
    CToast(const QString& message, const QColor& color, QWidget* parent = nullptr);
    QString message() const { return message_; }
    QColor color() const { return color_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString message_;
    QColor color_;
};
