#include "initializer/app_state.h"

const std::vector<SyncOperation>& AppState::syncs() const {
    static const std::vector<SyncOperation> none;
    return pairSyncs ? *pairSyncs : none;
}

AppState AppState::copyWith(LanguageCode newLanguage, std::optional<PairSyncs> newSyncs) const {
    return AppState{newLanguage, newSyncs ? *newSyncs : pairSyncs};
}
