#pragma once

#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "select_product/product_modifier.h"

class CButton;
class Counter;
class Numpad;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ServiceSubjectForm;
class ToppingGroupView;
struct ToppingGroupContext;
class SuggestedToppingSection;

// The panel in which one order item is configured before it is added, or changed after: unit,
// option groups with nested options, suggested toppings, unit price, service-subject values,
// note and quantity. "Xong" hands the finished setup to the host through `onSubmit`; the panel
// itself never touches the order and stays open (closing is the host's business).
class ProductModifierPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProductModifierPanel(ProductModifierArgs args,
                                  ProductModifierEnvironment env =
                                      ProductModifierEnvironment::standard(),
                                  QWidget* parent = nullptr);
    ~ProductModifierPanel() override;

    ProductModifier& modifier() { return *modifier_; }
    const std::vector<ToppingGroupView*>& groupViews() const { return groupViews_; }
    SuggestedToppingSection* suggestionSection() const { return suggestions_; }
    ServiceSubjectForm* serviceSubjectForm() const { return serviceForm_; }
    QWidget* priceSection() const { return priceSection_; }
    QLabel* priceBox() const { return priceBox_; }
    Numpad* priceKeypad() const { return keypad_; }
    Counter* quantityCounter() const { return counter_; }
    CButton* doneButton() const { return done_; }
    // The unit rows' texts, in order.
    QStringList unitRowTexts() const;
    void chooseUnitRow(int index);

    // The taps the views forward; public so tests can drive them like a user.
    void tapPriceBox();
    void tapLockedKeypad();
    void submit();

    // Redraws the scrolling content from the modifier's state after the current event.
    void scheduleRedraw();
    void redrawNow();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildContent();
    void refreshBottom();
    void refreshPrice();
    void onSelectTopping(const ProductOptionGroup& group, const ProductOptionItem& option,
                         double quantity, bool fromNested);

    std::unique_ptr<ProductModifier> modifier_;
    std::unique_ptr<ToppingGroupContext> context_;
    std::map<QString, bool> expanded_;
    QScrollArea* scroll_ = nullptr;
    std::vector<ToppingGroupView*> groupViews_;
    std::vector<std::pair<QWidget*, UnitProduct>> unitRows_;
    SuggestedToppingSection* suggestions_ = nullptr;
    ServiceSubjectForm* serviceForm_ = nullptr;
    QWidget* priceSection_ = nullptr;
    QLabel* priceBox_ = nullptr;
    Numpad* keypad_ = nullptr;
    QWidget* keypadLock_ = nullptr;
    Counter* counter_ = nullptr;
    CButton* done_ = nullptr;
    bool redrawPending_ = false;
};
