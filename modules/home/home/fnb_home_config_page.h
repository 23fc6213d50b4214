#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "home/fnb_home_config_bloc.h"

class HomeBloc;
class QLabel;
class QTimer;
class QToolButton;
class QVBoxLayout;

// A home tile as the configuration page draws it: the component's icon in its colour over its
// label, with a corner badge in edit mode. The "Lưu" tile is the same tile without a component,
// grey while there is nothing to save.
class FnbHomeConfigTile : public QWidget {
    Q_OBJECT
public:
    enum class Badge { none, remove, add, tick };

    FnbHomeConfigTile(ComponentItem item, Badge badge, QWidget* parent = nullptr);
    // The "Lưu" tile.
    static FnbHomeConfigTile* saveTile(bool active, QWidget* parent = nullptr);

    const ComponentItem& item() const { return item_; }
    Badge badge() const { return badge_; }
    bool isSaveTile() const { return saveTile_; }
    bool isActive() const { return active_; }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ComponentItem item_;
    Badge badge_ = Badge::none;
    bool saveTile_ = false;
    bool active_ = true;
    bool pressed_ = false;
};

// Tiles in horizontal runs that wrap, 10 apart both ways, each (width − (columns − 1) × 10) /
// columns wide. A reorderable wrap lets the user hold a tile and drag it to another place; its
// last `fixedTail` tiles stay where they are and are not draggable. Tiles glide to their new
// places in 200 ms.
class FnbHomeConfigWrap : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 10;
    static constexpr int kTileHeight = 96;

    FnbHomeConfigWrap(int columns, bool reorderable, QWidget* parent = nullptr);

    void setTiles(const std::vector<FnbHomeConfigTile*>& tiles, int fixedTail = 0);
    const std::vector<FnbHomeConfigTile*>& tiles() const { return tiles_; }
    int tileWidth() const;
    // The place a tile dropped at `point` takes: the slot under it, else the nearest one.
    int slotAt(const QPoint& point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    // A tile was dragged from one place to another (before any rule is applied).
    void reorderRequested(int oldIndex, int newIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect slotRect(int index, int width) const;
    void place(bool animated);

    int columns_;
    bool reorderable_;
    int fixedTail_ = 0;
    std::vector<FnbHomeConfigTile*> tiles_;
    QTimer* hold_ = nullptr;
    QPointer<FnbHomeConfigTile> pressedTile_;
    QPoint grabOffset_;
    bool dragging_ = false;
};

// The "Tùy chỉnh chức năng" page: the pinned features in a panel that opens into edit mode, and
// every feature by section. Outside edit mode a tile opens its feature; in edit mode it pins or
// unpins it, the pinned tiles reorder by drag, and "Lưu" stores the pinned list.
class FnbHomeConfigPage : public QWidget {
    Q_OBJECT
public:
    // What the page does outside itself; tests replace each part.
    struct Hooks {
        std::function<bool()> isMobile;
        std::function<void(QWidget* context, const ComponentItem& item)> openComponent;
        std::function<void(const QString& message)> showError;
        std::function<void(QWidget* page)> close;
    };
    static Hooks standardHooks();

    explicit FnbHomeConfigPage(QWidget* parent = nullptr);
    FnbHomeConfigPage(FnbHomeConfigBloc::Environment environment, Hooks hooks,
                      std::shared_ptr<HomeBloc> home, QWidget* parent = nullptr);
    ~FnbHomeConfigPage() override;

    FnbHomeConfigBloc* bloc() const { return bloc_; }
    int columns() const;

    // What the page's controls do, callable by tests as well.
    void togglePanel();
    void tapTile(const ComponentItem& item);
    // A drag on the pinned panel, before the reorder rules.
    void requestReorder(int oldIndex, int newIndex);
    void tapSave();

    FnbHomeConfigWrap* pinnedWrap() const { return pinnedWrap_; }
    // The tile of `component` in its section card; null when none.
    FnbHomeConfigTile* sectionTile(Component component) const;
    FnbHomeConfigTile* saveTile() const;
    QLabel* tipLabel() const { return tip_; }
    QToolButton* toggleButton() const { return toggle_; }

private:
    void rebuild();

    Hooks hooks_;
    std::shared_ptr<HomeBloc> home_;
    FnbHomeConfigBloc* bloc_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QWidget* panelBody_ = nullptr;
    QLabel* tip_ = nullptr;
    QToolButton* toggle_ = nullptr;
    FnbHomeConfigWrap* pinnedWrap_ = nullptr;
    QWidget* sectionsHost_ = nullptr;
    QStringList sectionKeys_;
    std::vector<FnbHomeConfigWrap*> sectionWraps_;
    std::vector<ComponentItem> lastHomeVisible_;
};
