#pragma once

#include <QList>
#include <QMetaType>

#include <optional>

#include "common/bloc/bloc.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/shop/shop_branch.h"
#include "data/entities/shop/shop_options.h"
#include "list_discount_surcharge/discount_surcharge_enum.h"
#include "list_discount_surcharge/discount_surcharge_presets.h"

// The arguments of "/list_discount_surcharge_page": the kind to list.
struct ListDiscountSurchargeAgrs {
    DiscountSurchargeEnum type = DiscountSurchargeEnum::discount;
};
Q_DECLARE_METATYPE(ListDiscountSurchargeAgrs)

struct ListDiscountSurchargeState {
    ShopBranch shopBranch;
    std::optional<ShopOptions> shopOptions;
    DiscountSurchargeEnum type = DiscountSurchargeEnum::discount;
    QList<DischargeDto> listDiscountSurcharge;
    bool isEdit = false;
    bool isLoading = true;

    friend bool operator==(const ListDiscountSurchargeState& a, const ListDiscountSurchargeState& b) {
        return a.shopBranch.shopId == b.shopBranch.shopId && a.type == b.type &&
               a.listDiscountSurcharge == b.listDiscountSurcharge && a.isEdit == b.isEdit &&
               a.isLoading == b.isLoading && a.shopOptions.has_value() == b.shopOptions.has_value();
    }
};

namespace ListDiscountSurchargeEvents {
struct OnInit {};
struct ChangeAction {
    bool isEdit = false;
};
struct DeleteDiscountSurcharge {
    DischargeDto preset;
};
struct OnUpdateListDiscountSurcharge {
    QList<DischargeDto> list;
};
}  // namespace ListDiscountSurchargeEvents

// One kind's preset list: fetched from the server for the branch, deleted from one at a time.
class ListDiscountSurchargeBloc : public Bloc<ListDiscountSurchargeState> {
public:
    ListDiscountSurchargeBloc(DiscountSurchargeEnvironment environment, ShopBranch branch,
                              DiscountSurchargeEnum type, QObject* parent = nullptr);

    const DiscountSurchargeEnvironment& environment() const { return env_; }

private:
    using Emit = Emitter<ListDiscountSurchargeState>;
    QCoro::Task<void> onInit(const ListDiscountSurchargeEvents::OnInit&, Emit& emitter);
    void onChangeAction(const ListDiscountSurchargeEvents::ChangeAction& event, Emit& emitter);
    QCoro::Task<void> onDelete(const ListDiscountSurchargeEvents::DeleteDiscountSurcharge& event,
                               Emit& emitter);
    void onUpdate(const ListDiscountSurchargeEvents::OnUpdateListDiscountSurcharge& event,
                  Emit& emitter);

    DiscountSurchargeEnvironment env_;
};
