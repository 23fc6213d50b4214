#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CText;
class CThreeBounce;
class QBoxLayout;

// The named parameters of CButton::custom, in the order the forms list them.
struct CButtonArgs {
    std::optional<QColor> backgroundColor;      // the palette's primary
    std::optional<QColor> borderColor;          // no outline
    std::optional<CBorderRadius> borderRadius;  // 10 on every corner
    QWidget* child = nullptr;                   // shown instead of the label; the button takes it
    bool enabled = true;
    bool isLoading = false;
    std::optional<QString> label;
    std::optional<QColor> labelColor;  // the readable colour on the background
    double labelSize = 16;
    int labelWeight = 700;
    std::optional<EdgeInsets> padding;  // 16 left and right, 8 above and below
    bool shrink = false;
};

struct CButtonNeutralArgs {
    bool enabled = true;
    bool popOnTap = false;
    bool shrink = false;
};

struct CButtonCloseArgs {
    bool enabled = true;
    std::optional<QString> label;
    std::function<void()> onTap;
};

struct CButtonCancelArgs {
    std::optional<QString> cancelLabel;
    bool enabled = true;
    std::function<void()> onTap;
    bool shrink = false;
};

struct CButtonResumeArgs {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> labelColor;
};

struct CButtonEnabledArgs {
    bool enabled = true;
};

struct CButtonUpdateArgs {
    std::optional<QColor> color;
    bool enabled = true;
};

struct CButtonConfirmArgs {
    std::optional<QColor> backgroundColor;
    bool enabled = true;
    bool isLoading = false;
};

struct CButtonDestructiveArgs {
    std::optional<QString> label;
};

struct CButtonApplyArgs {
    bool enabled = true;
    bool shrink = false;
};

// The filled button of forms, dialogs and bars. Its ready-made forms carry their caption and
// colours. A button reacts when it has an action or closes the current route (popOnTap); without
// either it is drawn at 60 % and ignores taps. Each tap is recorded as "CButton <label>" before
// the action runs. While loading it shows the three-dot loader and ignores taps.
class CButton : public QWidget {
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    struct Fields {
        Callback onTap;
        std::optional<QString> label;
        QColor backgroundColor;
        QColor labelColor;
        double labelSize = 16;
        int labelWeight = 700;
        CBorderRadius borderRadius = CBorderRadius::circular(10);
        std::optional<EdgeInsets> padding;
        bool shrink = false;
        bool isLoading = false;
        QWidget* child = nullptr;
        bool popOnTap = false;
        std::optional<QColor> borderColor;
    };

    explicit CButton(Fields fields, QWidget* parent = nullptr);
    ~CButton() override;

    static CButton* custom(Callback onTap, CButtonArgs args = {});
    static CButton* agree(Callback onTap);
    using NeutralArgs = CButtonNeutralArgs;
    static CButton* neutral(const QString& label, Callback onTap, NeutralArgs args = {});
    using CloseArgs = CButtonCloseArgs;
    static CButton* close(CloseArgs args = {});
    using CancelArgs = CButtonCancelArgs;
    static CButton* cancel(CancelArgs args = {});
    using ResumeArgs = CButtonResumeArgs;
    static CButton* resume(Callback onTap, ResumeArgs args = {});
    using EnabledArgs = CButtonEnabledArgs;
    static CButton* save(Callback onTap, EnabledArgs args = {});
    using UpdateArgs = CButtonUpdateArgs;
    static CButton* update(Callback onTap, UpdateArgs args = {});
    using ConfirmArgs = CButtonConfirmArgs;
    static CButton* confirm(Callback onTap, ConfirmArgs args = {});
    static CButton* complete(const QColor& backgroundColor, bool enabled, const QColor& labelColor,
                             Callback onTap);
    using DestructiveArgs = CButtonDestructiveArgs;
    static CButton* destructive(Callback onTap, DestructiveArgs args = {});
    using ApplyArgs = CButtonApplyArgs;
    static CButton* apply(Callback onTap, ApplyArgs args = {});
    static CButton* done(Callback onTap, EnabledArgs args = {});
    static CButton* pay(Callback onTap, EnabledArgs args = {});

    const Fields& fields() const { return f_; }
    std::optional<QString> label() const { return f_.label; }
    bool hasAction() const { return bool(f_.onTap); }
    // Reacts to taps: an action or popOnTap, and not loading.
    bool reacts() const;
    bool isLoading() const { return f_.isLoading; }
    void setLoading(bool isLoading);
    void setOnTap(Callback onTap);
    void setLabel(const QString& label);

    // What a tap does (also what a click, Space or Enter does).
    void tap();
    // Whether the button marks itself as the keyboard's place: it has the focus, and the focus came
    // from the keyboard or the program (Tab, a shortcut, setFocus), not from a press of the pointer
    // nor from the window handing it out when it opens.
    bool showsFocus() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rebuildContent();
    EdgeInsets effectivePadding() const;
    double captionWidth() const;

    Fields f_;
    QBoxLayout* layout_ = nullptr;
    CText* caption_ = nullptr;
    CThreeBounce* loader_ = nullptr;
    QWidget* loaderBox_ = nullptr;
    bool pressed_ = false;
    bool hovered_ = false;
    bool keyboardFocus_ = false;
};
