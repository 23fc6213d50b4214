#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

#include "composite/charts/c_line_chart.h"
#include "composite/charts/c_pie_chart.h"
#include "composite/charts/chart_scale.h"

namespace {

QImage chartPicture(QWidget& chart, int width) {
    chart.resize(width, chart.height());
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Near enough to the colour, allowing for antialiasing at the sample's edge.
bool chartColourNear(QRgb pixel, QColor expected, int tolerance = 40) {
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
           std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

}  // namespace

TEST(ChartScale, NiceIntervalsAndMaxima) {
    struct Case {
        const char* name;
        bool valueAxis;
        double maxValue, extent;
        ChartAxisScale expected;
    };
    const Case cases[] = {
        {"sales of a month", true, 1'230'000, 250, {200'000, 1'400'000}},
        {"100 on 250 high", true, 100, 250, {20, 120}},
        {"950 gets one more step", true, 950, 250, {200, 1200}},
        {"7 on 250 high", true, 7, 250, {1, 8}},
        {"nothing sold", true, 0, 250, {1, 5}},
        {"only losses", true, -40, 250, {1, 5}},
        {"not a number", true, std::nan(""), 250, {1, 5}},
        {"infinite", true, std::numeric_limits<double>::infinity(), 250, {1, 5}},
        {"30 points across 400", false, 30, 400, {5, 35}},
        {"3 points across 100", false, 3, 100, {2, 4}},
        {"zero width", false, 3, 0, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartAxisScale scale = calculateMaxAndNiceInterval(c.valueAxis, c.maxValue, c.extent);
        EXPECT_DOUBLE_EQ(scale.interval, c.expected.interval);
        if (c.valueAxis) {
            EXPECT_DOUBLE_EQ(scale.maximum, c.expected.maximum);
        }
    }
}

TEST(ChartScale, FarNegativeValuesKeepTheLabelsFew) {
    struct Case {
        const char* name;
        double minY, maxY;
    };
    const Case cases[] = {
        {"a large refund", -5e6, 1e5},
        {"far below, tiny top", -1e18, 3},
        {"beyond double precision of the step", -1e300, 1},
        {"everything negative", -1e12, -5},
        {"negative infinity", -std::numeric_limits<double>::infinity(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartAxisScale scale = chartValueScale(c.minY, c.maxY, 200);
        const QList<double> labels = chartAxisLabels(std::isfinite(c.minY) ? c.minY : 0, scale.maximum, scale.interval);
        EXPECT_GE(labels.size(), 1);
        EXPECT_LE(labels.size(), 64);
        for (qsizetype i = 1; i < labels.size(); ++i) EXPECT_GT(labels[i], labels[i - 1]);
    }
    // A step far below the values' precision still ends.
    EXPECT_LE(chartAxisLabels(1e20, 1e20 + 1e6, 1).size(), 64);
    EXPECT_EQ(chartAxisLabels(-40, 40, 20), (QList<double>{-40, -20, 0, 20, 40}));
}

TEST(ChartScale, CompactNumbers) {
    EXPECT_EQ(chartCompactNumber(950), QStringLiteral("950"));
    EXPECT_EQ(chartCompactNumber(1'200), QStringLiteral("1.2K"));
    EXPECT_EQ(chartCompactNumber(1'400'000), QStringLiteral("1.4M"));
    EXPECT_EQ(chartCompactNumber(-40'000), QStringLiteral("-40K"));
    EXPECT_EQ(chartCompactNumber(2e9), QStringLiteral("2B"));
}

TEST(CLineChart, DrawsTheSeriesWhereItsPointsLie) {
    CLineChart chart({{{0, 50, 100}}, [](int i) { return QString::number(i); }, [](int i) { return QStringLiteral("P%1").arg(i); }, 3, 100, 0});
    const QImage picture = chartPicture(chart, 400);
    const QPointF a = chart.pointPosition(0, 0);
    const QPointF b = chart.pointPosition(0, 1);
    const QPointF c = chart.pointPosition(0, 2);
    // The value axis runs to 120 with 100 at five sixths of the plot's height.
    EXPECT_NEAR(a.y() - c.y(), chart.plotArea().height() * 100 / 120, 0.5);
    const QPointF mid = (a + b) / 2;
    EXPECT_TRUE(chartColourNear(picture.pixel(mid.toPoint()), QColor(0xFF2866DA)));
    // Far above the line, inside the plot: background.
    EXPECT_TRUE(chartColourNear(picture.pixel(QPoint(int(b.x()), int(chart.plotArea().top()) + 4)), Qt::white, 30));

    // A tap on the middle point selects it and shows the dark tooltip above it.
    chart.tapAt(b);
    EXPECT_EQ(chart.selectedIndices(), QList<int>{1});
    const QImage selected = chartPicture(chart, 400);
    EXPECT_TRUE(chartColourNear(selected.pixel(QPoint(int(b.x()), int(b.y()) - 18)), QColor(0xFF0A1F44), 20));
    chart.tapAt(b);
    EXPECT_TRUE(chart.selectedIndices().isEmpty());
    chart.tapAt(c);
    chart.tapAt(QPointF(5, 5));  // nowhere near a point
    EXPECT_TRUE(chart.selectedIndices().isEmpty());
}

TEST(CLineChart, TooltipGoesToTheHighestLine) {
    CLineChart chart({{{1, 9}, {2, 3, 4}, {2, 9, 1}}, {}, {}, 3, 9, 0});
    EXPECT_EQ(chart.tooltipSeries(0), 1);  // longest first; 2 is not above 2
    EXPECT_EQ(chart.tooltipSeries(1), 0);  // 9 beats 3, the later 9 only ties
    EXPECT_EQ(chart.tooltipSeries(2), 1);  // missing points count as 0
}

TEST(CLineChart, ExtremeValuesStillPaint) {
    const double inf = std::numeric_limits<double>::infinity();
    const CLineChart::Config configs[] = {
        {{{-1e18, 5, 3}}, {}, {}, 3, 5, -1e18},
        {{{-1e300, 1e300}}, {}, {}, 2, 1e300, -1e300},
        {{{std::nan(""), inf, -inf}}, {}, {}, 3, inf, -inf},
        {{{0, 0}}, {}, {}, 1e12, 0, 0},
    };
    for (const auto& config : configs) {
        CLineChart chart(config);
        const QImage picture = chartPicture(chart, 300);
        EXPECT_FALSE(picture.isNull());
    }
}

TEST(CPieChart, SlicesTakeTheirColoursAroundTheRing) {
    const QColor red(0xFFE53935), green(0xFF43A047), amber(0xFFFFB300);
    // Three thirds from twelve o'clock clockwise; −5 draws like 5.
    CPieChart pie({{QString(), -5}, {QString(), 5}, {QString(), 5}}, QStringLiteral("2 món"), {red, green, amber});
    const QImage picture = chartPicture(pie, 400);
    const QPointF centre = pie.ringRect().center();
    const double ring = pie.ringRect().width() / 2 - CPieChart::kRingWidth / 2.0;
    EXPECT_TRUE(chartColourNear(picture.pixel((centre + QPointF(ring, 0)).toPoint()), red, 10));
    EXPECT_TRUE(chartColourNear(picture.pixel((centre + QPointF(0, ring)).toPoint()), green, 10));
    EXPECT_TRUE(chartColourNear(picture.pixel((centre - QPointF(ring, 0)).toPoint()), amber, 10));
    // The hole stays empty.
    EXPECT_TRUE(chartColourNear(picture.pixel((centre + QPointF(0, 45)).toPoint()), Qt::white, 10));

    // Values summing to zero or less: no ring, the centre text stays.
    CPieChart empty({{QString(), 0}, {QString(), 0}}, QStringLiteral("0"), {red});
    EXPECT_FALSE(empty.drawsRing());
    const QImage blank = chartPicture(empty, 400);
    EXPECT_TRUE(chartColourNear(blank.pixel((empty.ringRect().center() + QPointF(ring, 0)).toPoint()), Qt::white, 10));
    EXPECT_FALSE(CPieChart({{QString(), 5}, {QString(), -7}}, std::nullopt, {}).drawsRing());
}

TEST(CPieChart, ColoursForManyItemsAndUpdates) {
    QList<CPieChart::Slice> items;
    for (int i = 0; i < 25; ++i) items << CPieChart::Slice{QString::number(i), 1};
    CPieChart pie(items, std::nullopt, {});
    ASSERT_EQ(pie.colorsInUse().size(), 25);
    EXPECT_EQ(pie.colorsInUse().mid(0, 20), CPieChart::defaultColors());
    for (const QColor& c : pie.colorsInUse()) EXPECT_EQ(c.alpha(), 255);

    const QList<QColor> three = {Qt::red, Qt::green, QColor(0x80, 0x10, 0x20, 0x40)};
    CPieChart given(items, std::nullopt, three);
    EXPECT_EQ(given.sliceColor(2), QColor(0x80, 0x10, 0x20));  // made opaque
    EXPECT_EQ(given.sliceColor(3), QColor(0, 0, 255));
    EXPECT_EQ(given.sliceColor(24), QColor(0, 0, 255));

    // The same list again keeps the random colours; a new list draws them again.
    const QList<QColor> before = pie.colorsInUse();
    pie.setItems(items, std::nullopt, {});
    EXPECT_EQ(pie.colorsInUse(), before);
    QList<CPieChart::Slice> more = items;
    more << CPieChart::Slice{QStringLiteral("x"), 1};
    pie.setItems(more, std::nullopt, {});
    EXPECT_EQ(pie.colorsInUse().size(), 26);
}
