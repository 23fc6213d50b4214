#pragma once

#include <QAction>
#include <QWidget>

#include <functional>
#include <optional>

class CText;

// A chip-like option card: orange border, title and corner triangle when selected, grey fill
// otherwise. With a menu builder a tap opens its menu under the card instead of calling onTap.
class CheckboxCard : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString title;
        bool hasIcon = false;  // only the insets change; the icon is not drawn
        bool selected = false;
        std::optional<double> minWidth;
        std::function<QList<QAction*>()> menuBuilder;
        std::function<void()> onTap;
        bool enabled = true;
    };

    explicit CheckboxCard(Fields fields, QWidget* parent = nullptr);

    void tap();
    bool isSelected() const { return f_.selected; }
    QString title() const { return f_.title; }
    // Where the menu opens, in screen coordinates: under the card, along its width.
    QRect menuAnchor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fields f_;
    CText* text_;
};
