#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// The "i" beside a setting that explains it in a tooltip when tapped.
class InfoButton : public QWidget {
    Q_OBJECT
public:
    InfoButton(const QString& message, std::optional<QColor> color = std::nullopt,
               QWidget* parent = nullptr);
    QString message() const { return message_; }
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString message_;
    QColor color_;
};
