#pragma once

#include "common/controls/layout/edge_insets.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;
class QLineEdit;
class QToolButton;

// How a search bar shows: always a field, or a search icon that expands into the field.
struct CSearchBarMode {
    bool collapsible = false;
    bool startAsButton = false;
    // true when the bar collapses to the button, false when the button expands.
    std::function<void(bool)> onToggle;
    bool autofocus = false;
    std::function<void()> onTap;
    bool readOnly = false;
    std::optional<QColor> buttonColor;  // white

    bool isAlwaysBar() const { return !collapsible || !startAsButton; }
    CSearchBarMode copyWith(bool newStartAsButton, std::function<void(bool)> newOnToggle) const;
};

// The bar's trailing controls and what clearing does.
struct CSearchBarActionConfig {
    bool clearOnlyWithText = true;
    bool resetOnClear = true;
    bool showScan = false;
    std::function<void()> onScan;  // replaces the built-in scan flow entirely
    std::vector<QWidget*> actions;
};

struct CSearchBarDecoration {
    bool borderless = false;
    std::optional<double> width;
    QColor fillColor = Qt::white;
    std::optional<double> borderRadius;
    std::optional<EdgeInsets> prefixPadding;  // 16 left and right

    // Only the border flag and the fill are kept: radius and prefix padding fall back.
    CSearchBarDecoration copyWith(std::optional<double> newWidth) const;
};

// The one search field of the application. It reports the text to search for through onSearch
// when the user presses Search, when typing pauses for `debounce`, when the text is cleared and
// when a code is scanned into it. Each of these runs the search once: submit and clear drop a
// pending pause, so a page never gets the same search twice nor two first-page loads at once.
class CSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString hintText;
        std::function<void(const QString&)> onSearch;
        CSearchBarActionConfig actionConfig;
        CSearchBarDecoration decoration;
        CSearchBarMode mode;
        std::optional<std::chrono::milliseconds> debounce;
        bool hidePrefixIcon = false;
        QString initialText;
    };

    // The camera flow the scan button opens; the module that owns the camera pages installs it.
    // It calls back with the code read, or not at all when the user leaves without one.
    using ScanFlow = std::function<void(QWidget* context, std::function<void(const QString&)>)>;
    static void setScanFlow(ScanFlow flow);
    // The installed flow (empty when none), for pages whose scan answer is no search text.
    static const ScanFlow& scanFlow();

    explicit CSearchBar(Fields fields, QWidget* parent = nullptr);
    ~CSearchBar() override;

    QString text() const;
    // Sets the text as typing would (the pause starts again when a debounce is set).
    void typeText(const QString& text);
    void submit();
    void clear();
    void scan();
    void expand();

    bool isButton() const { return isButton_; }
    bool showsClear() const;
    bool hasPendingSearch() const;
    QLineEdit* field() const { return field_; }
    QToolButton* clearButton() const { return clear_; }
    QToolButton* scanButton() const { return scan_; }
    QToolButton* searchButton() const { return button_; }
    const Fields& fields() const { return f_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited();
    void cancelPending();
    void refresh();
    void collapse();
    void search(const QString& text);

    Fields f_;
    QLineEdit* field_;
    QWidget* fieldBox_;
    QToolButton* button_;
    QToolButton* clear_;
    QToolButton* scan_ = nullptr;
    bool isButton_;
    bool hasText_;
    std::unique_ptr<ClockTimer> debounceTimer_;
};
