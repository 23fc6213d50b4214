#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class GuidedTourController;

// One entry of the home page's bottom bar. id −1 marks the entry that carries the feature
// introduction; title is read at every build, so the label follows the language.
struct CBottomNavBarItem {
    QString icon;        // SVG asset when not selected
    QString activeIcon;  // SVG asset when selected
    int id = 0;
    QWidget* page = nullptr;  // the section's page (the home page's business)
    std::function<QString()> title;
};

struct CBottomNavBarFields {
    int currentIndex = 0;
    std::vector<CBottomNavBarItem> items;
    std::function<void(int)> onTap;
    GuidedTourController* tooltipController = nullptr;
    QColor shadowColor = QColor(0, 0, 0, 31);  // black at 12 %
    double height = 56;
    double blurRadius = 2;
    double spreadRadius = 0;
    QPointF shadowOffset;
    bool showShadow = true;
};

// The home page's bottom bar: one equal slot per entry, the selected one in the primary colour.
// Until the preference "hasDisplayedIntro" is true, the entry with id −1 is drawn on a white
// highlight as wide as its caption and registered as step 1 of the guided tour, whose tooltip
// offers "Bỏ qua" (ends the tour and stores the preference) and "Tiếp tục" (opens the entry).
class CBottomNavBar : public QWidget {
    Q_OBJECT

public:
    explicit CBottomNavBar(CBottomNavBarFields fields, QWidget* parent = nullptr);

    // The window width shared by `count` entries.
    static double getItemWidth(int count);
    // The highlight's width for a caption (its caption-style width + 20), and the inset that
    // centres it in a slot (never below 0).
    static double highlightWidth(const QString& caption);
    static double highlightInset(double itemWidth, const QString& caption);

    const CBottomNavBarFields& fields() const { return f_; }
    void setCurrentIndex(int index);
    // Draws again (reads the preference again).
    void rebuild();
    // The slot of entry `index`, and whether it carries the introduction.
    QWidget* slotAt(int index) const;
    bool isFeatureSlot(int index) const;
    // The introduction's tooltip (what the tour shows), made for the feature entry.
    QWidget* buildIntroTooltip(int index);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tapItem(int index);

    CBottomNavBarFields f_;
    std::vector<QWidget*> slots_;
};
