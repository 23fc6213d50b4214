#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

#include "common/bloc/bloc.h"
#include "data/entities/fund/asset.h"
#include "data/entities/order/discharge_dto.h"
#include "data/entities/shop/shop_branch.h"
#include "list_discount_surcharge/discount_surcharge_enum.h"
#include "list_discount_surcharge/discount_surcharge_presets.h"

// The arguments of "/add_discount_surcharge_page".
struct AddDiscountSurchargeArgs {
    QList<DischargeDto> listDiscountSurcharge;
    std::optional<DischargeDto> item;  // none: a new preset
    DiscountSurchargeEnum type = DiscountSurchargeEnum::discount;
    ShopBranch shopBranch;
    std::function<void(const QList<DischargeDto>&)> onSaved;
};
Q_DECLARE_METATYPE(AddDiscountSurchargeArgs)

struct AddDiscountSurchargeState {
    ShopBranch shopBranch;
    DiscountSurchargeEnum type = DiscountSurchargeEnum::discount;
    std::optional<DischargeDto> item;
    QList<DischargeDto> listDiscountSurcharge;
    QList<Asset> listAsset;
    std::optional<Asset> currentAsset;
    bool isPercent = true;
    DischargeApplyType optionApply = DischargeApplyType::none;
    bool isLoading = true;
    // What the form's fields say is wrong; empty when nothing is.
    QString nameError;
    QString valueError;
    // Raised when the fields were filled from the edited preset.
    int filled = 0;

    friend bool operator==(const AddDiscountSurchargeState& a, const AddDiscountSurchargeState& b) {
        const auto assetId = [](const std::optional<Asset>& asset) {
            return asset ? std::optional<std::int64_t>(asset->assetId) : std::nullopt;
        };
        return a.type == b.type && a.item == b.item &&
               a.listDiscountSurcharge == b.listDiscountSurcharge &&
               a.listAsset.size() == b.listAsset.size() &&
               assetId(a.currentAsset) == assetId(b.currentAsset) && a.isPercent == b.isPercent &&
               a.optionApply == b.optionApply && a.isLoading == b.isLoading &&
               a.nameError == b.nameError && a.valueError == b.valueError && a.filled == b.filled;
    }
};

namespace AddDiscountSurchargeEvents {
struct OnInit {};
struct OnChangePercent {
    bool isPercent = true;
};
struct OnChangeOptionApply {
    DischargeApplyType optionApply = DischargeApplyType::none;
};
struct ChangeAsset {
    std::optional<Asset> asset;
};
struct OnSave {
    std::function<void(const QList<DischargeDto>&)> callback;
};
}  // namespace AddDiscountSurchargeEvents

// The form that adds or changes one preset and saves the kind's list.
class AddDiscountSurchargeBloc : public Bloc<AddDiscountSurchargeState> {
public:
    AddDiscountSurchargeBloc(DiscountSurchargeEnvironment environment,
                             const AddDiscountSurchargeArgs& args, QObject* parent = nullptr);

    // The two text fields the page edits.
    QString nameText;
    QString valueText;

private:
    using Emit = Emitter<AddDiscountSurchargeState>;
    QCoro::Task<void> onInit(const AddDiscountSurchargeEvents::OnInit&, Emit& emitter);
    void onChangePercent(const AddDiscountSurchargeEvents::OnChangePercent& event, Emit& emitter);
    void onChangeOptionApply(const AddDiscountSurchargeEvents::OnChangeOptionApply& event,
                             Emit& emitter);
    void onChangeAsset(const AddDiscountSurchargeEvents::ChangeAsset& event, Emit& emitter);
    QCoro::Task<void> onSave(const AddDiscountSurchargeEvents::OnSave& event, Emit& emitter);

    DiscountSurchargeEnvironment env_;
};
