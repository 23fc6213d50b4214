#pragma once

#include "common/controls/images/c_icon.h"
#include "common/controls/layout/edge_insets.h"
#include "common/controls/theme/text_style.h"

#include <QWidget>

#include <functional>
#include <optional>

class CText;

struct CTextButtonAddArgs {
    bool enabled = true;
    std::optional<QColor> iconColor;
    std::optional<QString> labelText;
    std::optional<EdgeInsets> padding;
    bool showLabel = true;
    std::optional<QColor> textColor;
};

struct CTextButtonDeleteArgs {
    std::optional<QColor> color;
};

// The flat link-style button. A disabled one draws its caption grey (0xFF979797) and ignores
// taps; each tap is recorded as "CTextButton <label>" before the action runs. The caption (or
// child) is scaled down to fit, never wrapped.
class CTextButton : public QWidget {
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    struct Fields {
        Callback onTap;
        std::optional<QString> labelText;
        QColor textColor;
        TextAlign textAlign = TextAlign::center;
        double fontSize = 16;
        std::optional<int> fontWeight;  // 500 when absent
        std::optional<EdgeInsets> padding;
        Qt::Alignment alignment = Qt::AlignCenter;
        std::optional<CIconSpec> icon;
        QWidget* child = nullptr;
        QString identifier;
        bool enabled = true;
        std::optional<QColor> backgroundColor;
        std::optional<CBorderRadius> shape;
        std::optional<TextStyle> style;
    };

    explicit CTextButton(Fields fields, QWidget* parent = nullptr);

    using AddArgs = CTextButtonAddArgs;
    static CTextButton* add(Callback onTap, AddArgs args = {});
    static CTextButton* viewAll(Callback onTap);
    using DeleteArgs = CTextButtonDeleteArgs;
    // The "delete" form (a C++ keyword, hence the underscore).
    static CTextButton* delete_(Callback onTap, DeleteArgs args = {});
    static CTextButton* edit(Callback onTap);

    const Fields& fields() const { return f_; }
    CText* caption() const { return caption_; }
    void tap();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Fields f_;
    CText* caption_ = nullptr;
    bool pressed_ = false;
};
