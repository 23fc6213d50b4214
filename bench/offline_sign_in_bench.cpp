// The cost of one offline sign-in check: the SHA-1 of what was typed, then the salted slow
// derivation compared with the staff row's verifier. It is paid once per sign-in and once per
// guess, so it should stay near 50 to 100 ms on a till; sealing a synced row costs the same.
#include "common/crypto/crypto_utils.h"
#include "data/entities/staff/staff.h"
#include "data/staff/staff_secrets.h"

#include <benchmark/benchmark.h>

namespace {

Staff offlineBenchRow() {
    Staff staff;
    staff.staffId = 2002;
    staff.loginFlg = 1;
    staff.loginType = 1;
    staff.pinCode = CryptoUtils::hashSha1(QStringLiteral("246810"));
    StaffSecrets::seal(staff);
    return staff;
}

void BM_OfflineVerification(benchmark::State& state) {
    const Staff staff = offlineBenchRow();
    const QString typed = QStringLiteral("246810");
    for (auto _ : state) {
        const bool ok =
            StaffSecrets::matches(staff, StaffSecrets::Kind::pin, CryptoUtils::hashSha1(typed));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_OfflineVerification)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SealOneSyncedRow(benchmark::State& state) {
    for (auto _ : state) {
        Staff staff;
        staff.loginFlg = 1;
        staff.pinCode = QStringLiteral("3c9a0a1f5dc1f1a5b0d1e2ab0b8c5f8a2f0e0e41");
        StaffSecrets::seal(staff);
        benchmark::DoNotOptimize(staff.pinCode);
    }
}
BENCHMARK(BM_SealOneSyncedRow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
