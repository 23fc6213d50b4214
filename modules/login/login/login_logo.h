#pragma once

#include <QSvgRenderer>
#include <QWidget>

// The product logo, full width and `height` high, its aspect kept and centred.
class LoginLogo : public QWidget {
public:
    explicit LoginLogo(int height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer renderer_;
};
