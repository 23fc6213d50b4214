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

class Counter;
class QCheckBox;
class QScrollArea;
class OrderLineQuantities;

#include <functional>
#include <utility>
#include <vector>

// The scrolling list of the split and return pages: one row per listed line with a checkbox,
// the line's description and a quantity counter bound to the page's chooser.
class QuantityRowList {
public:
    // `decorate` adds what a page shows besides the description (an amount, a price column).
    using Decorate = std::function<void(QBoxLayout* row, QVBoxLayout* text, const OrderItem& line)>;

    QuantityRowList(QWidget* page, const OrderLineQuantities& quantities, const Decorate& decorate,
                    std::function<void(std::size_t position)> onTick,
                    std::function<void(std::size_t position, double value)> onChange);

    QScrollArea* view() const { return view_; }
    // Ticks show a chosen line, or with `wholeOnly` only a line chosen whole.
    void refresh(const OrderLineQuantities& quantities, bool wholeOnly);
    QCheckBox* checkboxAt(std::size_t position) const;

private:
    QScrollArea* view_ = nullptr;
    std::vector<std::pair<std::size_t, std::pair<QCheckBox*, Counter*>>> rows_;
};
