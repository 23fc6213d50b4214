#pragma once

#include <QString>

// A copy of the local database that may leave the device for the support team. It is taken with
// SQLite's online backup, so a write in progress on another connection is either wholly in it or
// not at all, and every column that can hold a credential (passwords, tokens, PINs, one-time
// codes, signatures, secret keys) is emptied and the freed pages wiped before the copy is used.
namespace LocalDatabaseSnapshot {

// Writes the copy of the database at `sourcePath` to `targetPath` (replaced when present).
// Throws std::runtime_error on any failure; a half-made copy is removed.
void write(const QString& sourcePath, const QString& targetPath);

// Whether a column of that name is emptied in the copy.
bool isSecretColumn(const QString& name);

}  // namespace LocalDatabaseSnapshot
