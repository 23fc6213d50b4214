#pragma once

#include <QList>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "common/models/select_model.h"

class QComboBox;

// The tabs of the product grid: a column of category buttons (grid layout) or a dropdown (list
// layout). Both offer the tabs of `allTabs` that `visibleTabIds` lets through and report a choice
// by its position in `allTabs`, not among the tabs shown.
class OrderingProductCategories : public QWidget {
    Q_OBJECT
public:
    // Positions in `allTabs` of the tabs shown, in order.
    static std::vector<int> visibleIndices(const QList<SelectModel>& allTabs,
                                           const std::optional<QSet<QString>>& visibleTabIds);

    OrderingProductCategories(const QList<SelectModel>& allTabs,
                              const std::optional<QSet<QString>>& visibleTabIds, int tabIndex,
                              std::function<void(int)> onChangeTab, bool tablet = true,
                              QWidget* parent = nullptr);
    const std::vector<QPushButton*>& buttons() const { return buttons_; }

private:
    std::vector<QPushButton*> buttons_;
};

// The list layout's tab chooser.
class OrderingProductCategoryDropdown : public QWidget {
    Q_OBJECT
public:
    OrderingProductCategoryDropdown(const QList<SelectModel>& allTabs,
                                    const std::optional<QSet<QString>>& visibleTabIds,
                                    int tabIndex, std::function<void(int)> onChangeTab,
                                    QWidget* parent = nullptr);
    QComboBox* box() const { return box_; }
    // A choice among the entries shown.
    void choose(int shownIndex);

private:
    QList<SelectModel> allTabs_;
    std::vector<int> shown_;
    std::function<void(int)> onChangeTab_;
    QComboBox* box_ = nullptr;
};
