#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class Navigator;

struct CScaffoldFields {
    QWidget* body = nullptr;
    QWidget* appBar = nullptr;                     // normally a CAppBar
    QWidget* endDrawer = nullptr;                  // slides in from the right
    QWidget* floatingActionButton = nullptr;       // normally a CFloatingActionButton
    std::optional<QColor> backgroundColor;         // the palette's background
    bool hideKeyboardOnTap = false;                // a free tap drops the keyboard focus
    std::optional<bool> resizeToAvoidBottomInset;  // kept; a desktop has no on-screen keyboard
    QWidget* bottomNavigationBar = nullptr;
    bool safeArea = true;  // kept; a desktop window has no system insets
};

// The frame of a page: the app bar on top, the body, the bottom bar, the floating button 16 from
// the body's bottom right, and the end drawer over a scrim when opened. A page reaches its
// scaffold (to open the drawer) through CScaffold::of.
class CScaffold : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFabMargin = 16;
    static constexpr int kDrawerWidth = 304;

    explicit CScaffold(CScaffoldFields fields, QWidget* parent = nullptr);
    ~CScaffold() override;

    // The scaffold that holds `widget` (or is it), else nullptr.
    static CScaffold* of(const QWidget* widget);

    const CScaffoldFields& fields() const { return f_; }
    QColor effectiveBackground() const;

    void openEndDrawer();
    void closeEndDrawer();
    bool isEndDrawerOpen() const { return bool(drawerLayer_); }
    QWidget* drawerLayer() const { return drawerLayer_.data(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    class DrawerLayer;
    void relayout();

    CScaffoldFields f_;
    DrawerLayer* layer() const;
    QPointer<QWidget> drawerLayer_;
    QPointer<Navigator> backNavigator_;
    quint64 backHandler_ = 0;
};
