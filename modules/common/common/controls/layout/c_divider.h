#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A horizontal line of `thickness` (1 when absent) centred in a box `height` high; a height below
// the thickness still shows the whole line.
struct CDividerFields {
    double height = 0;
    QColor color = QColor::fromRgba(0xFFEBEBEB);
    std::optional<double> indent;
    std::optional<double> endIndent;
    std::optional<double> thickness;
};

class CDivider : public QWidget {
    Q_OBJECT

public:
    using Fields = CDividerFields;
    explicit CDivider(Fields fields = {}, QWidget* parent = nullptr);
    // A thick band in the page background between sections.
    static CDivider* largeSpace(QWidget* parent = nullptr);

    const Fields& fields() const { return f_; }
    double effectiveThickness() const { return f_.thickness.value_or(1); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fields f_;
};

struct CVerticalDividerFields {
    double width = 0;
    QColor color = QColor::fromRgba(0xFFEBEBEB);
    std::optional<double> indent;
    std::optional<double> endIndent;
    std::optional<double> thickness;
};

class CVerticalDivider : public QWidget {
    Q_OBJECT

public:
    using Fields = CVerticalDividerFields;
    explicit CVerticalDivider(Fields fields = {}, QWidget* parent = nullptr);
    static CVerticalDivider* space(QWidget* parent = nullptr);
    static CVerticalDivider* indented(QWidget* parent = nullptr);
    static CVerticalDivider* largeSpace(QWidget* parent = nullptr);

    const Fields& fields() const { return f_; }
    double effectiveThickness() const { return f_.thickness.value_or(1); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fields f_;
};
