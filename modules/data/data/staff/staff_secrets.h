#pragma once

#include <QString>

#include <vector>

struct Staff;

// How the staff box keeps the server's digests of each account's password and PIN: never as
// received (an unsalted SHA-1 of a PIN falls to a table lookup), but as a salted slow verifier
// of the digest (SecretVerifier). A row that may not sign in keeps neither, and an empty digest,
// or the digest of the empty text, gives no verifier at all, so nothing signs in without a
// secret.
namespace StaffSecrets {

enum class Kind { password, pin };

// Turns the row's received digests into verifiers (slow: one derivation per digest); values
// that are verifiers already stay as they are.
void seal(Staff& staff);
void seal(std::vector<Staff>& staffs);
// Whether every digest of the rows is sealed (nothing slow is left to do).
bool isSealed(const Staff& staff);
// Whether `digest` (the SHA-1 hex of what was typed) is the row's secret of that kind.
bool matches(const Staff& staff, Kind kind, const QString& digest);

}  // namespace StaffSecrets
