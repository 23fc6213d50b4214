#pragma once

#include "common/controls/images/c_icon.h"
#include "common/controls/menus/dropdown_menu_entry.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}
class CText;

// A menu entry's icon may travel in a QVariant (SelectModel::icon): a CIconSpec, an SVG asset
// path (QString) or a Material glyph's code point (an integer).
Q_DECLARE_METATYPE(CIconSpec)
std::optional<CIconSpec> menuIconFromVariant(const QVariant& icon);

struct CMenuItemPopupArgs {
    bool enabled = true;
    std::optional<CIconSpec> icon;
    bool isSelected = false;
    std::function<void()> onTap;
    QVariant value;
};

// One entry of a popup menu, 48 high: the icon centred in an 18-wide box, the text (two lines
// at most, cut with an ellipsis), and the primary-coloured check when selected; faded to 70 %
// and not choosable when disabled.
class CPopupMenuEntry : public QWidget {
    Q_OBJECT

public:
    CPopupMenuEntry(const std::optional<QString>& text, CMenuItemPopupArgs args,
                    QWidget* parent = nullptr);

    const QVariant& value() const { return args_.value; }
    bool isEnabled() const { return args_.enabled; }
    bool isSelected() const { return args_.isSelected; }
    std::optional<QString> text() const { return text_; }
    CText* textView() const { return textView_; }
    // The check icon (selected entries), else nullptr.
    QWidget* checkIcon() const { return check_; }
    // What a tap does: runs onTap and closes the menu with the value; nothing when disabled.
    void choose();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<QString> text_;
    CMenuItemPopupArgs args_;
    CText* textView_ = nullptr;
    QWidget* check_ = nullptr;
    bool pressed_ = false;
    bool hovered_ = false;
};

// The divider between groups of a popup menu: 16 high, never chosen.
class CPopupMenuDivider : public QWidget {
    Q_OBJECT

public:
    explicit CPopupMenuDivider(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {112, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The builders of the kit's menu entries.
class CMenuItem {
public:
    static CPopupMenuEntry* popup(const std::optional<QString>& text, CMenuItemPopupArgs args = {});
    // An entry of a dropdown's list (the same as cMenuItemDropdown).
    static CDropdownMenuEntry* dropdown(bool expanded, const QString& text,
                                        CDropdownMenuEntryArgs args = {});
};

struct CPopupMenuOptions {
    double borderRadius = 4;  // the menu's shape
    QColor color = Qt::white;
};

// A popup menu: a white card of entries, 112 to 280 wide (in steps of 56), shown as a popup route
// under the control it opens from. The caller awaits the chosen entry's value (an invalid
// QVariant when it was closed without a choice).
class CPopupMenu : public QWidget {
    Q_OBJECT

public:
    CPopupMenu(const std::vector<QWidget*>& entries, CPopupMenuOptions options = {},
               QWidget* parent = nullptr);

    std::vector<CPopupMenuEntry*> entries() const;

    // Opens the menu under `anchor` on its window's navigator.
    static QCoro::Task<QVariant> show(QWidget* anchor, const std::vector<QWidget*>& entries,
                                      CPopupMenuOptions options = {});

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CPopupMenuOptions options_;
};
