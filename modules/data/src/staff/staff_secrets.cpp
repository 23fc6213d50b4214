#include "data/staff/staff_secrets.h"

#include "common/crypto/secret_verifier.h"
#include "data/entities/staff/staff.h"

#include <optional>

namespace {

// SHA-1 of the empty text: what a server sends for an account without that secret.
const QString kStaffEmptyTextDigest = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");

bool staffNoSecret(const std::optional<QString>& digest) {
    return !digest || digest->trimmed().isEmpty() ||
           digest->compare(kStaffEmptyTextDigest, Qt::CaseInsensitive) == 0;
}

void staffSealOne(std::optional<QString>& digest, bool maySignIn) {
    if (!maySignIn || staffNoSecret(digest)) {
        digest.reset();
        return;
    }
    if (!SecretVerifier::isVerifier(*digest)) *digest = SecretVerifier::make(*digest);
}

bool staffSealedOne(const std::optional<QString>& digest) {
    return !digest || SecretVerifier::isVerifier(*digest);
}

}  // namespace

namespace StaffSecrets {

void seal(Staff& staff) {
    const bool maySignIn = staff.loginFlg == 1;
    staffSealOne(staff.passWord, maySignIn);
    staffSealOne(staff.pinCode, maySignIn);
}

void seal(std::vector<Staff>& staffs) {
    for (Staff& staff : staffs) seal(staff);
}

bool isSealed(const Staff& staff) {
    return staffSealedOne(staff.passWord) && staffSealedOne(staff.pinCode);
}

bool matches(const Staff& staff, Kind kind, const QString& digest) {
    const std::optional<QString>& stored = kind == Kind::pin ? staff.pinCode : staff.passWord;
    if (!stored || staffNoSecret(digest)) return false;
    return SecretVerifier::matches(*stored, digest);
}

}  // namespace StaffSecrets
