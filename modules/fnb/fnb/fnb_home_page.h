#pragma once

#include <QWidget>

#include <memory>

#include "common/menu/component_item.h"

class FnbHomeBloc;
class AssistantFloatButtonManager;
class QVBoxLayout;
class QScrollArea;

// One tile of the home grid: a circle in the item's colour holding its icon, the title under it
// and the "New" badge when the item carries it. A tap opens the component.
class FnbHomeItem : public QWidget {
    Q_OBJECT
public:
    explicit FnbHomeItem(ComponentItem item, QWidget* parent = nullptr);
    const ComponentItem& item() const { return item_; }
    QSize sizeHint() const override { return {120, 108}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ComponentItem item_;
};

// The edition's home screen (route "/fnb_home_page", the dashboard tab and the tablet layout's
// home): app bar, set-up progress, banners, the grid of the user's components with the "more"
// tile, and the support box.
class FnbHomePage : public QWidget {
    Q_OBJECT
public:
    explicit FnbHomePage(QWidget* parent = nullptr);
    ~FnbHomePage() override;

    FnbHomeBloc* bloc() const { return bloc_; }
    const ComponentItem& configComponent() const { return configComponent_; }
    // The badge of the unsynced-orders action: none below 1, "9+" from 10.
    static QString unsyncedBadge(std::int64_t count);
    QWidget* appBar() const { return appBar_; }

private:
    void rebuildGrid();
    void rebuildProgress();
    QWidget* buildAppBar();

    FnbHomeBloc* bloc_ = nullptr;
    ComponentItem configComponent_;
    QWidget* appBar_ = nullptr;
    QWidget* grid_ = nullptr;
    QWidget* progress_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    AssistantFloatButtonManager* assistant_ = nullptr;
};
