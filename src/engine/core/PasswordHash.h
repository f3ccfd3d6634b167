#pragma once

#include <QByteArray>
#include <QString>

namespace bidreview::core {

// Passwords are kept only as a salted, deliberately slow hash, so a copy of the registry does not
// give the passwords away. Stored form: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
inline constexpr int kPasswordIterations = 100000;

// PBKDF2 with HMAC-SHA256; keyLength bytes of derived key.
QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                            int keyLength);

// A new stored form with a fresh random salt; the same password never gives the same text twice.
QString HashPassword(const QString& password, int iterations = kPasswordIterations);

// True when password matches the stored form. Forms of other kinds (older releases) never match.
// The comparison takes the same time wherever the first difference lies.
bool VerifyPassword(const QString& password, const QString& stored);

// Byte comparison whose time does not depend on where the inputs differ.
bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace bidreview::core
