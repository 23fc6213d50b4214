#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

// Holds the selected tab of a tab bar (the page owns it, or the bar makes its own).
class CTabController : public QObject {
    Q_OBJECT

public:
    CTabController(int length, int initialIndex = 0, QObject* parent = nullptr);
    int length() const { return length_; }
    int index() const { return index_; }
    int previousIndex() const { return previous_; }
    // Moves the selection now.
    void setIndex(int index);
    // Moves the selection with the indicator's animation (KitTimings::tabChange).
    void animateTo(int index);

signals:
    void indexChanged(int index);

private:
    int length_;
    int index_;
    int previous_;
};

struct CTabBarFields {
    CTabController* controller = nullptr;  // the bar makes its own when absent
    bool isScrollable = false;             // natural widths from the leading edge, scrolling
    std::function<void(int)> onTap;
    std::optional<EdgeInsets> labelPadding;  // 16 left and right
    QStringList labels;
    std::vector<QWidget*> tabs;  // when not empty, shown instead of the labels
    double dividerHeight = 1;
};

struct CTabBarGeneralArgs {
    std::function<bool(int)> allowChange;
    bool isScrollable = false;
    std::vector<QWidget*> tabs;
};

class CTabBarGeneral;

// The kit's tab strip, 46 high: the selected caption medium in near-black over a 2-thick orange
// underline as wide as the tab, the others regular in 0xFF4C4C4C, a line under the strip. A tap
// always selects its tab; with onTap it also records a select on "CTabBar" and calls onTap.
// Inside a loading skeleton it shows 15 placeholder tabs.
class CTabBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 46;
    static constexpr int kSkeletonTabs = 15;

    explicit CTabBar(CTabBarFields fields, QWidget* parent = nullptr);
    ~CTabBar() override;

    // A tab bar that owns its controller; see CTabBarGeneral.
    using GeneralArgs = CTabBarGeneralArgs;
    static CTabBarGeneral* general(int initialIndex, const QStringList& labels,
                                   std::function<void(int)> onChanged, GeneralArgs args = {});

    const CTabBarFields& fields() const { return f_; }
    CTabController* controller() const { return controller_; }
    int currentIndex() const;
    int tabCount() const { return int(cells_.size()); }
    QWidget* tabAt(int index) const;
    // The captions of the text tabs shown (the placeholders inside a skeleton).
    QStringList shownLabels() const;
    bool showsPlaceholders() const { return placeholders_; }
    // The indicator's box under the selected tab.
    QRectF indicatorRect() const;

    void tapTab(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Cell;
    void rebuildCells();
    void relayoutCells();
    void syncSkeleton();
    void restyle();

    CTabBarFields f_;
    QPointer<CTabController> controller_;
    CTabController* own_ = nullptr;
    std::vector<QWidget*> cells_;
    QWidget* strip_ = nullptr;
    int scroll_ = 0;
    bool placeholders_ = false;
    int pressed_ = -1;
    // The indicator slides from where it was drawn to the new tab (KitTimings::tabChange).
    QRectF shownIndicator_;
    QRectF slideFrom_;
    double slide_ = 1;
};

// The tab bar of CTabBar::general: it owns its controller and asks allowChange (when given)
// before a tapped tab takes effect; a refused tap puts the selection back. Given new labels it
// starts afresh (new key, new controller at initialIndex); given the same labels and another
// initialIndex, it moves the selection there.
class CTabBarGeneral : public QWidget {
    Q_OBJECT

public:
    CTabBarGeneral(int initialIndex, QStringList labels, std::function<void(int)> onChanged,
                   CTabBarGeneralArgs args = {}, QWidget* parent = nullptr);

    // "ctabbarsimple-" followed by a hash of the labels joined by "-".
    static QString generateKey(const QStringList& labels);

    QString key() const { return key_; }
    int currentIndex() const { return currentIndex_; }
    CTabBar* tabBar() const { return bar_; }
    CTabController* controller() const { return controller_; }
    // The owner draws again with these settings.
    void update(const QStringList& labels, int initialIndex);

private:
    void build();

    QStringList labels_;
    int initialIndex_;
    std::function<void(int)> onChanged_;
    CTabBarGeneralArgs args_;
    QString key_;
    int currentIndex_;
    CTabController* controller_ = nullptr;
    CTabBar* bar_ = nullptr;
};
