#include "list_discount_surcharge/list_discount_surcharge_bloc.h"

#include <QCoro/QCoroTask>

#include "resources/s.h"


ListDiscountSurchargeBloc::ListDiscountSurchargeBloc(DiscountSurchargeEnvironment environment,
                                                     ShopBranch branch, DiscountSurchargeEnum type,
                                                     QObject* parent)
    : Bloc<ListDiscountSurchargeState>(
          [&] {
              ListDiscountSurchargeState initial;
              initial.shopBranch = std::move(branch);
              initial.type = type;
              return initial;
          }(),
          parent),
      env_(std::move(environment)) {
    on<ListDiscountSurchargeEvents::OnInit>(&ListDiscountSurchargeBloc::onInit);
    on<ListDiscountSurchargeEvents::ChangeAction>(&ListDiscountSurchargeBloc::onChangeAction);
    on<ListDiscountSurchargeEvents::DeleteDiscountSurcharge>(&ListDiscountSurchargeBloc::onDelete);
    on<ListDiscountSurchargeEvents::OnUpdateListDiscountSurcharge>(&ListDiscountSurchargeBloc::onUpdate);
}

QCoro::Task<void> ListDiscountSurchargeBloc::onInit(const ListDiscountSurchargeEvents::OnInit&, Emit& emitter) {
    try {
        const ShopOptions options = co_await env_.fetchShopOptions(state().shopBranch.shopId);
        ListDiscountSurchargeState next = state();
        next.shopOptions = options;
        next.listDiscountSurcharge = DiscountSurchargePresets::listOf(options, state().type);
        next.isLoading = false;
        emitter(next);
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        ListDiscountSurchargeState next = state();
        next.isLoading = false;
        emitter(next);
    }
}

void ListDiscountSurchargeBloc::onChangeAction(const ListDiscountSurchargeEvents::ChangeAction& event, Emit& emitter) {
    ListDiscountSurchargeState next = state();
    next.isEdit = event.isEdit;
    emitter(next);
}

QCoro::Task<void> ListDiscountSurchargeBloc::onDelete(const ListDiscountSurchargeEvents::DeleteDiscountSurcharge& eventRef,
                                                      Emit& emitter) {
    const ListDiscountSurchargeEvents::DeleteDiscountSurcharge event = eventRef;
    ListDiscountSurchargeState loading = state();
    loading.isLoading = true;
    emitter(loading);
    ListDiscountSurchargeState next = state();
    next.isLoading = false;
    try {
        DiscountSurchargePresets::Change change;
        change.removeLocalId = event.preset.localId.value_or(QString());
        const DiscountSurchargePresets::SaveResult saved = co_await DiscountSurchargePresets::save(
            env_, state().type, state().shopBranch.shopId, change);
        if (env_.showToastSuccess) env_.showToastSuccess(S::current().deleteSuccess());
        next.listDiscountSurcharge = saved.list;
    } catch (...) {
        if (env_.logError) env_.logError(std::current_exception());
        // The preset stays; the user is told the deletion did not go through.
        if (env_.showToastError) env_.showToastError(S::current().errorHasOccurred());
    }
    emitter(next);
}

void ListDiscountSurchargeBloc::onUpdate(const ListDiscountSurchargeEvents::OnUpdateListDiscountSurcharge& event,
                                         Emit& emitter) {
    ListDiscountSurchargeState next = state();
    next.listDiscountSurcharge = event.list;
    emitter(next);
}
