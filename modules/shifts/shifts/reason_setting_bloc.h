#pragma once

#include <QList>

#include <functional>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "data/entities/shop/shop_branch.h"
#include "shifts/shift_ui.h"

// The reason list being edited, in display order, and whether rows show their edit buttons.
struct ReasonSettingState {
    QList<Json> listReason;
    ShopBranch branch;
    bool isEdit = false;
};

namespace ReasonSettingEvents {
// Deletes the entry at `index`, or puts `reason` there; index −1 adds it at the top with a
// fresh "local_id".
struct OnChangeReason {
    Json reason;
    int index = -1;
    bool isDelete = false;
};
struct ChangeAction {
    bool isEdit = false;
};
struct OnSave {
    std::function<void(const QList<Json>&)> onSaved;
};
}  // namespace ReasonSettingEvents

// The shop's reasons for a counted difference: edits stay here until saved; the save sends the
// whole list under the one key "reason" (nothing else of the shop's settings) and awaits it. A
// failed save is shown and the caller receives nothing.
class ReasonSettingBloc : public Bloc<ReasonSettingState> {
public:
    using Save = std::function<QCoro::Task<void>(Json)>;
    ReasonSettingBloc(ShopBranch branch, QList<Json> reasons, Save save, ShiftUi ui,
                      QObject* parent = nullptr);

    // A reason as the dialog saves it: exactly the four keys, "local_id" and "is_selected"
    // carried over from the edited one.
    static Json editedReason(const Json& original, const QString& name, bool haveQuantity);

    static Save standardSave();

private:
    Save save_;
    ShiftUi ui_;
};
