#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

// The standard dialog: a title bar in the palette's app-bar colour (title, close button), a plain
// message or a content view, and a row of equal-width buttons. At most maxWidth (500) wide and
// 85 % of the window high unless a margin is given.
class CDialog : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        std::optional<QString> title;
        bool centerTitle = false;
        bool showCloseButton = false;
        std::optional<QString> message;
        bool centerMessage = false;
        std::optional<int> messageMaxLines;  // 3
        QWidget* content = nullptr;          // used when there is no message
        std::vector<QWidget*> actions;
        std::optional<EdgeInsets> contentPadding;
        EdgeInsets actionsPadding = EdgeInsets::only(15, 0, 15, 20);
        std::optional<EdgeInsets> margin;
        QColor backgroundColor = Qt::white;
        std::optional<double> maxWidth;  // 500
    };

    explicit CDialog(Fields fields, QWidget* parent = nullptr);

    // 25 left and right, nothing above and below.
    static EdgeInsets kMargin() { return EdgeInsets::all(25).byHorizontal(); }
    EdgeInsets effectiveMargin() const { return f_.margin.value_or(kMargin()); }
    const Fields& fields() const { return f_; }
    QWidget* header() const { return header_; }
    QWidget* closeButton() const { return closeButton_; }
    class CText* messageText() const {
        return message_;
    }

    // What the close button does: records "CDialog.close" and closes the dialog's route.
    void closeDialog();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLimits();

    Fields f_;
    QWidget* header_ = nullptr;
    QWidget* closeButton_ = nullptr;
    class CText* message_ = nullptr;
};
