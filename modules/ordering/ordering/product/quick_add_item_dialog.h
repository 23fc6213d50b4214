#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "ordering/product/quick_add_item_form.h"

class CButton;
class CForm;
class Numpad;
class QLabel;

namespace QCoro {
template <typename T>
class Task;
}

// The dialog "Tạo món": name, quantity and unit price on a keypad, unit, tax, note and print
// places of an item outside the catalogue. Its one button hands the finished ExternalProduct to
// `onSubmit` and then closes the dialog; dismissing it adds nothing.
class QuickAddItemDialog : public QWidget {
    Q_OBJECT
public:
    // `units`: the catalogue's units offered in the unit row.
    QuickAddItemDialog(std::function<void(const ExternalProduct&)> onSubmit,
                       std::vector<Unit> units,
                       std::function<void(const QString&)> showError = {},
                       QWidget* parent = nullptr);
    ~QuickAddItemDialog() override;

    // Opens the dialog over `context`'s window with the local catalogue's units; completes when
    // it closes.
    static QCoro::Task<void> open(QWidget* context,
                                  std::function<void(const ExternalProduct&)> onSubmit);

    QuickAddItemForm& form() { return form_; }
    QLabel* quantityTile() const { return quantityTile_; }
    QLabel* priceTile() const { return priceTile_; }
    QLabel* totalLabel() const { return total_; }
    Numpad* keypad() const;
    void tapTile(bool priceTile);
    void pressKey(const QString& key);
    void submit();

signals:
    void closeRequested();

private:
    void refresh();

    QuickAddItemForm form_;
    std::function<void(const ExternalProduct&)> onSubmit_;
    std::function<void(const QString&)> showError_;
    CForm* fields_ = nullptr;
    QLabel* quantityTile_ = nullptr;
    QLabel* priceTile_ = nullptr;
    QLabel* total_ = nullptr;
    Numpad* quantityPad_ = nullptr;
    Numpad* pricePad_ = nullptr;
};
