#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class CButton;
class QHBoxLayout;

struct BottomActionBarFields {
    CButton* secondaryButton = nullptr;  // the left button
    CButton* primaryButton = nullptr;    // the right button
    EdgeInsets padding = EdgeInsets::all(16);
    double spacing = 16;
    QWidget* leading = nullptr;  // before the buttons, at its natural width
    // On a tablet, inside a dialog, a missing left button becomes CButton::close.
    bool autoClose = true;
    std::optional<QColor> backgroundColor;  // transparent
};

// The row of one or two equal-width buttons at the bottom of a form, sheet or dialog. With no
// button at all (after the close rule) it takes no space, leading or not.
class BottomActionBar : public QWidget {
    Q_OBJECT

public:
    explicit BottomActionBar(BottomActionBarFields fields, QWidget* parent = nullptr);

    const BottomActionBarFields& fields() const { return f_; }
    // The left button in use: the secondary one, the automatic close button, or nullptr.
    CButton* leftButton() const { return left_; }
    CButton* rightButton() const { return f_.primaryButton; }
    bool isEmpty() const { return !left_ && !f_.primaryButton; }

    // Applies the close rule for where the bar stands now.
    void refreshForContext();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    BottomActionBarFields f_;
    QHBoxLayout* row_ = nullptr;
    CButton* left_ = nullptr;
    QPointer<CButton> autoClose_;
    bool built_ = false;
};
