#pragma once

#include <QWidget>

#include <vector>

class QBoxLayout;

enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch };
enum class MainAxisSize { min, max };

struct SpacingOptions {
    CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
    MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
    MainAxisSize mainAxisSize = MainAxisSize::max;
    double spacing = 0;
};

// A row or column with a fixed gap between neighbours: n children become 2n − 1 items (the gaps
// are empty boxes); an empty list stays empty.
class SpacingLinear : public QWidget {
    Q_OBJECT

public:
    SpacingLinear(Qt::Orientation orientation, const std::vector<QWidget*>& children,
                  const SpacingOptions& options, QWidget* parent);
    // The children and gaps in order.
    const std::vector<QWidget*>& items() const { return items_; }

private:
    std::vector<QWidget*> items_;
};

class SpacingRow : public SpacingLinear {
    Q_OBJECT

public:
    explicit SpacingRow(const std::vector<QWidget*>& children, const SpacingOptions& options = {},
                        QWidget* parent = nullptr)
        : SpacingLinear(Qt::Horizontal, children, options, parent) {}
};

class SpacingColumn : public SpacingLinear {
    Q_OBJECT

public:
    explicit SpacingColumn(const std::vector<QWidget*>& children,
                           const SpacingOptions& options = {}, QWidget* parent = nullptr)
        : SpacingLinear(Qt::Vertical, children, options, parent) {}
};

// A slot of a row (or column) that takes all the space left (expanded) or at most the space left
// (flexible: a short text keeps its width, a long one shrinks and is cut).
class ExpandedOrFlexible : public QWidget {
    Q_OBJECT

public:
    ExpandedOrFlexible(QWidget* child, bool isExpanded, Qt::Orientation axis = Qt::Horizontal,
                       QWidget* parent = nullptr);
    bool isExpanded() const { return expanded_; }
    QWidget* child() const { return child_; }

private:
    QWidget* child_;
    bool expanded_;
};
