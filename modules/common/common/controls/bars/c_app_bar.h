#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}
class CAppBarElement;
class QHBoxLayout;

struct CAppBarFields {
    std::optional<QString> title;
    bool centerTitle = false;
    std::optional<QColor> foregroundColor;  // white
    std::optional<QColor> backgroundColor;  // the palette's app-bar colour
    QWidget* flexibleSpace = nullptr;       // drawn behind the bar (a gradient, a picture)
    // Asked before the back (or close) button leaves the page; the page stays unless it yields
    // true.
    std::function<QCoro::Task<bool>()> onBack;
    QWidget* searchBar = nullptr;  // shown in place of the plain title
    std::vector<CAppBarElement*> actions;
    double rightPadding = 0;     // after the last action
    QWidget* leading = nullptr;  // replaces the back or close button
    std::optional<double> leadingWidth;
    QWidget* titleWidget = nullptr;  // replaces the whole title area
};

// Every page's top bar, 56 high. Where it stands decides its back control: none on the first page
// (the title then starts 16 in), a close cross on a page shown as a dialog on a tablet, else a
// back arrow; either asks onBack first, then records "CAppBar.back" and closes the page, when its
// navigator could close a route when the button was pressed. Every action but the last has 4 on
// its left on tablets; the last also has rightPadding on its right.
class CAppBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;

    explicit CAppBar(CAppBarFields fields, QWidget* parent = nullptr);
    ~CAppBar() override;

    const CAppBarFields& fields() const { return f_; }
    // The automatic back or close button (nullptr when there is none or `leading` replaces it).
    QWidget* backButton() const { return back_; }
    bool showsCloseButton() const { return backIsClose_; }
    QWidget* titleView() const { return title_; }
    // The left inset of the title area (16 on the first page, else 0).
    int titleInset() const;
    // The margins each action got (left, right), in order.
    std::vector<std::pair<int, int>> actionInsets() const;

    // The back handler (also the close button's).
    QCoro::Task<void> onPop();

    // Lays the bar out again for where it stands now (first page, dialog, tablet).
    void refreshForContext();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CAppBarFields f_;
    QHBoxLayout* row_ = nullptr;
    QWidget* leadingSlot_ = nullptr;
    QWidget* titleArea_ = nullptr;
    QWidget* title_ = nullptr;
    QWidget* actionsBox_ = nullptr;
    QWidget* back_ = nullptr;
    bool backIsClose_ = false;
    std::optional<bool> lastCanGoBack_;
    std::optional<bool> lastClose_;
    std::optional<bool> lastTablet_;
};
