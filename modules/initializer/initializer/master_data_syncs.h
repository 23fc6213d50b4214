#pragma once

// Fills the places of the master-data sync list whose owners this build holds. A binder takes
// its use case from the ServiceLocator only when the list is built (after a sign-in), so the
// use cases' registration order does not matter; a place whose use case is missing then fails
// in the sync dialog rather than passing over the data. Places already filled are kept.
void registerMasterDataSyncs();
