#pragma once

#include <QString>

// The cipher every stored password is kept with: DES in electronic-codebook
// mode over the low byte of each character, zero padded to whole blocks, with
// a key derived from a fixed pass phrase, written as lower-case hexadecimal.
// Stored files and registry entries depend on every detail of it.
class TPasswordCipher {
public:
    // Raises EError "Error: the last char is NULL char." for a text ending in the character 0.
    static QString EncryptPassword(const QString &text);
    // Raises EError "Error: not a Hex String" for a character that is no hexadecimal digit.
    static QString DecryptPassword(const QString &hex);
    // As DecryptPassword, the error prefixed with where the text was stored
    // (file, section and key, or settings key).
    static QString DecryptStored(const QString &hex, const QString &where);

    TPasswordCipher() = delete;
};

inline QString EncryptPassword(const QString &text) {
    return TPasswordCipher::EncryptPassword(text);
}
inline QString DecryptPassword(const QString &hex) {
    return TPasswordCipher::DecryptPassword(hex);
}
