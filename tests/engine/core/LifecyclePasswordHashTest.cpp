/*
 * Tests the password helpers. Pbkdf2HmacSha256 is checked against fixed vectors. HashPassword must
 * produce a form of four $-separated parts, the scheme name and the iteration count first, with a
 * new salt on each call. VerifyPassword must refuse wrong passwords and altered or foreign forms,
 * and ConstantTimeEquals must compare byte arrays in full.
 */
#include "core/PasswordHash.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace bidreview::core;

TEST(LifecyclePbkdf2, MatchesPublishedVectors)
{
    struct Case
    {
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
        const char* hex;
    };
    // Each case fixes the password, salt, iteration count and output length in bytes, and the
    // result is compared after toHex, so the hex is lowercase. The last case embeds NUL bytes by
    // giving explicit lengths, so the function must use the arrays' full lengths and not stop at
    // the first NUL.
    const Case cases[] = {
        // RFC 7914, section 11
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c7"
         "1b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a2"
         "72bdebba1d078478f62b397f33c8d"},
        // The RFC 6070 inputs with SHA-256, as widely published
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex))
            << c.password.constData() << " / " << c.iterations;
}

TEST(LifecyclePasswordHash, StoredFormIsSaltedAndVerifies)
{
    // The iteration count passed here must appear as the second part, and the password text must
    // not appear anywhere in the stored form.
    const QString stored = HashPassword(QStringLiteral("评标2024!"), 1000);
    const QStringList parts = stored.split(u'$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.at(0), QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts.at(1), QStringLiteral("1000"));
    EXPECT_FALSE(stored.contains(QStringLiteral("评标2024")));

    EXPECT_TRUE(VerifyPassword(QStringLiteral("评标2024!"), stored));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("评标2024"), stored));
    // An empty password must not verify against the hash of a non-empty one.
    EXPECT_FALSE(VerifyPassword(QString(), stored));
    // A fresh salt each time: equal passwords do not give equal stored forms.
    EXPECT_NE(HashPassword(QStringLiteral("评标2024!"), 1000), stored);
}

TEST(LifecyclePasswordHash, LongPasswordsCountInFull)
{
    // Passwords sharing their first ten characters, or differing only in the lowest bit, stay distinct.
    const QString stored = HashPassword(QStringLiteral("abcdefghij-one"), 1000);
    EXPECT_FALSE(VerifyPassword(QStringLiteral("abcdefghij-two"), stored));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("b"), HashPassword(QStringLiteral("c"), 1000))); // 0x62, 0x63
}

TEST(LifecyclePasswordHash, DamagedOrForeignFormsNeverMatch)
{
    const QString good = HashPassword(QStringLiteral("secret"), 1000);
    const QStringList parts = good.split(u'$');
    // Each form breaks one thing: an empty value, plain text, a short form containing NULs, a
    // foreign scheme name, an iteration count of 0, a count beyond int, a salt part of "!!!", a
    // replaced last part, and an extra fifth part.
    const QStringList forms = {
        QString(),
        QStringLiteral("secret"),
        QString(QChar(u'9')) + QString(5, QChar(0)), // a stored form of an older release
        QStringLiteral("md5$1000$") + parts.at(2) + u'$' + parts.at(3),
        QStringLiteral("pbkdf2-sha256$0$") + parts.at(2) + u'$' + parts.at(3),
        QStringLiteral("pbkdf2-sha256$99999999999$") + parts.at(2) + u'$' + parts.at(3),
        QStringLiteral("pbkdf2-sha256$1000$!!!$") + parts.at(3),
        QStringLiteral("pbkdf2-sha256$1000$") + parts.at(2) + QStringLiteral("$AAAA"),
        good + QStringLiteral("$x"),
    };
    for (const QString& form : forms)
        EXPECT_FALSE(VerifyPassword(QStringLiteral("secret"), form)) << form.toStdString();
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret"), good));
}

TEST(LifecyclePasswordHash, ConstantTimeEqualsComparesWholeArrays)
{
    // A difference in length makes the arrays unequal, and two empty arrays are equal.
    EXPECT_TRUE(ConstantTimeEquals(QByteArray("abc"), QByteArray("abc")));
    EXPECT_FALSE(ConstantTimeEquals(QByteArray("abc"), QByteArray("abd")));
    EXPECT_FALSE(ConstantTimeEquals(QByteArray("abc"), QByteArray("abcd")));
    EXPECT_TRUE(ConstantTimeEquals(QByteArray(), QByteArray()));
}
