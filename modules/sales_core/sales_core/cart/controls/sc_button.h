#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The 46-high selectable button of the serving-board tabs and the table map's area bar: orange
// with white icon and label when selected, white with grey ones otherwise, and an optional badge
// pill after the label.
class SCButton : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        QString label;
        std::optional<QString> icon;  // a glyph
        std::optional<QString> badge;
        bool selected = false;
        std::function<void()> onTap;
        std::optional<double> minWidth;
        std::optional<QColor> badgeColor;
        std::optional<QColor> badgeTextColor;
    };
    explicit SCButton(Settings settings, QWidget* parent = nullptr);

    const Settings& settings() const { return s_; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Settings s_;
};
