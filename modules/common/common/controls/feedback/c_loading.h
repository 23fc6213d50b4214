#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QVariantAnimation;

// The three-dot bouncing loader: three dots growing and shrinking one after the other over one
// cycle (KitTimings::loaderCycle); a still frame when the cycle is zero.
class CThreeBounce : public QWidget {
    Q_OBJECT

public:
    explicit CThreeBounce(double size, QColor color = QColor::fromRgba(0xFFFC732B),
                          QWidget* parent = nullptr);
    double dotSize() const { return size_; }
    // Scale of dot i (0…2) at phase t of the cycle (0…1).
    static double dotScale(int i, double t);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double size_;
    QColor color_;
    double phase_ = 0.45;  // the still frame: all three dots showing
    QVariantAnimation* anim_ = nullptr;
};

enum class CLoadingType { standard, more, skeleton };

// The loading views: the standard centred loader with an optional message, the load-more row
// under a list (56 high, or 56 wide for a horizontal list), and the skeleton area whose content
// draws grey placeholders and takes no input while loading.
class CLoading : public QWidget {
    Q_OBJECT

public:
    explicit CLoading(const QString& message = {}, QWidget* parent = nullptr);
    static CLoading* more(bool vertical = false, QWidget* parent = nullptr);
    static CLoading* skeleton(QWidget* child, bool isLoading, QWidget* parent = nullptr);

    CLoadingType type() const { return type_; }
    QString message() const { return message_; }
    bool isLoading() const { return isLoading_; }
    bool vertical() const { return vertical_; }
    QWidget* child() const { return child_; }
    // Skeleton kind: switches the placeholders on or off.
    void setLoading(bool isLoading);

private:
    CLoading(CLoadingType type, QWidget* parent);
    CLoadingType type_ = CLoadingType::standard;
    QString message_;
    QWidget* child_ = nullptr;
    bool isLoading_ = false;
    bool vertical_ = false;
};

// True when the nearest enclosing CLoading is a skeleton whose loading flag is set.
bool isSkeletonLoading(const QWidget* widget);

// The centred error state of a page or list: the error glyph, the message (3 lines at most) and,
// with a retry action, a 150-wide retry button.
class CError : public QWidget {
    Q_OBJECT

public:
    CError(const QString& message, std::function<void()> onRetry = {}, QWidget* parent = nullptr);
    QString message() const { return message_; }
    bool hasRetry() const { return bool(onRetry_); }

private:
    QString message_;
    std::function<void()> onRetry_;
};
