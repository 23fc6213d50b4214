#pragma once

#include "common/controls/kit/kit_activity.h"
#include "common/controls/layout/edge_insets.h"
#include "common/controls/layout/spacing_layout.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

class CText;

// How a chosen value is written in the activity trail.
template <typename T>
QString kitValueText(const T& value) {
    if constexpr (std::is_convertible_v<T, QString>) {
        return QString(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(value);
    } else if constexpr (std::is_enum_v<T>) {
        return QString::number(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return QVariant::fromValue(value).toString();
    }
}

// The drawing and input of a radio button; CRadio<T> adds the value.
class CRadioButton : public QWidget {
    Q_OBJECT

public:
    struct Look {
        bool enabled = true;
        bool ignoring = false;  // taps pass to the owner
        bool compact = false;
        std::optional<double> size;  // width of the button's box
    };
    CRadioButton(const Look& look, QWidget* parent);

    bool isSelected() const { return selected_; }
    bool isEnabledLook() const { return look_.enabled; }
    void tap();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void setSelected(bool selected);
    // Called when the user chooses this (not yet chosen, enabled) button.
    virtual void chosen() = 0;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Look look_;
    bool selected_ = false;
};

// A radio button for one value of a group; controlled: a choice is reported and the owner
// passes the group's value back.
template <typename T>
class CRadio : public CRadioButton {
public:
    struct Fields {
        T value{};
        std::optional<T> groupValue;
        std::function<void(const T&)> onChanged;
        bool enabled = true;
        bool ignoring = false;
        bool compact = false;
        std::optional<double> size;
    };
    explicit CRadio(Fields fields, QWidget* parent = nullptr)
        : CRadioButton({fields.enabled, fields.ignoring, fields.compact, fields.size}, parent),
          f_(std::move(fields)) {
        setSelected(f_.groupValue && *f_.groupValue == f_.value);
    }

    const T& value() const { return f_.value; }
    void setGroupValue(const std::optional<T>& groupValue) {
        f_.groupValue = groupValue;
        setSelected(groupValue && *groupValue == f_.value);
    }

protected:
    void chosen() override {
        KitActivity::track(ActivityType::toggle, QStringLiteral("CRadio"), kitValueText(f_.value));
        if (f_.onChanged) {
            const auto report = f_.onChanged;
            report(f_.value);
        }
    }

private:
    Fields f_;
};

// The layout of a radio row: radio, gap, title, trailing, optional divider; the whole row is the
// tap target.
class CRadioListTileBase : public QWidget {
    Q_OBJECT

public:
    struct Look {
        bool enabled = true;
        bool expandTitle = false;
        std::optional<EdgeInsets> radioPadding;
        std::optional<EdgeInsets> titlePadding;  // 10 above and below
        double spacing = 15;
        CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
        QWidget* trailing = nullptr;
        bool showDivider = false;
        bool compact = false;
    };
    void tap();
    CText* titleText() const { return titleText_; }
    QWidget* radioWidget() const { return radio_; }

protected:
    CRadioListTileBase(const Look& look, QWidget* parent);
    // Builds the row around `radio` and `title` (either may be absent).
    void assemble(QWidget* radio, const std::optional<QString>& titleText, QWidget* titleWidget);
    virtual void tapped() = 0;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Look look_;

private:
    QWidget* radio_ = nullptr;
    CText* titleText_ = nullptr;
    bool pressed_ = false;
};

template <typename T>
class CRadioListTile : public CRadioListTileBase {
public:
    struct Fields {
        T value{};
        std::optional<T> groupValue;
        std::function<void(const T&)> onChanged;
        bool enabled = true;
        std::function<QString(const T&)> titleBuilder;         // the title as text
        std::function<QWidget*(const T&)> titleWidgetBuilder;  // used without titleBuilder
        bool expandTitle = false;
        std::optional<EdgeInsets> radioPadding;
        std::optional<EdgeInsets> titlePadding;
        double spacing = 15;
        CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
        QWidget* trailing = nullptr;
        bool showDivider = false;
        bool compact = false;
    };
    explicit CRadioListTile(Fields fields, QWidget* parent = nullptr)
        : CRadioListTileBase({fields.enabled, fields.expandTitle, fields.radioPadding,
                              fields.titlePadding, fields.spacing, fields.crossAxisAlignment,
                              fields.trailing, fields.showDivider, fields.compact},
                             parent),
          f_(std::move(fields)) {
        typedRadio_ = new CRadio<T>({.value = f_.value,
                                     .groupValue = f_.groupValue,
                                     .enabled = f_.enabled,
                                     .ignoring = true,
                                     .compact = f_.compact,
                                     .size = 20});
        std::optional<QString> text;
        QWidget* titleWidget = nullptr;
        if (f_.titleBuilder) {
            text = f_.titleBuilder(f_.value);
        } else if (f_.titleWidgetBuilder) {
            titleWidget = f_.titleWidgetBuilder(f_.value);
        }
        title_ = text;
        assemble(typedRadio_, text, titleWidget);
    }

    const T& value() const { return f_.value; }
    void setGroupValue(const std::optional<T>& groupValue) {
        f_.groupValue = groupValue;
        typedRadio_->setGroupValue(groupValue);
    }
    CRadio<T>* radio() const { return typedRadio_; }

protected:
    void tapped() override {
        KitActivity::track(ActivityType::tap, QStringLiteral("CRadioListTile ") +
                                                  title_.value_or(QStringLiteral("null")));
        if (f_.onChanged) {
            const auto report = f_.onChanged;
            report(f_.value);
        }
    }

private:
    Fields f_;
    CRadio<T>* typedRadio_ = nullptr;
    std::optional<QString> title_;
};
