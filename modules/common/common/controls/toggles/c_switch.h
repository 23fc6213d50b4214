#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// An on/off toggle controlled by its owner: a tap reports the requested value and the knob moves
// only when the owner passes the new value back (setValue). The knob travels 16 pixels; the
// switch shows "on" while the knob is past the middle.
class CSwitch : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        bool value = false;
        std::function<void(bool)> onChanged;
        bool enabled = true;
        bool displayOnly = false;  // taps pass through to what lies under it; never reports
        std::optional<QColor> activeColor;  // the palette's primary
        QColor trackColor = QColor::fromRgba(0xFFE5E5E5);
        QColor trackBorderColor = QColor::fromRgba(0xFFD4D4D4);
    };

    explicit CSwitch(Fields fields, QWidget* parent = nullptr);

    bool value() const { return f_.value; }
    // The owner's value; the knob runs to it over KitTimings::switchToggle, reversing from where
    // it is when it was moving the other way.
    void setValue(bool value);
    void setEnabled(bool enabled);
    double knobOffset() const { return offset_; }
    bool showsOn() const { return offset_ > 8; }
    bool isAnimating() const;

    void tap();

    QSize sizeHint() const override { return QSize(36, 20); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Fields f_;
    double offset_ = 0;
    QVariantAnimation* anim_ = nullptr;
};
