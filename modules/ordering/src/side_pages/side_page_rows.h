#pragma once

#include <QString>
#include <QStringList>

class QBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
struct OrderItem;

// The pieces every side page shows for one order line: "2x " in bold, the translated name with
// its unit cut after two lines, and one caption per option.
namespace SidePageRows {

QString plainNumber(double value);
QString money(double value);
QString quantityText(const OrderItem& line);
// "+ name" and " (unit)" when the option has a unit name.
QStringList optionCaptions(const OrderItem& line);
// The quantity label, the name and the option captions stacked; returns the text column, which
// the caller places in its row.
QVBoxLayout* describeLine(QBoxLayout* row, const OrderItem& line, QWidget* owner);
QLabel* title(const QString& text, QWidget* owner);
// Removes and deletes every widget of a layout.
void clear(QBoxLayout* layout);

}  // namespace SidePageRows
