/*
 * Checks the password cipher used for stored logons. EncryptPassword turns text into lower-case
 * hex, 16 digits for each 8-byte block, and DecryptPassword turns such hex, in either letter case,
 * back into the text. Fixed vectors pin the exact output, round trips cover Latin-1 and wider
 * characters, and the last tests fix how damaged input is trimmed or refused with an EError.
 */
#include "logon/UPasswordCipher.h"
#include "platform/UExceptions.h"

#include <gtest/gtest.h>

namespace {

// One known pair: clear text and its enciphered hex.
struct TCipherVector {
    const char *Clear;
    const char *Hex;
};

// Worked out with the openssl command-line tool from the same key derivation,
// so that a fault in the key, the padding or the block mode shows here.
const TCipherVector Vectors[] = {
    {"password", "d17687ecbcdcc785"},
    {"password1", "d1161cf82bbe98468ada9679ad987326"},
    {"db2admin", "ed37585193d95f62"},
    {"Secret!x", "5f78aaffcc8c075f"},
};

TEST(PasswordCipher, EnciphersToKnownLowerCaseHex) {
    for (const TCipherVector &v : Vectors)
        EXPECT_EQ(EncryptPassword(QString::fromLatin1(v.Clear)), QString::fromLatin1(v.Hex)) << v.Clear;
}

// Blocks are 8 bytes: eight characters fill one block with no extra padding block, nine spill into
// a second, and one is padded up to a full block.
TEST(PasswordCipher, EightCharactersGiveOneBlockAndNineGiveTwo) {
    EXPECT_EQ(EncryptPassword(QStringLiteral("12345678")).size(), 16);
    EXPECT_EQ(EncryptPassword(QStringLiteral("123456789")).size(), 32);
    EXPECT_EQ(EncryptPassword(QStringLiteral("a")).size(), 16);
}

TEST(PasswordCipher, DeciphersKnownVectorsInEitherCase) {
    for (const TCipherVector &v : Vectors) {
        const QString hex = QString::fromLatin1(v.Hex);
        EXPECT_EQ(DecryptPassword(hex), QString::fromLatin1(v.Clear));
        EXPECT_EQ(DecryptPassword(hex.toUpper()), QString::fromLatin1(v.Clear));
    }
}

TEST(PasswordCipher, RoundTripsLatin1Texts) {
    const QString texts[] = {QStringLiteral("x"), QStringLiteral("with blank and \"quotes\""),
                             QStringLiteral("exactly16chars!!"), QString::fromLatin1("\xE9t\xE9 \xFC"),
                             QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz")};
    for (const QString &text : texts)
        EXPECT_EQ(DecryptPassword(EncryptPassword(text)), text) << text.toStdString();
}

// Characters outside Latin-1 must come back whole, and the hex still comes in whole 16-digit
// blocks.
TEST(PasswordCipher, RoundTripsPasswordsBeyondLatin1Whole) {
    const QString texts[] = {QStringLiteral("p\u0141"), QStringLiteral("пароль"),
                             QStringLiteral("密码密码密码"), QStringLiteral("mixed \u00E9 and \u0416"),
                             QStringLiteral("\U0001F511 key")};
    for (const QString &text : texts) {
        const QString hex = EncryptPassword(text);
        EXPECT_EQ(hex.size() % 16, 0);
        EXPECT_EQ(DecryptPassword(hex), text) << text.toStdString();
    }
}

// Only whole 16-digit blocks are deciphered: of 20 digits the last 4 are dropped, of 17 the odd
// last one; empty hex gives empty text.
TEST(PasswordCipher, DropsAPartialBlockAndAnOddLastDigit) {
    EXPECT_EQ(DecryptPassword(QStringLiteral("d14cd0410a11c77d15b9")), QStringLiteral("password"));
    EXPECT_EQ(DecryptPassword(QStringLiteral("d17687ecbcdcc7857")), QStringLiteral("password"));
    EXPECT_EQ(DecryptPassword(QString()), QString());
}

TEST(PasswordCipher, RefusesTextsItCannotKeep) {
    const auto messageOf = [](auto call) {
        try {
            call();
        } catch (const EError &e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    // A text ending in NUL is refused rather than enciphered; on decryption a non-hex digit such
    // as g, or plain text, is refused.
    EXPECT_EQ(messageOf([] { EncryptPassword(QStringLiteral("abc") + QChar(0)); }),
              QStringLiteral("Error: the last char is NULL char."));
    EXPECT_EQ(messageOf([] { DecryptPassword(QStringLiteral("d11669rxiwzpr68k")); }),
              QStringLiteral("Error: not a Hex String"));
    EXPECT_EQ(messageOf([] { DecryptPassword(QStringLiteral("secret")); }),
              QStringLiteral("Error: not a Hex String"));
}

} // namespace
