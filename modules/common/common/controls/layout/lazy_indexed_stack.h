#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QStackedLayout;

// Shows one of several pages. A page is made only when it is first chosen and then kept alive
// (its state and scroll positions survive) while others are shown. The number of pages is fixed
// at creation: a different set of pages needs a new stack.
class LazyIndexedStack : public QWidget {
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget*()>;

    LazyIndexedStack(int index, std::vector<PageBuilder> children, QWidget* parent = nullptr);

    int index() const { return index_; }
    int count() const { return int(builders_.size()); }
    // An index outside the pages is refused (logged) and the current page stays.
    bool setIndex(int index);
    bool isActivated(int index) const;
    // The page at `index` once it has been made, else nullptr.
    QWidget* pageAt(int index) const;

private:
    void activate(int index);

    std::vector<PageBuilder> builders_;
    std::vector<bool> activated_;
    std::vector<QWidget*> pages_;  // empty boxes until activated
    QStackedLayout* stack_;
    int index_ = 0;
};
