#pragma once

#include "common/controls/layout/edge_insets.h"
#include "common/controls/theme/text_style.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

enum class DataGridFrozen { none, start, end };
enum class DataGridBorders { none, horizontal, vertical, all };

// The look and behaviour settings of a report or list table.
struct DataGridConfiguration {
    bool enableVerticalScroll = true;
    bool enterKeyDoesNothing = true;
    bool moveDownAfterSelecting = false;
    bool moveSidewaysWhileEditing = false;
    bool autoSizeScale = true;  // columns are scaled to fill the grid's width
    bool userResize = false;
    double rowHeight = 60;
    double columnTitleHeight = 60;
    double filterRowHeight = 45;
    double iconSize = 18;
    DataGridBorders cellBorders = DataGridBorders::horizontal;
    bool columnBorders = false;  // only with column groups
    QColor borderColor = QColor::fromRgba(0xFFDDE2EB);
    QColor gridBorderColor = Qt::transparent;
    QColor backgroundColor = Qt::white;
    QColor rowColor = Qt::white;
    QColor activatedColor = QColor::fromRgba(0xFFDCF5FF);
    QColor activatedBorderColor = QColor::fromRgba(0xFF9FDCF8);
    QColor inactivatedBorderColor = QColor::fromRgba(0xFFC4C7CC);
    QColor checkedColor = QColor::fromRgba(0x11757575);
    QColor cellColorInReadOnlyState = QColor::fromRgba(0xFFDBDBDC);
    QColor cellColorInEditState = Qt::white;
    QColor menuBackgroundColor = Qt::white;
    QColor dragTargetColumnColor = QColor::fromRgba(0xFFDCF5FF);
    QColor iconColor = QColor(0, 0, 0, 0x42);
    QColor disabledIconColor = QColor(0, 0, 0, 0x1F);
    EdgeInsets columnTitlePadding = EdgeInsets::symmetric(10, 0);
    EdgeInsets filterPadding = EdgeInsets::all(5);
    EdgeInsets cellPadding = EdgeInsets::symmetric(10, 0);
    TextStyle columnTextStyle;
    TextStyle cellTextStyle;
    char32_t columnMenuIcon = 0xe16d;  // three lines
};

// A column type: how the cells write their values.
struct DataGridColumnType {
    bool isNumber = false;
    std::function<QString(const QVariant&)> format;
    QString display(const QVariant& value) const;
};

struct DataGridColumn {
    QString field;
    QString title;
    DataGridColumnType type;
    std::optional<EdgeInsets> cellPadding;
    bool enableRowChecked = false;
    DataGridFrozen frozen = DataGridFrozen::none;
    double minWidth = 0;
    double width = 0;
    bool readOnly = true;
    std::optional<QString> subtitle;
    TextAlign textAlign = TextAlign::center;
    TextAlign titleAlign = TextAlign::center;
    std::optional<EdgeInsets> titlePadding;
    QColor titleBackground = QColor::fromRgba(0xFFF0F0F0);
    bool sortable = false;
    bool draggable = false;
    bool resizable = false;
    bool filterMenu = false;
    bool contextMenu = false;
    bool hidden = false;
};

struct DataGridColumnGroup {
    QStringList fields;
    QString title;
    QColor background = QColor::fromRgba(0xFFF0F0F0);
};

struct DataGridConfigurationArgs {
    std::optional<QColor> activatedBorderColor;
    std::optional<QColor> activatedColor;
    bool enableVerticalScroll = true;
    bool hasGroup = false;
};

struct DataGridColumnArgs {
    std::optional<EdgeInsets> cellPadding;
    bool enableRowChecked = false;
    DataGridFrozen frozen = DataGridFrozen::none;
    std::optional<double> minWidth;
    bool readOnly = true;
    std::optional<QString> subtitle;
    TextAlign textAlign = TextAlign::center;
    std::optional<EdgeInsets> titlePadding;
    std::optional<double> screenWidth;  // the window's width (the main window's when absent)
    std::optional<bool> tablet;         // the window's screen type (the current one when absent)
};

// One look and one way of building columns for every report and list table.
class DataGridUtils {
public:
    static TextStyle titleTextStyle();     // body, semi-bold
    static TextStyle cellTextStyle();      // body
    static TextStyle subtitleTextStyle();  // caption, semi-bold, 0xFF686868

    static DataGridConfiguration configuration(DataGridConfigurationArgs args = {});
    static DataGridColumn column(const QString& field, const QString& title,
                                 DataGridColumnType type, DataGridColumnArgs args = {});
    static DataGridColumnGroup columnGroup(const QStringList& fields, const QString& title);
    // The shop's number format: money without the unit, or plain numbers.
    static DataGridColumnType typeNumber(bool currency);
    static DataGridColumnType typeText();
    // The empty table: the text centred, grey, 16 around.
    static QWidget* buildNoRowsWidget(const QString& text);

    // Widest of title and subtitle, plus the cell padding, plus 8 (tablet) or 6, plus 32 with
    // row check boxes; at most half the screen width when the width is known.
    static double calcColumnMinWidth(const DataGridColumn& column,
                                     std::optional<double> screenWidth, bool tablet);
    static double textWidth(const QString& text, const TextStyle& style);
};

// The sizing of a table's columns to their content and to the screen, and editing on tap.
class DataGridStateManager {
public:
    std::vector<DataGridColumn> columns;
    std::vector<std::vector<QVariant>> rows;  // one value per column
    bool autoSizing = true;
    double horizontalOffset = 0;
    std::function<void()> onColumnsResized;
    // Editing state.
    std::optional<int> currentColumn;
    bool isEditing = false;
    bool hasFocus = false;

    // Fits every column, fills the screen, applies the widths.
    void autoFitColumnsDefault(double screenWidth, bool tablet);
    // The longest display text (first on a tie) in the cell style, plus padding, plus 6 (tablet)
    // or 4, plus `extra`, plus 32 with check boxes; at most screen ÷ 2.2 (screen − 220 when
    // frozen); never below the column's minimum.
    void autoFitColumnV2(int column, double screenWidth, bool tablet, double extra = 0);
    void resizeColumnV2(int column, double width);
    // Widens every column in proportion when the table is narrower than the screen.
    void autoFillWidth(double screenWidth);
    void applyColumnWidths();
    // Starts editing when the current cell's column is editable and the grid has focus.
    void enableAutoEditOnTap();
    void stateChanged();

private:
    bool autoEdit_ = false;
};
