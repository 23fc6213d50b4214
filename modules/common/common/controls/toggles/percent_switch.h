#pragma once

#include <QWidget>

#include <functional>
#include <optional>

struct PercentSwitchFields {
    bool isPercent = false;
    bool allowPercent = true;
    bool allowAmount = true;
    std::optional<double> value;  // a value box left of the buttons
    std::optional<double> minValueWidth;
    std::function<void(bool isPercent)> onChanged;
    std::function<void()> onTapValue;
};

// "%" and the shop's currency unit side by side, the current choice filled in the primary
// colour. A tap switches only when both choices are allowed; with one allowed the buttons only
// show the mode. With a value it is a compound input: the value box joined to the buttons.
class PercentSwitch : public QWidget {
    Q_OBJECT

public:
    using Fields = PercentSwitchFields;
    explicit PercentSwitch(Fields fields, QWidget* parent = nullptr);

    bool isPercent() const { return isPercent_; }
    // The owner passes its mode (taken when it differs).
    void setIsPercent(bool isPercent);
    void setValue(std::optional<double> value);
    QRectF percentButtonRect() const;
    QRectF amountButtonRect() const;
    QRectF valueRect() const;
    // What a tap on either button does.
    void tapButton(bool percentButton);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double valueWidth() const;

    Fields f_;
    bool isPercent_;
};
