#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class BarcodeCapture;
class OrderScanCubit;
class QWidget;
struct OrderingMachines;
namespace QCoro {
template <typename T>
class Task;
}

// The keyboard-wedge scanner of an order screen. A scanner types into whatever has the focus,
// so its keys are taken at the application and kept only while they are meant for the screen
// (the focus is the screen or inside it, or nothing has the focus and the key went to the
// screen's window). A finished burst becomes one scanned code.
class OrderingScanInput : public QObject {
    Q_OBJECT
public:
    // `machines` outlives this object (the screen owns both).
    OrderingScanInput(QWidget* screen, OrderingMachines* machines);
    ~OrderingScanInput() override;

    // A scanned (or typed) code: an order code ("zentil…", "zalo…") goes to the screen's order
    // scan and never to the product lookup; anything else is looked up as a product barcode or
    // a scale label and, when found and in stock, goes on the order with its badge.
    void handle(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> addScanned(QString text);

    QPointer<QWidget> screen_;
    OrderingMachines* machines_;
    std::unique_ptr<BarcodeCapture> capture_;
    // The screen's own order scan, made on the first scanned order code.
    OrderScanCubit* orderScan_ = nullptr;
};
