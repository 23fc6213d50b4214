#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class CText;
class QHBoxLayout;

// A check box controlled by its owner: a tap reports the next state (false → true, then null
// when tristate, else false) as a bool (null reported as false); the box shows what the owner
// passes back.
class CCheckbox : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        std::optional<bool> value = false;
        std::function<void(bool)> onChanged;
        bool tristate = false;
        bool enabled = true;
        bool displayOnly = false;  // takes no taps itself (its owner handles them)
        double size = 20;
    };
    explicit CCheckbox(Fields fields, QWidget* parent = nullptr);

    std::optional<bool> value() const { return f_.value; }
    void setValue(std::optional<bool> value);
    void setEnabled(bool enabled);
    // The state a tap proposes.
    std::optional<bool> nextValue() const;
    void tap();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Fields f_;
};

// A row of a check box and its title; the whole row is the tap target.
class CCheckboxListTile : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        bool value = false;
        std::function<void(bool)> onChanged;
        std::optional<QString> title;
        bool enabled = true;
        bool displayOnly = false;  // the row absorbs all taps and never reports
        std::optional<EdgeInsets> padding;
        QWidget* titleWidget = nullptr;          // shown when there is no title
        std::optional<EdgeInsets> titlePadding;  // 12 above and below
        bool expandTitle = true;
        double spacing = 15;
        bool checkboxAtEnd = false;
        std::optional<QColor> titleColor;
    };
    explicit CCheckboxListTile(Fields fields, QWidget* parent = nullptr);

    bool value() const { return f_.value; }
    void setValue(bool value);
    CCheckbox* box() const { return box_; }
    CText* titleText() const { return title_; }
    void tap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Fields f_;
    CCheckbox* box_ = nullptr;
    CText* title_ = nullptr;
    bool pressed_ = false;
};
