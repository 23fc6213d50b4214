#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "dual_display/dual_display_bloc.h"

class OrderingStockCubit;
class QLabel;
class QVBoxLayout;
class CCountdownTimer;

namespace dual_display_page {

// The display's lengths are logical pixels at the main display's density, so the display looks
// the same in physical pixels on any monitor.
double displayScale(const QWidget* widget);

// The idle screen: the shop's picture (or nothing for a mirror, a note for a missing video) with
// the shop name and the greeting.
class ScreenSaver : public QWidget {
    Q_OBJECT
public:
    ScreenSaver(DualDisplaySettingDto settings, QString shopName, QWidget* parent = nullptr);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DualDisplaySettingDto settings_;
    QString shopName_;
};

// The order as a bill: lines (last first), their options and adjustments, then the totals.
class DualDisplayOrderPreview : public QWidget {
    Q_OBJECT
public:
    explicit DualDisplayOrderPreview(QWidget* parent = nullptr);
    void rebuild(const DualDisplayState& state);
    // The texts of the lines' rows, top to bottom (tests and screenshots read them).
    QStringList lineTexts() const;
    QString totalText() const;

private:
    QVBoxLayout* lines_;
    QVBoxLayout* summary_;
};

// The payment QR code with its amount, account and countdown. The countdown runs to the deadline
// the state fixed when the code arrived: drawing the panel again never restarts it.
class QrPayment : public QWidget {
    Q_OBJECT
public:
    QrPayment(const QrDataDto& qr, qint64 deadlineMs, bool timedOut, std::function<void()> onTimeout,
              QWidget* parent = nullptr);
    QString countdownText() const;
    qint64 deadlineMs() const { return deadlineMs_; }
    // "<orderValidIn> <n phút> <n giây>." for the time left; the minutes only when one is whole.
    static QString countdownLine(qint64 leftMs);

private:
    qint64 deadlineMs_;
    CCountdownTimer* countdown_ = nullptr;
};

// The payment area and the order side by side: the card-payment outcome, the QR code, or the
// shop's order picture.
class DualDisplayQrOrImage : public QWidget {
    Q_OBJECT
public:
    DualDisplayQrOrImage(DualDisplayBloc* bloc, QWidget* parent = nullptr);
    void rebuildArea(const DualDisplayState& state);
    DualDisplayOrderPreview* preview() const { return preview_; }
    QWidget* area() const { return area_; }

private:
    DualDisplayBloc* bloc_;
    QWidget* areaHost_;
    QWidget* area_ = nullptr;
    DualDisplayOrderPreview* preview_;
};

// What a product card shows of the stock: the stock quantity S (none: not tracked), the quantity
// the order holds Q and whether overselling is allowed O.
struct CardStock {
    std::optional<double> stock;
    std::optional<double> selected;
    bool allowOverselling = false;

    bool available() const;
    // "Còn: n", or empty when nothing is to be shown.
    QString stockText() const;
    // What a tap does: nothing, the not-enough toast, or the pick.
    enum class Tap { ignore, notEnough, pick };
    Tap tap() const;
};

// Product picking: the language bar, the category tabs, the product grid and the order.
class DualDisplayOrdering : public QWidget {
    Q_OBJECT
public:
    using Pick = std::function<void(const Product&)>;
    DualDisplayOrdering(DualDisplayBloc* bloc, OrderingStockCubit* stock, Pick pick,
                        QWidget* parent = nullptr);
    void rebuildCategories(const DualDisplayState& state);
    void rebuildProducts(const DualDisplayState& state);
    DualDisplayOrderPreview* preview() const { return preview_; }
    QWidget* grid() const { return grid_; }

private:
    DualDisplayBloc* bloc_;
    OrderingStockCubit* stock_;
    Pick pick_;
    QWidget* tabs_;
    QWidget* grid_;
    DualDisplayOrderPreview* preview_;
};

}  // namespace dual_display_page
