#include "shifts/reason_setting_bloc.h"

#include "common/di/service_locator.h"
#include "common/utils/local_ids.h"
#include "domain/setting_use_case.h"

#include <QCoro/QCoroTask>

using namespace ReasonSettingEvents;

ReasonSettingBloc::ReasonSettingBloc(ShopBranch branch, QList<Json> reasons, Save save,
                                     ShiftUi ui, QObject* parent)
    : Bloc<ReasonSettingState>(ReasonSettingState{std::move(reasons), std::move(branch), false},
                               parent),
      save_(std::move(save)),
      ui_(std::move(ui)) {
    on<OnChangeReason>([this](const OnChangeReason& event, Emitter<ReasonSettingState>& emitter) {
        ReasonSettingState next = state();
        if (event.isDelete) {
            if (event.index < 0 || event.index >= next.listReason.size()) return;
            next.listReason.removeAt(event.index);
        } else if (event.index == -1) {
            Json added = event.reason.is_object() ? event.reason : Json::object();
            added["local_id"] = CommonFunc::randomId().toStdString();
            next.listReason.prepend(added);
        } else {
            if (event.index < 0 || event.index >= next.listReason.size()) return;
            next.listReason[event.index] = event.reason;
        }
        emitter(std::move(next));
    });
    on<ChangeAction>([this](const ChangeAction& event, Emitter<ReasonSettingState>& emitter) {
        ReasonSettingState next = state();
        next.isEdit = event.isEdit;
        emitter(std::move(next));
    });
    on<OnSave>(
        [this](const OnSave& event, Emitter<ReasonSettingState>&) -> QCoro::Task<void> {
            const QList<Json> list = state().listReason;
            Json array = Json::array();
            for (const Json& reason : list) array.push_back(reason);
            ui_.showLoading();
            try {
                Json changes = Json{{"reason", array.dump()}};
                // Without a branch the use case sends the current shop; a shop id of 0 would
                // name no shop at all.
                if (state().branch.shopId != 0) changes["shop_id"] = state().branch.shopId;
                co_await save_(std::move(changes));
                ui_.closeLoading();
                if (event.onSaved) event.onSaved(list);
            } catch (...) {
                ui_.closeLoading();
                ui_.reportError(std::current_exception());
            }
        },
        BlocConcurrency::droppable());
}

Json ReasonSettingBloc::editedReason(const Json& original, const QString& name, bool haveQuantity) {
    Json reason = Json::object();
    reason["name"] = name.toStdString();
    reason["have_quantity"] = haveQuantity;
    const bool known = original.is_object();
    reason["local_id"] = known && original.contains("local_id") ? original["local_id"] : Json();
    reason["is_selected"] =
        known && original.contains("is_selected") ? original["is_selected"] : Json();
    return reason;
}

ReasonSettingBloc::Save ReasonSettingBloc::standardSave() {
    auto settings = ServiceLocator::instance().get<SettingUseCase>();
    return [settings](Json changes) { return settings->updateShopOptions(std::move(changes)); };
}
