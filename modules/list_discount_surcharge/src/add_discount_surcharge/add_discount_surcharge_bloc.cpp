#include "list_discount_surcharge/add_discount_surcharge_bloc.h"

#include <QCoro/QCoroTask>

#include "common/utils/number_format_utils.h"
#include "resources/s.h"


AddDiscountSurchargeBloc::AddDiscountSurchargeBloc(DiscountSurchargeEnvironment environment,
                                                   const AddDiscountSurchargeArgs& args,
                                                   QObject* parent)
    : Bloc<AddDiscountSurchargeState>(
          [&] {
              AddDiscountSurchargeState initial;
              initial.shopBranch = args.shopBranch;
              initial.type = args.type;
              initial.item = args.item;
              initial.listDiscountSurcharge = args.listDiscountSurcharge;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    on<AddDiscountSurchargeEvents::OnInit>(&AddDiscountSurchargeBloc::onInit);
    on<AddDiscountSurchargeEvents::OnChangePercent>(&AddDiscountSurchargeBloc::onChangePercent);
    on<AddDiscountSurchargeEvents::OnChangeOptionApply>(&AddDiscountSurchargeBloc::onChangeOptionApply);
    on<AddDiscountSurchargeEvents::ChangeAsset>(&AddDiscountSurchargeBloc::onChangeAsset);
    // A second tap on "Lưu" while the first save waits would add the preset twice.
    on<AddDiscountSurchargeEvents::OnSave>(&AddDiscountSurchargeBloc::onSave, BlocConcurrency::droppable());
}

QCoro::Task<void> AddDiscountSurchargeBloc::onInit(const AddDiscountSurchargeEvents::OnInit&, Emit& emitter) {
    AddDiscountSurchargeState next = state();
    next.isLoading = false;
    try {
        if (env_.fetchAssets) next.listAsset = co_await env_.fetchAssets(state().shopBranch.shopId);
        if (const std::optional<DischargeDto>& item = state().item) {
            for (const Asset& asset : next.listAsset) {
                if (item->assetId && asset.assetId == *item->assetId) next.currentAsset = asset;
            }
            next.isPercent = item->isPercent.value_or(item->percent != 0);
            nameText = item->reason.value_or(QString());
            valueText = next.isPercent ? NumberFormatUtils::formatInput(item->percent, false)
                                       : NumberFormatUtils::formatInput(item->price, true);
            next.optionApply = item->optionApply.value_or(DischargeApplyType::none);
            next.filled = state().filled + 1;
        }
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        next = state();
        next.isLoading = false;
    }
    emitter(next);
}

void AddDiscountSurchargeBloc::onChangePercent(const AddDiscountSurchargeEvents::OnChangePercent& event, Emit& emitter) {
    AddDiscountSurchargeState next = state();
    next.isPercent = event.isPercent;
    next.valueError.clear();
    emitter(next);
}

void AddDiscountSurchargeBloc::onChangeOptionApply(const AddDiscountSurchargeEvents::OnChangeOptionApply& event,
                                                   Emit& emitter) {
    if (event.optionApply == state().optionApply) return;
    AddDiscountSurchargeState next = state();
    next.optionApply = event.optionApply;
    emitter(next);
}

void AddDiscountSurchargeBloc::onChangeAsset(const AddDiscountSurchargeEvents::ChangeAsset& event, Emit& emitter) {
    if (!event.asset) return;
    if (state().currentAsset && state().currentAsset->assetId == event.asset->assetId) return;
    AddDiscountSurchargeState next = state();
    next.currentAsset = event.asset;
    emitter(next);
}

QCoro::Task<void> AddDiscountSurchargeBloc::onSave(const AddDiscountSurchargeEvents::OnSave& eventRef, Emit& emitter) {
    const AddDiscountSurchargeEvents::OnSave event = eventRef;
    AddDiscountSurchargeState checked = state();
    const QString name = nameText;
    const double value = NumberFormatUtils::parseDouble(valueText).value_or(0);
    checked.nameError = name.trimmed().isEmpty() ? S::current().noEmpty() : QString();
    checked.valueError = state().isPercent && (value < 0 || value > 100)
                             ? S::current().percentNotGreater100()
                             : QString();
    emitter(checked);
    if (!checked.nameError.isEmpty() || !checked.valueError.isEmpty()) co_return;
    if (env_.showLoading) env_.showLoading();
    try {
        DischargeDto preset;
        preset.type = DiscountSurchargeKind::typeCode(state().type);
        preset.localId = state().item && state().item->localId ? *state().item->localId
                         : env_.newLocalId                    ? env_.newLocalId()
                                                              : QString();
        preset.isPercent = state().isPercent;
        preset.percent = state().isPercent ? value : 0;
        preset.price = state().isPercent ? 0 : value;
        preset.priceBeforeTax = preset.price;
        preset.reason = name.left(kDiscountSurchargeNameMaxLength);
        preset.applyOnOriginalPriceFlg = state().item ? state().item->applyOnOriginalPriceFlg : 1;
        preset.optionApply = state().optionApply;
        if (state().currentAsset) {
            preset.assetId = state().currentAsset->assetId;
            preset.assetName = state().currentAsset->name;
        }
        DiscountSurchargePresets::Change change;
        change.put = preset;
        const DiscountSurchargePresets::SaveResult saved = co_await DiscountSurchargePresets::save(
            env_, state().type, state().shopBranch.shopId, change);
        if (env_.showToastSuccess)
            env_.showToastSuccess(saved.replaced ? S::current().updateSuccess()
                                                 : S::current().addSuccess());
        AddDiscountSurchargeState next = state();
        next.listDiscountSurcharge = saved.list;
        emitter(next);
        if (event.callback) event.callback(saved.list);
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        if (env_.showToastError) env_.showToastError(S::current().errorHasOccurred());
    }
    if (env_.closeLoading) env_.closeLoading();
}
