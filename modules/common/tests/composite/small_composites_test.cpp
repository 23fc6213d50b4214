#include "common/composite/c_service_subject_info.h"
#include "common/composite/universal_horizontal_scroll_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

TEST(CServiceSubjectInfo, JoinsTheFilledInFieldsUnderTheTitle) {
    ServiceSubjectInfo info;
    info.title = QStringLiteral("T");
    info.values = {{"A", "a"}, {"", "b"}, {"C", ""}};
    EXPECT_EQ(CServiceSubjectInfo::text(info), "T: A - a, b");
    info.title.reset();
    EXPECT_EQ(CServiceSubjectInfo::text(info), "A - a, b");

    ServiceSubjectInfo empty;
    empty.title = QStringLiteral("T");
    empty.values = {{"A", ""}};
    CServiceSubjectInfo none(empty, 14, EdgeInsets::all(8));
    EXPECT_EQ(none.sizeHint().height() <= 0 || none.isHidden(), true);
    EXPECT_EQ(none.label(), nullptr);
}

namespace {
std::vector<QWidget*> scrollChips(int n, int width) {
    std::vector<QWidget*> chips;
    for (int i = 0; i < n; ++i) {
        auto* w = new QWidget;
        w->setFixedSize(width, 30);
        chips.push_back(w);
    }
    return chips;
}

void scrollWheel(QWidget* target, int angleY) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angleY), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}
}  // namespace

TEST(UniversalHorizontalScrollView, PutsGapsOnlyBetweenNeighbours) {
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        UniversalHorizontalScrollView view({scrollChips(n, 50), {}, 16});
        view.resize(100, 40);
        view.show();
        EXPECT_EQ(view.row()->sizeHint().width(), n * 50 + (n - 1) * 16);
    }
}

TEST(UniversalHorizontalScrollView, TheWheelScrollsSidewaysWithinTheEnds) {
    UniversalHorizontalScrollView view({scrollChips(10, 50), {}, 0, 40.0});
    view.resize(200, 40);
    view.show();
    QScrollBar* bar = view.horizontalScrollBar();
    ASSERT_EQ(bar->maximum(), 300);
    QWidget* under = view.viewport();  // where the pointer is
    scrollWheel(under, 120);  // up at the start: nothing
    EXPECT_EQ(bar->value(), 0);
    scrollWheel(under, -120);  // down: to the right
    EXPECT_EQ(bar->value(), 120);
    for (int i = 0; i < 5; ++i) scrollWheel(under, -120);
    EXPECT_EQ(bar->value(), 300);
    EXPECT_EQ(view.height(), 40);
}
