#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "data/entities/catalogue/sale_channel.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_customer.h"
#include "domain/order_engine/order_money_context.h"
#include "domain/order_engine/order_session.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "sales_core/promotion/select_promotion_state.h"

class PromotionUseCase;
class TextController;

// What the promotion picker reaches outside itself. `standard()` fills it from the application;
// tests fill it by hand. The display functions may stay empty.
struct SelectPromotionEnvironment {
    PromotionUseCase* promotions = nullptr;
    std::function<std::vector<SaleChannel>()> loadAllSaleChannels;
    std::function<OrderMoneyContext()> moneyContext;
    std::function<OrderSession()> session;
    // Reserves a code's promotion for this order on the server; throws when it cannot (the
    // standard form asks the promotion use case).
    std::function<QCoro::Task<void>(std::optional<OrderCustomer> customer, Order order,
                                    Promotion promotion)>
        lockPromotionCode;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString& message)> showToastError;
    // A failure of a code application: logged and shown to the user.
    std::function<void(std::exception_ptr error)> reportError;

    static SelectPromotionEnvironment standard();
};

// The promotion picker's state machine: loads the promotions that may concern the order, filters
// them by channel and search text, keeps the cashier's choice, validates every candidate
// against the order and the choice, and applies a promotion entered as a code (resolved,
// validated, locked, stored, handed back). It never changes the order.
class SelectPromotionBloc : public Bloc<SelectPromotionState> {
public:
    SelectPromotionBloc(SelectPromotionEnvironment env, Order order, QObject* parent = nullptr);
    ~SelectPromotionBloc() override;

    TextController* searchController() const { return searchController_; }
    TextController* codeController() const { return codeController_; }
    const Order& order() const { return order_; }
    const std::optional<OrderCustomer>& customer() const { return customer_; }

    // The validation the picker runs for one candidate against the current choice.
    ValidPromotionResult validate(const Promotion& promotion, const std::vector<Promotion>& applied,
                                  std::optional<std::int64_t> customerId,
                                  std::optional<std::int64_t> customerGroupId,
                                  ValidatePromotionOptions options = {}) const;

private:
    using E = Emitter<SelectPromotionState>;
    void onInit(const select_promotion::OnInitSelectPromotion& event, E& emitter);
    void onChangeTab(const select_promotion::OnChangeTab& event, E& emitter);
    void onRefresh(const select_promotion::OnRefreshPromotions& event, E& emitter);
    void onSelect(const select_promotion::OnSelectPromotion& event, E& emitter);
    void onValidate(const select_promotion::OnValidatePromotions& event, E& emitter);
    QCoro::Task<void> onApplyByCode(const select_promotion::OnApplyPromotionByCode& event,
                                    E& emitter);
    void onEnableApplyButton(const select_promotion::OnEnableApplyButton& event, E& emitter);

    void toastError(const QString& message) const;

    SelectPromotionEnvironment env_;
    Order order_;
    std::optional<OrderCustomer> customer_;
    TextController* searchController_;
    TextController* codeController_;
    bool listeningToCode_ = false;
};
