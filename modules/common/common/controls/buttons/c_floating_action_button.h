#pragma once

#include "common/controls/images/c_icon.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class Navigator;
class QVariantAnimation;

// One entry of the speed dial.
struct FabItem {
    CIconSpec icon;
    QString label;
    std::function<void()> onTap;
};

struct CFloatingActionButtonFields {
    CIconSpec icon = CIconSpec::glyph(0xe145);  // the add glyph
    std::function<void()> onPressed;
    std::optional<std::vector<FabItem>> items;  // a speed dial of these
    bool aboveBottomBar = false;                // lifted 70 to clear a bottom bar
    std::optional<QColor> color;                // the speed dial's main colour; tints item glyphs
    std::optional<QColor> childColor;           // the items' fill (the palette's primary)
};

// The round add button at the bottom right of a page ("fab" for automation). Without items a tap
// records "CFloatingActionButton <glyph name>" and runs onPressed (nothing without it). With
// items it opens a speed dial over a dark layer: the items stand in a column above it (the last
// nearest), each a 56 round button with its label; a tap on an item records "CFloatingActionButton
// <label>", closes the dial and runs the item's action. A tap on the layer, the main button again
// or the back action (Escape) closes an open dial instead of leaving the page.
class CFloatingActionButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 56;
    static constexpr int kLift = 70;

    explicit CFloatingActionButton(CFloatingActionButtonFields fields, QWidget* parent = nullptr);
    ~CFloatingActionButton() override;

    const CFloatingActionButtonFields& fields() const { return f_; }
    int bottomPadding() const { return f_.aboveBottomBar ? kLift : 0; }
    bool isOpen() const { return bool(overlay_); }
    // The open dial's layer, its item buttons in list order, and its main button copy.
    QWidget* overlay() const { return overlay_.data(); }
    std::vector<QWidget*> itemButtons() const;
    // The round button inside the widget (the rest is room for its shadow).
    QRect buttonRect() const;

    void tap();
    void open();
    void close();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Overlay;

    CFloatingActionButtonFields f_;
    Overlay* dial() const;
    QPointer<QWidget> overlay_;
    QPointer<Navigator> backNavigator_;
    quint64 backHandler_ = 0;
    bool pressed_ = false;
};
