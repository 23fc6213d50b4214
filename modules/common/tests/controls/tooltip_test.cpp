#include "common/clock.h"
#include "common/controls/decoration/shape_decoration.h"
#include "common/controls/decoration/squircle_radius.h"
#include "common/controls/tooltips/c_tooltip.h"
#include "common/controls/tooltips/shaped_tooltip.h"
#include "common/controls/tooltips/tooltip_shape.h"
#include "kit_host_fixture.h"

#include <stdexcept>

using P = ShapedTooltipPosition;

// The arrow for a 100 × 40 box at (0, 0): where its base ends and its tip fall, by position and
// target width. The base stays on the straight part of the edge; the tip stays over the target.
TEST(TooltipShapeTest, ArrowGeometryByPositionAndTargetWidth) {
    struct Case {
        P position;
        double targetWidth;
        QPointF tip, baseFirst, baseSecond;
    };
    const QRectF box(0, 0, 100, 40);
    const Case cases[] = {
        {P::top, 10, {50, 48}, {58, 40}, {42, 40}},
        {P::bottom, 10, {50, -8}, {58, 0}, {42, 0}},
        {P::topRight, 10, {5, 48}, {22, 40}, {6, 40}},
        {P::topRight, 40, {20, 48}, {28, 40}, {12, 40}},
        {P::bottomRight, 10, {5, -8}, {22, 0}, {6, 0}},
        {P::topLeft, 10, {95, 48}, {94, 40}, {78, 40}},
        {P::bottomLeft, 40, {80, -8}, {88, 0}, {72, 0}},
        {P::left, 10, {108, 20}, {100, 12}, {100, 28}},
        {P::right, 10, {-8, 20}, {0, 12}, {0, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.position) << " w" << c.targetWidth);
        const TooltipShape shape(c.position, c.targetWidth);
        const TooltipShape::Arrow a = shape.arrow(box);
        EXPECT_EQ(a.tip, c.tip);
        EXPECT_EQ(a.baseFirst, c.baseFirst);
        EXPECT_EQ(a.baseSecond, c.baseSecond);
        // The outline passes through the tip and holds the box's middle.
        const QPainterPath outline = shape.getOuterPath(box);
        EXPECT_TRUE(outline.contains(box.center()));
        EXPECT_TRUE(outline.boundingRect().adjusted(-0.01, -0.01, 0.01, 0.01).contains(c.tip));
        EXPECT_EQ(shape.scale(3), shape);
    }
    // A narrow bubble: the clamps overlap and the formulas apply as they are.
    const TooltipShape narrow(P::top, 10);
    const auto a = narrow.arrow(QRectF(0, 0, 20, 30));
    EXPECT_EQ(a.baseFirst.x(), 14);  // min(max(18, 22), 14)
    EXPECT_EQ(a.baseSecond.x(), 6);  // max(min(2, -2), 6)
    EXPECT_THROW(TooltipShape(P::vertical, 10).getOuterPath(box), std::invalid_argument);
}

TEST(TooltipShapeTest, PlacementAnchorsAndMaximumWidths) {
    // A 40 × 20 target at x 80…120 (centre 100) in a 1280-wide overlay.
    const QRectF target(80, 200, 40, 20);
    struct Case {
        P position;
        QPointF targetAnchor;
        QPointF offset;
        double maxWidth;
    };
    const Case cases[] = {
        {P::top, {100, 200}, {0, -16}, 184},       {P::bottom, {100, 220}, {0, 16}, 184},
        {P::left, {80, 210}, {-16, 0}, 56},        {P::right, {120, 210}, {16, 0}, 1136},
        {P::topLeft, {120, 200}, {0, -16}, 112},   {P::topRight, {80, 200}, {0, -16}, 1192},
        {P::bottomLeft, {120, 220}, {0, 16}, 112}, {P::bottomRight, {80, 220}, {0, 16}, 1192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        const auto p = ShapedTooltip::resolvePlacement(c.position, target, 1280);
        EXPECT_EQ(p.targetAnchor, c.targetAnchor);
        EXPECT_EQ(p.offset, c.offset);
        EXPECT_DOUBLE_EQ(p.maxWidth, c.maxWidth);
    }
    // The bubble's bottom centre sits 16 above the target's top centre.
    const auto top = ShapedTooltip::resolvePlacement(P::top, target, 1280);
    EXPECT_EQ(ShapedTooltip::placeBox(top, {60, 30}), QRectF(70, 154, 60, 30));

    // vertical and horizontal by where the target lies; the middle counts as the lower half.
    const QPointF centre(640, 360);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::vertical, {10, 500}, centre), P::top);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::vertical, {10, 360}, centre), P::top);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::vertical, {10, 100}, centre), P::bottom);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::horizontal, {100, 0}, centre), P::right);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::horizontal, {900, 0}, centre), P::left);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::topLeft, {0, 0}, centre, true), P::topRight);
    EXPECT_EQ(ShapedTooltip::resolvePosition(P::top, {0, 0}, centre, true), P::top);
    EXPECT_EQ(toShaped(CTooltipPosition::bottomRight), P::bottomRight);
}

TEST(TooltipShapeTest, SquircleRadiusValues) {
    const SquircleRadius a{6, 0.9};
    const SquircleRadius b{6, 0.5};
    const SquircleRadius diff = a - b;
    EXPECT_DOUBLE_EQ(diff.cornerRadius, 0);
    EXPECT_DOUBLE_EQ(diff.cornerSmoothing, 0.7);
    EXPECT_EQ(a - 2.0, (SquircleRadius{4, 0.9}));
    EXPECT_EQ(a * 2, (SquircleRadius{12, 1.8}));
    EXPECT_EQ((SquircleRadius{6, 0.9}), a);
    EXPECT_EQ((SquircleRadius{6, 0.9}).hash(), a.hash());
    EXPECT_NE(a, b);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE((SquircleRadius{nan, 0}) == (SquircleRadius{nan, 0}));
    EXPECT_EQ((SquircleRadius{8, 0.6}).toString(),
              QStringLiteral("SquircleRadius(cornerRadius: 8.00, cornerSmoothing: 0.60, )"));
}

TEST(TooltipShapeTest, PremultipliedColourBlend) {
    const QColor red(255, 0, 0, 255);
    const QColor clearBlue(0, 0, 255, 0);
    // The channels follow the opaque side; only the alpha fades.
    EXPECT_EQ(colorPremulLerp(red, clearBlue, 0.5), QColor(255, 0, 0, 127));
    // Two clear colours: the channels meet half-way.
    EXPECT_EQ(colorPremulLerp(QColor(200, 0, 0, 0), QColor(0, 100, 0, 0), 0.5),
              QColor(100, 50, 0, 0));
    EXPECT_EQ(colorPremulLerp(red, std::nullopt, 0.25), QColor(255, 0, 0, 191));
    EXPECT_EQ(colorPremulLerp(std::nullopt, red, 0.25), QColor(255, 0, 0, 63));
    EXPECT_FALSE(colorPremulLerp(std::nullopt, std::nullopt, 0.5));

    ShapeDecorationWithPremultipliedAlpha a{.color = red};
    ShapeDecorationWithPremultipliedAlpha b{.color = clearBlue};
    ShapeDecorationWithPremultipliedAlpha storage;
    EXPECT_EQ(ShapeDecorationWithPremultipliedAlpha::lerp(&a, &b, 0, &storage), &a);
    EXPECT_EQ(ShapeDecorationWithPremultipliedAlpha::lerp(&a, &b, 1, &storage), &b);
    const auto* mid = ShapeDecorationWithPremultipliedAlpha::lerp(&a, &b, 0.5, &storage);
    EXPECT_EQ(mid, &storage);
    EXPECT_EQ(mid->color, QColor(255, 0, 0, 127));

    // The painter computes its paths again only for a new box.
    a.shape = std::make_shared<TooltipShape>(P::top, 20);
    ShapeDecorationPainter painter(a);
    QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    painter.paint(&p, QRectF(10, 10, 100, 40));
    painter.paint(&p, QRectF(10, 10, 100, 40));
    EXPECT_EQ(painter.pathComputations(), 1);
    painter.paint(&p, QRectF(10, 10, 120, 40));
    EXPECT_EQ(painter.pathComputations(), 2);
}

class TooltipTest : public KitHostTest {
protected:
    // A tooltip over a 60 × 30 target at (100, 300) of the home page.
    CTooltip* makeTooltip(const QString& message, std::function<void(bool)> onShowChanged = {},
                          CTooltipTriggerMode mode = CTooltipTriggerMode::tap) {
        auto* target = new QWidget;
        target->setFixedSize(60, 30);
        auto* t = new CTooltip({.child = target,
                                .message = message,
                                .position = CTooltipPosition::top,
                                .triggerMode = mode,
                                .onShowChanged = std::move(onShowChanged)},
                               home);
        t->setGeometry(100, 300, 60, 30);
        t->show();
        kitProcessEvents();
        return t;
    }
};

TEST_F(TooltipTest, TapOpensAndAnyTapCloses) {
    QList<bool> changes;
    CTooltip* t = makeTooltip(QStringLiteral("Giải thích"), [&](bool s) { changes << s; });
    kitTap(t->child());
    kitProcessEvents();
    ASSERT_TRUE(t->shaped()->isOpen());
    QWidget* bubble = t->shaped()->bubble();
    // The bubble sits above the target, inside the window.
    const QRect targetInHost(t->mapTo(host.get(), QPoint(0, 0)), t->size());
    EXPECT_LT(bubble->geometry().center().y(), targetInHost.top());
    EXPECT_EQ(changes, QList<bool>{true});
    // A tap elsewhere (still delivered there) closes it.
    kitTapAt(host.get(), QPoint(700, 500));
    kitProcessEvents();
    EXPECT_FALSE(t->shaped()->isOpen());
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    EXPECT_FALSE(t->flag());
    // The next tap opens it again.
    kitTap(t->child());
    kitProcessEvents();
    EXPECT_TRUE(t->shaped()->isOpen());
}

TEST_F(TooltipTest, OpeningASecondClosesTheFirstWithoutItsCallbacks) {
    QList<bool> first;
    QList<bool> second;
    CTooltip* a = makeTooltip(QStringLiteral("A"), [&](bool s) { first << s; });
    CTooltip* b = makeTooltip(QStringLiteral("B"), [&](bool s) { second << s; });
    b->move(400, 300);
    a->toggleTooltip();
    kitProcessEvents();
    b->toggleTooltip();
    kitProcessEvents();
    EXPECT_FALSE(a->shaped()->isOpen());
    EXPECT_TRUE(b->shaped()->isOpen());
    EXPECT_EQ(first, QList<bool>{true});  // never told false
    EXPECT_EQ(second, QList<bool>{true});
    EXPECT_EQ(ShapedTooltip::openedTooltips(), std::vector<ShapedTooltip*>{b->shaped()});
}

TEST_F(TooltipTest, APageAboveHidesItAndClosingThatPageShowsItAgain) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    CTooltip* t = makeTooltip(QStringLiteral("Giải thích"));
    t->toggleTooltip();
    kitProcessEvents();
    ASSERT_TRUE(t->shaped()->isOpen());
    nav()->openPage(new QWidget, {QStringLiteral("/next"), {}});
    kitProcessEvents();
    EXPECT_FALSE(t->shaped()->isOpen());
    EXPECT_FALSE(t->shaped()->isRouteShowing());
    nav()->pop();
    kitProcessEvents();
    EXPECT_FALSE(t->shaped()->isOpen());
    clock.advance(std::chrono::milliseconds(99));
    EXPECT_FALSE(t->shaped()->isOpen());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(t->shaped()->isOpen());

    // One the user closed stays closed when the page above goes.
    kitTapAt(host.get(), QPoint(700, 500));
    kitProcessEvents();
    nav()->openPage(new QWidget);
    nav()->pop();
    kitProcessEvents();
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(t->shaped()->isOpen());
}

TEST_F(TooltipTest, LongPressModeKeepsTheChildsTapAndControllerOpensOnce) {
    ManualClock clock;
    ScopedClockOverride use(clock);
    int taps = 0;
    CTooltip* t = makeTooltip(QStringLiteral("Giữ để xem"), {}, CTooltipTriggerMode::longPress);
    // The child reacts to its own taps.
    class Tappable : public QWidget {
    public:
        std::function<void()> onTap;
        void mouseReleaseEvent(QMouseEvent*) override { onTap(); }
        void mousePressEvent(QMouseEvent*) override {}
    };
    auto* inner = new Tappable;
    inner->onTap = [&] { ++taps; };
    inner->setParent(t->child());
    inner->setGeometry(0, 0, 60, 30);
    inner->show();
    kitTap(inner);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(t->shaped()->isOpen());
    // A long press opens it, and the release that follows is not a tap.
    const QPoint at = inner->mapTo(host.get(), QPoint(5, 5));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), host->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &press);
    clock.advance(std::chrono::milliseconds(CTooltip::kLongPressMs));
    kitProcessEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), host->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(inner, &release);
    EXPECT_EQ(taps, 1);

    // The controller: show twice notifies once.
    ShapedTooltipController controller;
    int notified = 0;
    QObject::connect(&controller, &ShapedTooltipController::changed, [&] { ++notified; });
    controller.show();
    controller.show();
    controller.hide();
    EXPECT_EQ(notified, 2);
}

TEST_F(TooltipTest, WithoutMessageOrContentOnlyTheChild) {
    auto* child = new QWidget;
    CTooltip t({.child = child});
    EXPECT_EQ(t.shaped(), nullptr);
    EXPECT_EQ(child->parentWidget(), &t);
    EXPECT_TRUE(child->findChildren<QWidget*>().isEmpty());  // no tap shield
}
