#pragma once

#include "common/controls/layout/edge_insets.h"
#include "common/controls/navigation/navigator.h"
#include "common/controls/theme/text_style.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace QCoro {
template <typename T>
class Task;
}
class CButton;
class BottomActionBar;
class QScrollArea;

struct CModalBottomSheetFields {
    std::optional<QString> title;
    TextAlign titleAlign = TextAlign::left;
    QWidget* child = nullptr;  // the sheet's content; it scrolls
    bool showClose = true;     // the close cross at the right of the title row
    int titleMaxLines = 1;
    EdgeInsets padding = EdgeInsets::all(12);
    CButton* leftButton = nullptr;   // with rightButton: a BottomActionBar at the bottom
    CButton* rightButton = nullptr;  // (only when both are given)
};

// The kit's bottom sheet: white with the top corners rounded 8; the title row, a divider, the
// scrolling content and, with both buttons, the action bar. The close cross records
// "CModalBottomSheet.close" and closes the sheet; a tap on the sheet drops the keyboard focus.
class CModalBottomSheet : public QWidget {
    Q_OBJECT

public:
    explicit CModalBottomSheet(CModalBottomSheetFields fields, QWidget* parent = nullptr);

    // Opens `sheet` as a bottom sheet on the navigator of `context` (the main window's without
    // one); completes with the value the sheet was closed with.
    static QCoro::Task<QVariant> show(QWidget* context, CModalBottomSheet* sheet,
                                      BottomSheetRouteOptions options = {});

    const CModalBottomSheetFields& fields() const { return f_; }
    QWidget* closeButton() const { return close_; }
    BottomActionBar* actionBar() const { return bar_; }
    QWidget* titleView() const { return title_; }
    void closeSheet();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CModalBottomSheetFields f_;
    QWidget* close_ = nullptr;
    QWidget* title_ = nullptr;
    BottomActionBar* bar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};
