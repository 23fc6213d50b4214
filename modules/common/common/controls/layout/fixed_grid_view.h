#pragma once

#include <QWidget>

#include <functional>
#include <vector>

// A wrap of items, `columnCount` per row: the builder is asked for the items with the width one
// item gets, (width − (columnCount − 1) × spacing) / columnCount, and is asked again when the
// width changes.
class FixedGridView : public QWidget {
    Q_OBJECT

public:
    using ItemsBuilder = std::function<std::vector<QWidget*>(double itemWidth)>;

    FixedGridView(int columnCount, double spacing, double runSpacing, ItemsBuilder itemsBuilder,
                  QWidget* parent = nullptr);

    // A column count below 1 counts as 1.
    static double itemWidth(double width, int columnCount, double spacing);

    int columnCount() const { return columnCount_; }
    double lastItemWidth() const { return lastItemWidth_; }
    const std::vector<QWidget*>& items() const { return items_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(double width);
    int place(double width, bool apply) const;

    int columnCount_;
    double spacing_;
    double runSpacing_;
    ItemsBuilder builder_;
    std::vector<QWidget*> items_;
    double builtWidth_ = -1;
    double lastItemWidth_ = 0;
};
