#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "common/bloc/bloc.h"
#include "common/json.h"
#include "home/fnb_home_config_state.h"

// The home configuration page's state machine: pins, unpins and reorders the home components and
// stores the pinned list.
//
// A save stores the preference first and only then counts as saved: the "Lưu" tile turns grey
// and the home page takes the new list after a successful write, never before. The account's
// copy on the server follows without holding the page up; when it fails the user is told that
// the layout is kept on this device only, since the next sign-in would otherwise bring the old
// layout back without a word.
class FnbHomeConfigBloc : public Bloc<FnbHomeConfigState> {
    Q_OBJECT
public:
    struct Environment {
        // The home state machine's current components (all of them, and the pinned ones).
        std::function<std::vector<ComponentItem>()> allComponents;
        std::function<std::vector<ComponentItem>()> visibleComponents;
        // Stores the preference "fnbComponents"; false or an exception when it was not written.
        std::function<QCoro::Task<bool>(QStringList names)> storeComponentNames;
        // The account option "fnbComponents"; false or an exception when the server refused.
        std::function<QCoro::Task<bool>(QString name, QString value)> updateAccountOptions;
        // The shop options; an exception when the server refused.
        std::function<QCoro::Task<void>(Json changes)> updateShopOptions;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
        // A failure the user must see (an error toast).
        std::function<void(std::exception_ptr error)> reportError;
        // The layout was stored here but the server did not take it.
        std::function<void()> reportServerSaveFailed;
    };
    static Environment standardEnvironment();

    explicit FnbHomeConfigBloc(Environment environment, QObject* parent = nullptr);

    // The components this page's actions stand for; they never take the first place.
    static bool isActionComponent(Component component);
    // What a drag from `oldIndex` to `newIndex` among `pinned` becomes: none when the "Lưu" tile
    // (or anything outside the list) was dragged; a target past the list lands on the last
    // pinned place; the first place is refused to an action component, and an action component
    // that holds it is not pushed out.
    static std::optional<std::pair<int, int>> reorderRequest(
        const std::vector<ComponentItem>& pinned, int oldIndex, int newIndex);

    static FnbHomeConfigSections groupBySection(const std::vector<ComponentItem>& items);
    // The stored form of a pinned list: the components' names in order.
    static QStringList componentNames(const std::vector<ComponentItem>& items);

private:
    void onUpdateAllMapItems(const OnUpdateAllMapItems&, Emitter<FnbHomeConfigState>& emitter);
    void onExpandedPressed(const ExpandedPressed&, Emitter<FnbHomeConfigState>& emitter);
    void onItemPressed(const OnItemPressed& event, Emitter<FnbHomeConfigState>& emitter);
    void onReorderItems(const OnReorderItems& event, Emitter<FnbHomeConfigState>& emitter);
    QCoro::Task<void> onSaveComponents(const OnSaveComponents& event,
                                       Emitter<FnbHomeConfigState>& emitter);

    Environment environment_;
};
