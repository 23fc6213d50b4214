#pragma once

#include <QString>
#include <QWidget>

// The first frame of the program until the start-up screens exist: the product name on the
// brand colour.
class PlaceholderRoot : public QWidget {
public:
    explicit PlaceholderRoot(QString version, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString version_;
};
