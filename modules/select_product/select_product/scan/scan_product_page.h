#pragma once

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "select_product/scan/scan_product_collector.h"

class CButton;
class QLineEdit;
class QVBoxLayout;
class QScrollArea;

// The arguments of "/select_product/scan".
struct ScanProductPageArgs {
    // The product as the caller sells it (its price list); none when the price list leaves the
    // product out, which the page then refuses.
    std::function<std::optional<Product>(const Product&)> adjustProduct;
    std::function<void(const std::vector<std::pair<Product, OrderItemSpec>>&)> onDone;
};
Q_DECLARE_METATYPE(ScanProductPageArgs)

// The page of "/select_product/scan": codes from a scanner (or typed into its code field) are
// collected into a list, newest first; "Xong" hands the list to `onDone` and closes, "Đóng"
// closes calling nothing.
class ScanProductPage : public QWidget {
    Q_OBJECT
public:
    // The application's catalogue, shop options and configuration page.
    static ScanProductEnvironment standardEnvironment(QWidget* context);

    explicit ScanProductPage(ScanProductPageArgs args,
                             std::optional<ScanProductEnvironment> env = std::nullopt,
                             QWidget* parent = nullptr);

    ScanProductCollector* collector() const { return collector_; }
    CButton* doneButton() const { return done_; }
    // What the scanner reports.
    void onCode(const QString& code);
    void submit();

private:
    void redrawList(bool appended);

    ScanProductPageArgs args_;
    ScanProductCollector* collector_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* emptyText_ = nullptr;
    CButton* done_ = nullptr;
};
