#pragma once

#include <QMetaType>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/entities/catalogue/product.h"
#include "domain/order_engine/order_item_setup.h"

class QLineEdit;
class ServiceSubjectFormController;

// The arguments of "/select_product/hourly_preview".
struct HourlyProductPreviewPageArgs {
    Product product;
    std::optional<QString> note;
    std::function<void(const OrderItemSpec&)> onResult;
};
Q_DECLARE_METATYPE(HourlyProductPreviewPageArgs)

// How an hourly service will be priced, as the preview shows it. Nothing here is stored: the
// order engine prices the running service itself.
namespace HourlyPreviewRules {
// The base raised (or lowered) by the percent when it is known and not 0, else by the amount.
double adjustedPrice(double base, const PriceAdjustment& adjustment);
// "Từ 18:00 đến 22:00 " or "Cả ngày (T7, CN)": the time part, a space, then the days.
QString label(const PriceAdjustment& adjustment);
// The rows of the pricing table below its header: (left, right).
std::vector<std::pair<QString, QString>> rows(const Product& product);
}  // namespace HourlyPreviewRules

// The page of "/select_product/hourly_preview": the pricing table, the service-subject form when
// the product asks for one, a note and "Xác nhận", which hands a new item to `onResult` and
// closes. Closing any other way calls nothing.
class HourlyProductPreviewPage : public QWidget {
    Q_OBJECT
public:
    explicit HourlyProductPreviewPage(HourlyProductPreviewPageArgs args,
                                      QWidget* parent = nullptr);
    ~HourlyProductPreviewPage() override;

    QLineEdit* noteField() const { return note_; }
    // False (the form shows why) while the service-subject form does not pass.
    bool confirm();

private:
    HourlyProductPreviewPageArgs args_;
    QLineEdit* note_ = nullptr;
    ServiceSubjectFormController* subject_ = nullptr;
};
