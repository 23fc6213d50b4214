#pragma once

#include <QString>

// A salted, deliberately slow verifier of a secret, kept where the secret itself must not be:
// PBKDF2-HMAC-SHA256 with a fresh random salt per verifier, written as
// "$pbkdf2-sha256$<iterations>$<salt base64>$<key base64>". Anyone who reads the verifier learns
// nothing cheaper than guessing the secret at the cost of one full derivation per guess.
namespace SecretVerifier {

// About 50 to 100 ms on a till's processor: one sign-in pays it once, a guesser every guess.
inline constexpr int kIterations = 200000;

// A new verifier of `secret`. An empty secret has no verifier: the empty text.
QString make(const QString& secret, int iterations = kIterations);
// Whether `secret` is the one the verifier was made from; compared in constant time. False for
// an empty secret, an empty or malformed verifier, and for iteration counts outside the range
// this code ever writes (a changed store cannot make a check run without end).
bool matches(const QString& verifier, const QString& secret);
// Whether the text has the verifier's form (so it is not a secret kept as it came).
bool isVerifier(const QString& text);

}  // namespace SecretVerifier
