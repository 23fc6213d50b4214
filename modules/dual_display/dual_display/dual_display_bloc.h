#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/small_enums.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/commission/commission_detail.h"
#include "data/entities/display/dual_display_setting_dto.h"
#include "data/entities/order/order.h"
#include "dual_display/qr_data_dto.h"

// The display page's state machine. Its state and event names repeat the controller's
// (dual_display_control); the namespaces keep them apart.
namespace dual_display_page {

// How long a payment QR code stays valid on the display, and how long a card-payment outcome shows.
inline constexpr qint64 kQrValidityMs = 5 * 60 * 1000;
inline constexpr std::chrono::milliseconds kOutcomeShownFor{3000};

using ProductList = std::shared_ptr<const std::vector<Product>>;
using CategoryList = std::shared_ptr<const std::vector<Category>>;

// Immutable. Lists are compared by identity: a new list is new work for its region. Each
// `rebuild…` flag (and `needLoadProducts`) is true only in the one state that asks for the work.
struct DualDisplayState {
    bool isInit = true;
    DualDisplayMode dualDisplayMode = DualDisplayMode::screenSaver;
    DualDisplaySettingDto dualDisplaySetting;
    int currentTab = 0;
    CategoryList allCategories = std::make_shared<const std::vector<Category>>();
    ProductList products = std::make_shared<const std::vector<Product>>();
    bool rebuildCategories = true;
    bool rebuildProducts = true;
    bool needLoadProducts = false;
    std::shared_ptr<const CommissionDetail> policy;
    std::shared_ptr<const Order> order;
    bool rebuildOrderItems = true;
    bool rebuildBody = true;
    std::optional<QrDataDto> qrData;
    bool isQRTimeout = false;
    bool rebuildQrOrImage = false;
    DualDisplayPaymentState paymentState = DualDisplayPaymentState::process;
    QString message;
    // When the QR code shown stops being valid (ms since the epoch on the Clock). Fixed when the
    // code arrives, so redrawing the panel never restarts its countdown.
    std::optional<qint64> qrDeadlineMs;

    // The settings of a display that has not received its own: product picking off, prices
    // shown, four per row, the built-in picture with the shop name and no greeting.
    static DualDisplaySettingDto builtInSettings();
    static DualDisplayState initial();

    // The flags fall back to false, the other fields to their current values.
    struct Changes {
        std::optional<bool> isInit;
        std::optional<DualDisplayMode> dualDisplayMode;
        std::optional<DualDisplaySettingDto> dualDisplaySetting;
        std::optional<int> currentTab;
        std::optional<CategoryList> allCategories;
        std::optional<ProductList> products;
        bool rebuildCategories = false;
        bool rebuildProducts = false;
        bool needLoadProducts = false;
        std::optional<std::shared_ptr<const CommissionDetail>> policy;
        std::optional<std::shared_ptr<const Order>> order;
        bool rebuildOrderItems = false;
        bool rebuildBody = false;
        std::optional<std::optional<QrDataDto>> qrData;
        std::optional<bool> isQRTimeout;
        bool rebuildQrOrImage = false;
        std::optional<DualDisplayPaymentState> paymentState;
        std::optional<QString> message;
        std::optional<std::optional<qint64>> qrDeadlineMs;
    };
    DualDisplayState copyWith(const Changes& c) const;

    // The order's lines the preview lists (valid top-level lines, in order) and the quantity it
    // totals (top-level lines not cancelled or returned; status 2 counts).
    std::vector<OrderItem> getOrderItems() const;
    double getTotalQuantity() const;

    bool operator==(const DualDisplayState& other) const;
};

struct OnInitDualDisplayPage { DualDisplaySettingDto settings; };
struct OnUpdateOrder { std::shared_ptr<const Order> order; };
struct OnChangeDualMode { DualDisplayMode mode; std::shared_ptr<const Order> order; };
struct OnChangeQrData { std::optional<QrDataDto> qrData; };
struct OnChangeCommission { std::shared_ptr<const CommissionDetail> policy; };
struct OnQrTimeout {};
struct OnChangePaymentPrepaidCardState { DualDisplayPaymentState state; std::optional<QString> message; };
struct OnChangeCategoryTab { int index; };
struct OnLoadProductsByTab {};

// The catalogue as the display reads it; tests replace it.
struct DualDisplayBlocEnvironment {
    // Categories holding at least one stored product for resale.
    std::function<std::vector<Category>()> loadCategories;
    std::function<std::vector<Product>(std::int64_t categoryId)> loadProducts;
    std::function<std::vector<Product>(const CommissionDetail* policy, const std::vector<Product>&)>
        applyPricing;

    static DualDisplayBlocEnvironment standard();
};

class DualDisplayBloc : public Bloc<DualDisplayState> {
    Q_OBJECT
public:
    explicit DualDisplayBloc(DualDisplayBlocEnvironment environment, QObject* parent = nullptr);

    std::vector<Product> adjustProductsPrice(const std::vector<Product>& products) const;

private:
    DualDisplayBlocEnvironment env_;
};

// Turns one call on "primary_channel" (payload unwrapped from "DATA") into its event. Throws
// std::invalid_argument for a mode or payment-state name that matches no value; the state then
// stays as it was. Unknown methods add nothing.
void addDisplayAction(DualDisplayBloc& bloc, const QString& method, const Json& payload);

}  // namespace dual_display_page
