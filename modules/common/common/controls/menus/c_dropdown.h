#pragma once

#include "common/controls/fields/c_form.h"
#include "common/controls/fields/input_decoration.h"
#include "common/controls/kit/kit_activity.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class CTooltip;
namespace QCoro {
template <typename T>
class Task;
}

// The list a dropdown opens: one entry per choice; a tap closes it with the entry's index.
class DropdownMenuList : public QWidget {
    Q_OBJECT

public:
    struct Options {
        std::optional<double> maxHeight;
        std::optional<double> maxEntryWidth;
        double minWidth = 112;
        double radius = 0;
        bool expandedEntries = true;
    };
    DropdownMenuList(const std::vector<QWidget*>& entries, Options options,
                     QWidget* parent = nullptr);
    int count() const { return int(entries_.size()); }
    QWidget* entry(int index) const { return entries_.at(std::size_t(index)); }
    // What a tap on entry `index` does.
    void choose(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QWidget*> entries_;
    Options options_;
};

enum class DropdownLook { button, outline, formField };

// The closed chooser and its list, over entries by index; CDropdownButton<T>,
// COutlineDropdown<T> and CDropdownFormField<T> map the entries to their items.
class CDropdownView : public CFormFieldBase {
    Q_OBJECT

public:
    struct Entry {
        QString label;
        bool secondary = false;  // drawn grey ("none")
        std::optional<QString> tooltip;
    };
    struct Look {
        DropdownLook kind = DropdownLook::button;
        bool showUnderline = true;
        bool isExpanded = false;
        bool fixedTextScale = false;
        std::optional<QString> hint;
        TextAlign textAlign = TextAlign::left;
        bool enabled = true;
        std::optional<QString> title;
        bool isRequired = false;
        std::optional<EdgeInsets> contentPadding;
        std::optional<InputDecoration> decoration;
        QString identifier;
    };

    explicit CDropdownView(Look look, QWidget* parent = nullptr);
    ~CDropdownView() override;

    const Look& look() const { return look_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int selectedEntry() const { return selected_; }
    // The text the closed chooser shows: the chosen entry's label, else the hint.
    QString shownText() const;
    bool showsHint() const;
    bool canOpen() const;
    // The info icon of the chosen entry (form field with tooltips), else nullptr.
    CTooltip* infoTooltip() const { return tooltip_; }
    // Opens the list under the chooser (nothing when it cannot open).
    void open();
    // What choosing entry `index` in the list does.
    void chooseEntry(int index);
    // The list while it is open, else nullptr.
    DropdownMenuList* openList() const { return list_; }

    QSize sizeHint() const override;

protected:
    void setEntries(std::vector<Entry> entries, int selected);
    void setValidatorHook(std::function<std::optional<QString>()> hook) {
        validator_ = std::move(hook);
    }
    virtual void entryChosen(int index) = 0;
    std::optional<QString> runValidator() const override;
    void errorChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class DropdownMenuList;
    QRectF contentBox() const;
    double iconSize() const;
    void placeTooltip();

    Look look_;
    std::vector<Entry> entries_;
    int selected_ = -1;
    std::function<std::optional<QString>()> validator_;
    CTooltip* tooltip_ = nullptr;
    DropdownMenuList* list_ = nullptr;
    bool pressed_ = false;
};

// ---- the three single-choice pickers ---------------------------------------------------------

template <typename T>
struct CDropdownButtonFields {
    std::optional<T> value;
    std::vector<T> items;
    std::function<QString(const T&)> itemLabel;
    std::function<void(const T&)> onChanged;
    bool showUnderline = true;
    bool isExpanded = false;
    bool fixedTextScale = false;
    std::optional<QString> hint;
};

// The compact inline chooser: the chosen label in the accent colour with an expand glyph. A
// choice is recorded ("CDropdownButton", the label) and reported.
template <typename T>
class CDropdownButton : public CDropdownView {
public:
    using Fields = CDropdownButtonFields<T>;
    explicit CDropdownButton(Fields fields, QWidget* parent = nullptr,
                             DropdownLook kind = DropdownLook::button)
        : CDropdownView(Look{.kind = kind,
                             .showUnderline = kind == DropdownLook::button && fields.showUnderline,
                             .isExpanded = kind == DropdownLook::outline || fields.isExpanded,
                             .fixedTextScale = fields.fixedTextScale,
                             .hint = kind == DropdownLook::button ? fields.hint : std::nullopt},
                        parent),
          f_(std::move(fields)) {
        rebuild();
    }
    const Fields& fields() const { return f_; }
    void setValue(const std::optional<T>& value) {
        f_.value = value;
        rebuild();
    }

protected:
    virtual QString target() const { return QStringLiteral("CDropdownButton"); }
    void entryChosen(int index) override {
        const bool valid = index >= 0 && index < int(f_.items.size());
        KitActivity::track(ActivityType::select, target(),
                           valid ? label(f_.items[std::size_t(index)]) : QStringLiteral("null"));
        if (valid && f_.onChanged) {
            const auto cb = f_.onChanged;
            cb(f_.items[std::size_t(index)]);
        }
    }

private:
    QString label(const T& item) const { return f_.itemLabel ? f_.itemLabel(item) : QString(); }
    void rebuild() {
        std::vector<Entry> entries;
        int selected = -1;
        for (std::size_t i = 0; i < f_.items.size(); ++i) {
            entries.push_back({label(f_.items[i])});
            if (f_.value && f_.items[i] == *f_.value) selected = int(i);
        }
        setEntries(std::move(entries), selected);
    }
    Fields f_;
};

// The chooser drawn as a white card with a soft shadow (always expanded, no hint). A choice is
// recorded as "COutlineDropdown".
template <typename T>
class COutlineDropdown : public CDropdownButton<T> {
public:
    using Fields = CDropdownButtonFields<T>;
    explicit COutlineDropdown(Fields fields, QWidget* parent = nullptr)
        : CDropdownButton<T>(std::move(fields), parent, DropdownLook::outline) {}

protected:
    QString target() const override { return QStringLiteral("COutlineDropdown"); }
};

template <typename T>
struct CDropdownFormFieldFields {
    std::vector<T> items;
    std::optional<T> value;
    bool enabled = true;  // false: it does not open
    std::optional<QString> title;
    std::optional<QString> hintText;  // "Chọn <title in lower case>", or "Chọn"
    bool isRequired = false;
    std::function<QString(const T&)> itemLabel;
    std::function<void(const std::optional<T>&)> onChanged;  // "all" and "none" pass nothing
    std::function<std::optional<QString>(const std::optional<T>&)> validator;
    std::function<std::optional<QString>(const T&)> itemTooltip;
    bool showAll = false;   // a first entry "Tất cả" standing for no value
    bool showNone = false;  // a first entry "Không chọn" (ignored with showAll)
    TextAlign textAlign = TextAlign::left;
    QString semanticsIdentifier;
    std::optional<InputDecoration> decoration;
    std::optional<EdgeInsets> contentPadding;
};

QString cDropdownHintText(const std::optional<QString>& hintText,
                          const std::optional<QString>& title);
QString cDropdownAllText();
QString cDropdownNoneText();

// The chooser as a form field: title, hint, an optional first entry "all" or "none", an info
// icon with the item's tooltip, validation with its form. Choices are not recorded.
template <typename T>
class CDropdownFormField : public CDropdownView {
public:
    using Fields = CDropdownFormFieldFields<T>;
    explicit CDropdownFormField(Fields fields, QWidget* parent = nullptr)
        : CDropdownView(Look{.kind = DropdownLook::formField,
                             .showUnderline = true,
                             .isExpanded = true,
                             .hint = cDropdownHintText(fields.hintText, fields.title),
                             .textAlign = fields.textAlign,
                             .enabled = fields.enabled && bool(fields.onChanged),
                             .title = fields.title,
                             .isRequired = fields.isRequired,
                             .contentPadding = fields.contentPadding,
                             .decoration = fields.decoration,
                             .identifier = fields.semanticsIdentifier},
                        parent),
          f_(std::move(fields)) {
        setValidatorHook([this]() -> std::optional<QString> {
            return f_.validator ? f_.validator(f_.value) : std::nullopt;
        });
        rebuild();
    }
    const Fields& fields() const { return f_; }
    void setValue(const std::optional<T>& value) {
        f_.value = value;
        rebuild();
    }
    // Entries before the items ("all" or "none").
    int leadingEntries() const { return f_.showAll || f_.showNone ? 1 : 0; }

protected:
    void entryChosen(int index) override {
        if (!f_.onChanged) return;
        const int item = index - leadingEntries();
        const auto cb = f_.onChanged;
        if (item >= 0 && item < int(f_.items.size())) {
            cb(f_.items[std::size_t(item)]);
        } else {
            cb(std::nullopt);
        }
    }

private:
    void rebuild() {
        std::vector<Entry> entries;
        if (f_.showAll) {
            entries.push_back({cDropdownAllText()});
        } else if (f_.showNone) {
            entries.push_back({cDropdownNoneText(), true});
        }
        int selected = f_.value ? -1 : (leadingEntries() ? 0 : -1);
        for (std::size_t i = 0; i < f_.items.size(); ++i) {
            Entry e{f_.itemLabel ? f_.itemLabel(f_.items[i]) : QString()};
            if (f_.itemTooltip) e.tooltip = f_.itemTooltip(f_.items[i]).value_or(QString());
            entries.push_back(std::move(e));
            if (f_.value && f_.items[i] == *f_.value) selected = int(i) + leadingEntries();
        }
        setEntries(std::move(entries), selected);
    }
    Fields f_;
};
