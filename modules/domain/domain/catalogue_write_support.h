#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include "common/sync/sync_data_type.h"

// How a catalogue write tells the shop's other devices that data of a kind changed. It is never
// awaited and its failure never reaches the write.
using CatalogueAnnounce = std::function<void(SyncDataType)>;
// Through the server (SyncChangePush).
CatalogueAnnounce standardCatalogueAnnounce();

// The server accepted a catalogue write but its answer could not be read. The change stands on
// the server and was announced; this device's catalogue was left as it was, so the screen
// reloads from the server instead of sending the write again (which would save it twice).
class UnreadableWriteAnswer : public std::runtime_error {
public:
    explicit UnreadableWriteAnswer(const char* what)
        : std::runtime_error(std::string(what) +
                             ": the server saved the change but its answer could not be read") {}
};

// A Failure raised by the catalogue itself, with a text fit for the user.
[[noreturn]] void throwCatalogueFailure(qint64 errorCode, const QString& message);
// The texts of S.invalidProduct and S.productNotExist (the Vietnamese ones before any texts are
// loaded).
QString invalidProductText();
QString productNotExistText();

// Whether a shop that a caller names in a catalogue request is one of the account's own
// branches (the current shop always is). Unset: every shop passes.
using OwnBranchCheck = std::function<bool(std::int64_t)>;
// Fails with a Failure of code 403 before anything is sent when `shopId` is given and the check
// refuses it: a write never reaches another account's shop by a wrong id.
void ensureOwnBranch(const OwnBranchCheck& check, const std::optional<std::int64_t>& shopId);
// The current shop and the branches stored for the account (ShopBranchUseCase).
OwnBranchCheck standardOwnBranchCheck();
