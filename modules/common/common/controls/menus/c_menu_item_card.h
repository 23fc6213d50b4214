#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

enum class CMenuItemCardType { normal, none, save };

struct CMenuItemCardFields {
    std::function<void()> onTap;
    std::optional<QString> icon;  // SVG asset of a normal tile
    std::optional<QColor> color;
    QString label;
    double width = 80;
    bool selected = false;
    CMenuItemCardType type = CMenuItemCardType::normal;
    bool active = false;   // save: highlighted
    bool editing = false;  // normal: shows its badge
    bool removable = false;
};

// The square tile of the home and report menu grids: an icon over its label, an empty slot
// while the grid is edited, or the save button. While edited a normal tile carries a badge:
// remove, else chosen, else add.
class CMenuItemCard : public QWidget {
    Q_OBJECT

public:
    using Fields = CMenuItemCardFields;
    explicit CMenuItemCard(Fields fields, QWidget* parent = nullptr);
    static CMenuItemCard* save(bool active, std::function<void()> onTap, double width);
    static CMenuItemCard* none(std::function<void()> onTap, double width);

    const Fields& fields() const { return f_; }
    // The badge's asset while edited ("assets/svg/close_circle.svg" …), else empty.
    QString badgeAsset() const;
    QRectF badgeRect() const;
    QRectF buttonRect() const;  // save: the button
    QRectF squareRect() const;  // normal and none: the icon square
    // The two placeholder bars of an empty slot.
    std::pair<QRectF, QRectF> placeholderBars() const;
    // What a tap at `pos` does.
    void tapAt(const QPointF& pos);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fields f_;
};
