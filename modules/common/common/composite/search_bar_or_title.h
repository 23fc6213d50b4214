#pragma once

#include "common/composite/c_search_bar.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// An app bar's title and search bar side by side, or one instead of the other. Wider than 500 px
// both show; narrower, an expanded bar takes the title's place. A bar that is always a bar gets
// 0.3 of the window's width next to a title a quarter as wide.
class SearchBarOrTitle : public QWidget {
    Q_OBJECT
public:
    SearchBarOrTitle(CSearchBar::Fields bar, std::optional<QString> title,
                     std::optional<double> rightPadding = std::nullopt, QWidget* parent = nullptr);

    CSearchBar* bar() const { return bar_; }
    QWidget* titleLabel() const { return title_; }
    bool isWide() const { return wide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    double windowWidth() const;

    CSearchBar::Fields fields_;
    std::optional<QString> titleText_;
    std::optional<double> rightPadding_;
    bool showSearchBar_;
    bool wide_ = false;
    bool built_ = false;
    QPointer<CSearchBar> bar_;
    QPointer<QWidget> title_;
};
