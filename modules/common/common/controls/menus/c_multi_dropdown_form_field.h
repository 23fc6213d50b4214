#pragma once

#include "common/controls/fields/c_form.h"
#include "common/controls/layout/edge_insets.h"
#include "common/controls/theme/text_style.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// How the chosen items show in the field when rows are custom (chips).
struct MultiSelectionStyle {
    QColor background = QColor::fromRgba(0xFFE0E0E0);
    double spacing = 8;
    double runSpacing = 12;
    double radius = 12;
    bool wrap = false;
    QString separator = QStringLiteral(", ");
};

// The open list of a multi-select: a select-all row, then one row per option with a check on
// the chosen ones. A tap toggles and the list stays open.
class MultiSelectList : public QWidget {
    Q_OBJECT

public:
    using RowBuilder = std::function<QWidget*(int index, std::function<void()> toggle)>;
    using SelectAllBuilder =
        std::function<QWidget*(const QString& label, bool allChosen, std::function<void()> toggle)>;
    MultiSelectList(QStringList labels, std::vector<bool> chosen,
                    std::function<void(std::vector<bool>)> onChanged, RowBuilder rowBuilder = {},
                    SelectAllBuilder selectAllBuilder = {}, QWidget* parent = nullptr);

    const std::vector<bool>& chosen() const { return chosen_; }
    void toggle(int index);
    void toggleAll();
    bool allChosen() const;
    QString selectAllText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QStringList labels_;
    std::vector<bool> chosen_;
    std::function<void(std::vector<bool>)> onChanged_;
    RowBuilder rowBuilder_;
    SelectAllBuilder selectAllBuilder_;
    QWidget* inner_ = nullptr;
};

// The field of a multi-select over option indexes; CMultiDropdownFormField<T> maps them to items.
class CMultiDropdownView : public CFormFieldBase {
    Q_OBJECT

public:
    struct Look {
        std::optional<QString> title;
        std::optional<QString> hintText;
        std::optional<TextStyle> hintStyle;
        bool isRequired = false;
        std::optional<QColor> color;
        bool showUnderline = true;
        bool alignEnd = false;
        bool chips = false;  // custom rows: the chosen items show as chips
        MultiSelectionStyle selectionStyle;
        bool showClearButton = false;
        std::optional<EdgeInsets> contentPadding;
    };
    explicit CMultiDropdownView(Look look, QWidget* parent = nullptr);

    QString hintText() const;
    // The chosen labels as shown: joined by ", ".
    QString shownText() const;
    const std::vector<bool>& chosen() const { return chosen_; }
    const QStringList& labels() const { return labels_; }
    bool showsClearButton() const;
    QRectF clearButtonRect() const;
    // Opens the option list under the field.
    void open();
    MultiSelectList* openList() const { return list_; }
    // What the list's toggles and the clear button do.
    void setChosen(std::vector<bool> chosen);
    void clearChoice();

    QSize sizeHint() const override;

protected:
    void setOptions(QStringList labels, std::vector<bool> chosen);
    virtual void choiceChanged() = 0;
    virtual MultiSelectList::RowBuilder rowBuilder() { return {}; }
    virtual MultiSelectList::SelectAllBuilder selectAllBuilder() { return {}; }
    void errorChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF contentBox() const;

    Look look_;
    QStringList labels_;
    std::vector<bool> chosen_;
    QPointer<MultiSelectList> list_;
};

template <typename T>
struct CMultiDropdownFormFieldFields {
    std::vector<T> items;
    std::vector<T> selectedValues;
    std::optional<QString> title;
    std::optional<QString> hintText;  // "Chọn <title in lower case>", or "Chọn"
    std::optional<TextStyle> hintStyle;
    bool isRequired = false;
    std::function<QString(const T&)> itemLabel;
    std::function<void(const std::vector<T>&)> onChanged;
    std::function<std::optional<QString>(const std::vector<T>&)> validator;
    std::optional<QColor> color;
    bool showUnderline = true;
    bool alignEnd = false;
    std::function<QWidget*(const T& item, int index, std::function<void()> toggle)> itemBuilder;
    std::optional<MultiSelectionStyle> selectionStyle;
    bool showClearButton = false;
    std::optional<EdgeInsets> contentPadding;
    std::function<QWidget*(const QString& label, bool allChosen, std::function<void()> toggle)>
        selectAllBuilder;
};

// Several values in a form: the chosen labels on one line, the list with a select-all row, and
// validation only when its form validates. The owner's items and choice seed the options again
// (after the frame) when the number of items or the chosen values change; other changes keep
// the user's current choice.
template <typename T>
class CMultiDropdownFormField : public CMultiDropdownView {
public:
    using Fields = CMultiDropdownFormFieldFields<T>;
    explicit CMultiDropdownFormField(Fields fields, QWidget* parent = nullptr)
        : CMultiDropdownView(
              Look{.title = fields.title,
                   .hintText = fields.hintText,
                   .hintStyle = fields.hintStyle,
                   .isRequired = fields.isRequired,
                   .color = fields.color,
                   .showUnderline = fields.showUnderline,
                   .alignEnd = fields.alignEnd,
                   .chips = bool(fields.itemBuilder),
                   .selectionStyle = fields.selectionStyle.value_or(MultiSelectionStyle{}),
                   .showClearButton = fields.showClearButton,
                   .contentPadding = fields.contentPadding},
              parent),
          f_(std::move(fields)) {
        seed();
    }
    const Fields& fields() const { return f_; }
    std::vector<T> chosenValues() const {
        std::vector<T> out;
        for (std::size_t i = 0; i < f_.items.size() && i < chosen().size(); ++i) {
            if (chosen()[i]) out.push_back(f_.items[i]);
        }
        return out;
    }
    // The owner rebuilt the field.
    void rebuildWith(std::vector<T> items, std::vector<T> selectedValues) {
        const bool reseed = items.size() != f_.items.size() || selectedValues != f_.selectedValues;
        f_.items = std::move(items);
        f_.selectedValues = std::move(selectedValues);
        if (!reseed) return;
        QPointer<CMultiDropdownFormField> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->seed();
        });
    }

protected:
    std::optional<QString> runValidator() const override {
        return f_.validator ? f_.validator(chosenValues()) : std::nullopt;
    }
    void choiceChanged() override {
        if (f_.onChanged) {
            const auto cb = f_.onChanged;
            cb(chosenValues());
        }
    }
    MultiSelectList::RowBuilder rowBuilder() override {
        if (!f_.itemBuilder) return {};
        return [this](int index, std::function<void()> toggle) {
            return f_.itemBuilder(f_.items[std::size_t(index)], index, std::move(toggle));
        };
    }
    MultiSelectList::SelectAllBuilder selectAllBuilder() override { return f_.selectAllBuilder; }

private:
    void seed() {
        QStringList labels;
        std::vector<bool> chosen;
        for (const T& item : f_.items) {
            labels << (f_.itemLabel ? f_.itemLabel(item) : QString());
            chosen.push_back(std::find(f_.selectedValues.begin(), f_.selectedValues.end(), item) !=
                             f_.selectedValues.end());
        }
        setOptions(std::move(labels), std::move(chosen));
    }
    Fields f_;
};
