/*
 * Derives and checks password hashes with PBKDF2 over HMAC-SHA256. HashPassword draws a fresh
 * salt, derives a 32-byte key, and joins the scheme, iteration count, salt and key with "$".
 * VerifyPassword splits such a text, bounds its count and decodes the salt and key. It then
 * derives again from the given password and compares the two keys in constant time.
 */
#include "core/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace bidreview::core {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Bounds for forms read back from the database: a damaged or hostile row must not make
// a check run for minutes.
constexpr int kMaxIterations = 10'000'000;
const QLatin1String kScheme("pbkdf2-sha256");

// The PBKDF2 block index as four bytes, most significant first: block 1 is 00 00 00 01.
QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 3; i >= 0; --i) {
        bytes[i] = char(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

QByteArray RandomSalt()
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator* generator = QRandomGenerator::system();
    for (char& byte : salt)
        byte = char(generator->bounded(256));
    return salt;
}

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return Pbkdf2HmacSha256(password.toUtf8(), salt, iterations, kHashBytes);
}

} // namespace

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    // Keyed once with the password; reset() clears the data fed in but keeps the key.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray key;
    // Each block adds one 32-byte HMAC output, so a 32-byte key takes a single block; a longer key
    // is cut to keyLength at the end.
    for (quint32 block = 1; key.size() < keyLength; ++block) {
        mac.reset();
        mac.addData(salt);
        mac.addData(BigEndian32(block));
        QByteArray u = mac.result();
        QByteArray t = u;
        // U1 comes from the salt and block index, each later U from the one before it, and T is
        // the XOR of all of them.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t.at(j) ^ u.at(j));
        }
        key += t;
    }
    key.truncate(keyLength);
    return key;
}

QString HashPassword(const QString& password, int iterations)
{
    const QByteArray salt = RandomSalt();
    // Any iteration count is written as given, but VerifyPassword accepts only 1 to
    // kMaxIterations; a count under 1 also gives an empty hash part.
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(Derive(password, salt, iterations).toBase64())}
        .join(u'$');
}

bool VerifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt =
        QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash =
        QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The stored hash must decode to exactly 32 bytes, while the salt may be any length that
    // decodes.
    if (!salt || !hash || hash.decoded.size() != kHashBytes)
        return false;
    return ConstantTimeEquals(Derive(password, salt.decoded, iterations), hash.decoded);
}

bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // OR-ing every XOR difference keeps the loop the same length for inputs of equal size; only
    // the length check returns early.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace bidreview::core
