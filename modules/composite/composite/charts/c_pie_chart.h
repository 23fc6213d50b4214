#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// A ring-shaped pie chart, 220 units high, with a text in its hole. Each item is a slice the
// size of its value's magnitude; no ring is drawn while the values sum to zero or less. Slices
// take the given colours by index (pure blue past their end), or the 20 default colours and a
// random opaque colour for each further item.
class CPieChart : public QWidget {
    Q_OBJECT
public:
    struct Slice {
        QString label;
        double value = 0;
    };

    static constexpr int kHeight = 220;
    static constexpr int kRingWidth = kHeight / 5;
    static const QList<QColor>& defaultColors();

    // `colors` and `items` are compared by identity on updates: the same list object keeps its
    // colours, a new one (or a new length) draws them again.
    CPieChart(QList<Slice> items, std::optional<QString> centerText, QList<QColor> colors, QWidget* parent = nullptr);

    template <class Item>
    static QList<Slice> slicesOf(const QList<Item>& items, const std::function<QString(const Item&)>& sliceLabel,
                                 const std::function<double(const Item&)>& sliceValue) {
        QList<Slice> out;
        for (const Item& item : items) out << Slice{sliceLabel(item), sliceValue(item)};
        return out;
    }

    void setItems(QList<Slice> items, std::optional<QString> centerText, QList<QColor> colors);
    const QList<QColor>& colorsInUse() const { return colors_; }
    // The colour slice `index` is drawn in: opaque, pure blue when no colour is set for it.
    QColor sliceColor(int index) const;
    bool drawsRing() const;
    QRectF ringRect() const;

    QSize sizeHint() const override { return {kHeight + 160, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initColors();

    QList<Slice> items_;
    std::optional<QString> centerText_;
    QList<QColor> givenColors_;
    QList<QColor> colors_;
};
