#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>

class CButton;

// The pieces the order-record pages (detail, history, return) are laid out with.
namespace RecordPageKit {

// The page frame: the app bar (title, actions) over a scrolling body; returns the outer column
// (for bars under the body) and sets `body` to the scrolling column.
QVBoxLayout* scaffold(QWidget* page, const QString& title, QVBoxLayout** body,
                      std::vector<QWidget*> actions = {});
// A label at the left and a value at the right; `strong` makes both medium weight.
QWidget* labelRow(const QString& label, const QString& value, bool strong = false,
                  const QString& valueColor = {});
QLabel* heading(const QString& text);
CButton* button(const QString& label, std::function<void()> onTap, bool filled = true);
// Removes every item of the column, nested rows included.
void clear(QLayout* column);
// Money as the shop shows it.
QString money(double value);

}  // namespace RecordPageKit
