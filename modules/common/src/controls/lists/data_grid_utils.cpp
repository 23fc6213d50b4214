#include "common/controls/lists/data_grid_utils.h"

#include "common/controls/text/c_text.h"
#include "common/utils/number_format_utils.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

#include <cmath>

QString DataGridColumnType::display(const QVariant& value) const {
    if (format) return format(value);
    return value.toString();
}

TextStyle DataGridUtils::titleTextStyle() {
    return CTextStyle::body().semiBold();
}

TextStyle DataGridUtils::cellTextStyle() {
    return CTextStyle::body();
}

TextStyle DataGridUtils::subtitleTextStyle() {
    return CTextStyle::caption().semiBold().withColor(QColor::fromRgba(0xFF686868));
}

double DataGridUtils::textWidth(const QString& text, const TextStyle& style) {
    return QFontMetricsF(style.font()).horizontalAdvance(text);
}

DataGridConfiguration DataGridUtils::configuration(DataGridConfigurationArgs a) {
    DataGridConfiguration c;
    c.enableVerticalScroll = a.enableVerticalScroll;
    if (a.activatedColor) c.activatedColor = *a.activatedColor;
    if (a.activatedBorderColor) c.activatedBorderColor = *a.activatedBorderColor;
    c.columnBorders = a.hasGroup;
    c.borderColor = a.hasGroup ? QColor(0, 0, 0, 0x1F) : QColor::fromRgba(0xFFDDE2EB);
    c.columnTextStyle = titleTextStyle();
    c.cellTextStyle = cellTextStyle();
    return c;
}

double DataGridUtils::calcColumnMinWidth(const DataGridColumn& column,
                                         std::optional<double> screenWidth, bool tablet) {
    double text = textWidth(column.title, titleTextStyle());
    if (column.subtitle) text = std::max(text, textWidth(*column.subtitle, subtitleTextStyle()));
    const EdgeInsets pad = column.cellPadding.value_or(EdgeInsets::symmetric(10, 0));
    double width = text + pad.horizontal() + (tablet ? 8 : 6) + (column.enableRowChecked ? 32 : 0);
    if (screenWidth) width = std::min(width, *screenWidth / 2);
    return width;
}

DataGridColumn DataGridUtils::column(const QString& field, const QString& title,
                                     DataGridColumnType type, DataGridColumnArgs a) {
    DataGridColumn c;
    c.field = field;
    c.title = title;
    c.type = std::move(type);
    c.cellPadding = a.cellPadding;
    c.enableRowChecked = a.enableRowChecked;
    c.frozen = a.frozen;
    c.readOnly = a.readOnly;
    c.subtitle = a.subtitle;
    c.textAlign = a.textAlign;
    const bool tablet = a.tablet.value_or(false);
    c.titleAlign = tablet ? a.textAlign : TextAlign::center;
    c.titlePadding = a.titlePadding;
    c.minWidth = a.minWidth.value_or(calcColumnMinWidth(c, a.screenWidth, tablet));
    c.width = c.minWidth;
    return c;
}

DataGridColumnGroup DataGridUtils::columnGroup(const QStringList& fields, const QString& title) {
    return {fields, title, QColor::fromRgba(0xFFF0F0F0)};
}

DataGridColumnType DataGridUtils::typeNumber(bool currency) {
    DataGridColumnType t;
    t.isNumber = true;
    t.format = [currency](const QVariant& v) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) return v.toString();
        return NumberFormatUtils::format(
            d, {.isCurrency = currency, .isReduce = false, .showUnit = false});
    };
    return t;
}

DataGridColumnType DataGridUtils::typeText() {
    return {};
}

QWidget* DataGridUtils::buildNoRowsWidget(const QString& text) {
    auto* box = new QWidget;
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(16, 16, 16, 16);
    l->addWidget(CText::body(text, {.color = QColor::fromRgba(0xFF686868),
                                    .textAlign = TextAlign::center,
                                    .maxLines = CText::kNoLimit}),
                 0, Qt::AlignCenter);
    return box;
}

// ---- DataGridStateManager --------------------------------------------------------------------

void DataGridStateManager::autoFitColumnsDefault(double screenWidth, bool tablet) {
    for (int i = 0; i < int(columns.size()); ++i) autoFitColumnV2(i, screenWidth, tablet);
    autoFillWidth(screenWidth);
    applyColumnWidths();
}

void DataGridStateManager::autoFitColumnV2(int index, double screenWidth, bool tablet,
                                           double extra) {
    if (index < 0 || index >= int(columns.size())) return;
    const DataGridColumn& column = columns[std::size_t(index)];
    QString longest;
    for (const auto& row : rows) {
        if (index >= int(row.size())) continue;
        const QString text = column.type.display(row[std::size_t(index)]);
        if (text.size() > longest.size()) longest = text;
    }
    const EdgeInsets pad = column.cellPadding.value_or(EdgeInsets::symmetric(10, 0));
    double width = DataGridUtils::textWidth(longest, DataGridUtils::cellTextStyle()) +
                   pad.horizontal() + (tablet ? 6 : 4) + extra + (column.enableRowChecked ? 32 : 0);
    width = std::min(width,
                     column.frozen == DataGridFrozen::none ? screenWidth / 2.2 : screenWidth - 220);
    resizeColumnV2(index, width);
}

void DataGridStateManager::resizeColumnV2(int index, double width) {
    DataGridColumn& column = columns[std::size_t(index)];
    column.width = std::max(width, column.minWidth);
}

void DataGridStateManager::autoFillWidth(double screenWidth) {
    double available = screenWidth - 4;
    bool frozenStart = false;
    bool frozenEnd = false;
    double sum = 0;
    for (const auto& c : columns) {
        frozenStart = frozenStart || c.frozen == DataGridFrozen::start;
        frozenEnd = frozenEnd || c.frozen == DataGridFrozen::end;
        sum += c.width;
    }
    if (frozenStart) available -= 1;
    if (frozenEnd) available -= 1;
    if (sum <= 0) return;
    const double ratio = available / sum;
    if (ratio <= 1) return;
    for (auto& c : columns) c.width = std::max(c.minWidth, c.width * ratio);
}

void DataGridStateManager::applyColumnWidths() {
    autoSizing = false;
    if (onColumnsResized) onColumnsResized();
    double total = 0;
    for (const auto& c : columns) total += c.width;
    horizontalOffset = std::clamp(horizontalOffset, 0.0, std::max(0.0, total));
    autoSizing = true;  // back on once the layout has taken the widths
}

void DataGridStateManager::enableAutoEditOnTap() {
    autoEdit_ = true;
    stateChanged();
}

void DataGridStateManager::stateChanged() {
    if (!autoEdit_ || !currentColumn || isEditing || !hasFocus) return;
    if (*currentColumn < 0 || *currentColumn >= int(columns.size())) return;
    if (columns[std::size_t(*currentColumn)].readOnly) return;
    isEditing = true;
}
