#pragma once

#include <QMetaType>
#include <QVariant>
#include <QWidget>

#include <functional>

#include "select_product/multi/item_product.h"
#include "select_product/multi/select_product_bloc.h"

class CButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;

// The arguments of "/select_product".
struct SelectProductPageArgs {
    QVariant branch;  // kept for the custom-menu panel; nothing here depends on it
    bool searchFirst = false;
    std::function<std::vector<Product>(const std::vector<Product>&)> priceAdjuster;
    SelectProductUtils::StockLookup stockLookup;
    ServiceSpecEditor serviceSpecEditor;
    std::function<void(const PickedBasket&)> onResult;
};
Q_DECLARE_METATYPE(SelectProductPageArgs)

// The page of "/select_product": search the local catalogue, collect a basket, and on "Xong"
// hand it to `onResult` and close (the route answers the basket too). Closing any other way
// calls nothing. With a stock lookup the basket is checked as a whole: entries of one product
// share its stock.
class SelectProductPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectProductPage(SelectProductPageArgs args,
                               std::optional<SelectProductEnvironment> env = std::nullopt,
                               QWidget* parent = nullptr);
    ~SelectProductPage() override;

    SelectProductBloc* bloc() const { return bloc_; }
    QLineEdit* searchField() const { return search_; }
    // "Xong": false (after a toast) when the basket is empty or fails the stock check.
    bool confirm(const SelectProductUtils::ErrorSink& showError = {});

private:
    void onState(const SelectProductState& state);
    void redrawCatalogue(const SelectProductState& state);
    void redrawBasket(const SelectProductState& state);
    void searchSoon(const QString& text);

    SelectProductPageArgs args_;
    SelectProductBloc* bloc_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* titleTotal_ = nullptr;
    QLabel* titleSelected_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QVBoxLayout* catalogueRows_ = nullptr;
    QVBoxLayout* basketRows_ = nullptr;
    QScrollArea* catalogueScroll_ = nullptr;
    int searchGeneration_ = 0;
};
