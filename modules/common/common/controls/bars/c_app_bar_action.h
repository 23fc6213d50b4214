#pragma once

#include "common/controls/images/c_icon.h"
#include "common/controls/tooltips/c_tooltip.h"
#include "common/models/select_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CText;

// What every element of an app bar's action list has: a tooltip (text, or a view that wins over
// it), what opens the tooltip, and an accessibility identifier (for UI automation).
struct CAppBarElementFields {
    std::optional<QString> tooltip;
    QWidget* tooltipWidget = nullptr;
    CTooltipTriggerMode triggerMode = CTooltipTriggerMode::longPress;
    std::optional<QString> identifier;
};

class CAppBarElement : public QWidget {
    Q_OBJECT

public:
    const CAppBarElementFields& element() const { return element_; }

protected:
    explicit CAppBarElement(CAppBarElementFields element, QWidget* parent = nullptr);
    // `view` inside the element's tooltip (below left, white, with an arrow) when it has one.
    QWidget* withTooltip(QWidget* view);

    CAppBarElementFields element_;
};

// The fields of an app-bar action, element fields first. `onSelected` is the internal choice
// callback: it receives the whole updated entry list (the ready-made forms adapt it).
struct CAppBarActionFields {
    std::optional<QString> tooltip;
    QWidget* tooltipWidget = nullptr;
    CTooltipTriggerMode triggerMode = CTooltipTriggerMode::longPress;
    std::optional<QString> identifier;

    std::optional<QString> label;
    std::optional<CIconSpec> icon;
    std::function<void()> onTap;
    std::optional<QColor> color;
    std::function<QList<SelectModel>()> options;
    std::function<void(const QList<SelectModel>&)> onSelected;
    bool multiselect = false;
    bool isTablet = false;
    std::optional<double> barWidth;
    std::optional<QString> badge;
    bool redDot = false;
    std::optional<double> shape;  // corner radius of the option menu
    std::optional<QString> title;
};

struct CAppBarActionIconArgs {
    std::optional<QString> badge;
    std::optional<QString> identifier;
    std::optional<QString> title;
    std::optional<QString> tooltip;
};
struct CAppBarActionFilterArgs {
    std::optional<double> barWidth;
    bool isTablet = false;
    std::function<void(const QList<SelectModel>&)> onSelected;
    std::function<void()> onTap;
    std::function<QList<SelectModel>()> options;
    bool redDot = false;
};
struct CAppBarActionMoreArgs {
    std::optional<QColor> color;
    std::optional<double> shape;
};
struct CAppBarActionPrintArgs {
    std::function<void(const SelectModel&)> onSelected;
    std::function<void()> onTap;
    std::function<QList<SelectModel>()> options;
};
struct CAppBarActionConfigArgs {
    bool multiselect = false;
    std::function<void(const QList<SelectModel>&)> onSelected;
    std::function<void()> onTap;
    std::function<QList<SelectModel>()> options;
};
struct CAppBarActionInfoArgs {
    std::function<void()> onTap;
    QWidget* tooltipWidget = nullptr;
};

// A button of the app bar: an icon (with an optional count badge, red dot and caption), a text,
// or, on tablets with options, a selection box. With options a tap opens a menu of them (or, with
// multiselect, a dialog of check boxes); each choice starts from a fresh, fully deselected copy
// of the entries, so the page redraws with what the callback gives it.
class CAppBarAction : public CAppBarElement {
    Q_OBJECT

public:
    explicit CAppBarAction(CAppBarActionFields fields, QWidget* parent = nullptr);

    static CAppBarAction* setup(std::function<void()> onTap);
    using IconArgs = CAppBarActionIconArgs;
    static CAppBarAction* icon(const CIconSpec& icon, std::function<void()> onTap,
                               IconArgs args = {});
    using FilterArgs = CAppBarActionFilterArgs;
    static CAppBarAction* filter(FilterArgs args = {});
    static CAppBarAction* search(std::function<void()> onTap);
    using MoreArgs = CAppBarActionMoreArgs;
    static CAppBarAction* more(std::function<void(const SelectModel&)> onSelected,
                               std::function<QList<SelectModel>()> options, MoreArgs args = {});
    static CAppBarAction* label(const QString& label, std::function<void()> onTap);
    static CAppBarAction* save(std::function<void()> onTap);
    using PrintArgs = CAppBarActionPrintArgs;
    static CAppBarAction* print(PrintArgs args = {});
    using ConfigArgs = CAppBarActionConfigArgs;
    static CAppBarAction* config(ConfigArgs args = {});
    static CAppBarAction* delete_(std::function<void()> onTap);
    static CAppBarAction* create(std::function<void()> onTap);
    using InfoArgs = CAppBarActionInfoArgs;
    static CAppBarAction* info(InfoArgs args = {});
    static CAppBarAction* notification(const std::optional<QString>& badge,
                                       std::function<void()> onTap);
    static CAppBarAction* scan(std::function<void()> onTap);

    const CAppBarActionFields& fields() const { return f_; }
    std::optional<QString> title() const { return f_.title; }
    // The plain button (the tap target), the tooltip around it, the badge and the red dot.
    QWidget* button() const { return button_; }
    CTooltip* tooltipView() const { return tooltip_; }
    QWidget* badgeView() const { return badge_; }
    QWidget* redDotView() const { return redDot_; }

    // What a tap on the plain button does.
    void tap();
    // Opens the option menu (awaited by nobody: the choice goes to the callback).
    void openMenu();
    void openMultiChoiceDialog();
    // The choice of the menu: the entry with `id` selected in a fresh, deselected copy.
    void choose(const QString& id);

private:
    QWidget* buildPlainButton(bool withCaption);

    CAppBarActionFields f_;
    QWidget* button_ = nullptr;
    CTooltip* tooltip_ = nullptr;
    QWidget* badge_ = nullptr;
    QWidget* redDot_ = nullptr;
};

// An element the page builds itself from its own state; rebuild() asks the builder again.
class CAppBarBuilder : public CAppBarElement {
    Q_OBJECT

public:
    explicit CAppBarBuilder(std::function<QWidget*()> builder, QWidget* parent = nullptr);
    void rebuild();
    QWidget* built() const { return built_; }

private:
    std::function<QWidget*()> builder_;
    QWidget* built_ = nullptr;
};
