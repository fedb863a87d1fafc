/*
 * Wraps a PCRE2 pattern compiled for 16-bit code units, so QString and QStringView data are
 * matched in place. The constructor compiles the pattern, tries JIT compilation, and creates one
 * match data block sized from the pattern. Match fills that block and Captured reads group offsets
 * from it, so Captured reflects the latest Match and must get the same subject. The two deleters
 * free the code and the match data when their owning pointers are reset or destroyed.
 */
#include "parsing/UPcrePattern.h"

#include "platform/UExceptions.h"

// Must be defined before pcre2.h so that the generic names resolve to the 16-bit library, matching
// QString's UTF-16 storage.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

PCRE2_SPTR AsSubject(QStringView text) {
    // An empty view may have no storage at all; the library wants an address.
    static const char16_t empty[1] = {0};
    return reinterpret_cast<PCRE2_SPTR>(text.utf16() ? text.utf16() : empty);
}

} // namespace

void TPcrePattern::TCodeFree::operator()(pcre2_code *code) const {
    pcre2_code_free(code);
}

void TPcrePattern::TMatchDataFree::operator()(pcre2_match_data *data) const {
    pcre2_match_data_free(data);
}

TPcrePattern::TPcrePattern(const QString &pattern, TCase letterCase) {
    // PCRE2_UTF makes pattern and subjects be read as UTF-16, with surrogate pairs as single
    // characters.
    uint32_t options = PCRE2_UTF;
    if (letterCase == TCase::Insensitive)
        options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    FCode.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), pattern.size(), options, &error,
                              &errorOffset, nullptr));
    if (!FCode) {
        PCRE2_UCHAR message[256];
        // The message is written as 16-bit code units, and std::size gives the buffer length in
        // those units.
        pcre2_get_error_message(error, message, std::size(message));
        throw EError(QStringLiteral("Bad pattern ") + pattern + QStringLiteral(" at ") +
                     QString::number(errorOffset) + QStringLiteral(": ") +
                     QString::fromUtf16(reinterpret_cast<const char16_t *>(message)));
    }
    // Without JIT support the interpreter matches instead; both give the same answers.
    pcre2_jit_compile(FCode.get(), PCRE2_JIT_COMPLETE);
    // The capture count excludes group 0.
    uint32_t groups = 0;
    pcre2_pattern_info(FCode.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
    FGroupCount = static_cast<int>(groups);
    // Sized from the pattern, the match data has room for group 0 and every capture group, so each
    // Match reuses it.
    FMatchData.reset(pcre2_match_data_create_from_pattern(FCode.get(), nullptr));
    if (!FMatchData)
        throw EError(QStringLiteral("Out of memory for the matches of pattern ") + pattern);
}

TPcrePattern::~TPcrePattern() = default;
TPcrePattern::TPcrePattern(TPcrePattern &&) noexcept = default;
TPcrePattern &TPcrePattern::operator=(TPcrePattern &&) noexcept = default;

int TPcrePattern::Match(QStringView subject) const {
    // The subject length is passed in code units, so a view needs no '\0' at its end; matching
    // starts at offset 0 with no options.
    const int result =
        pcre2_match(FCode.get(), AsSubject(subject), subject.size(), 0, 0, FMatchData.get(), nullptr);
    // Negative answers are "no match" and errors such as text that is not
    // valid UTF-16; neither is a match.
    return result > 0 ? result : 0;
}

QStringView TPcrePattern::Captured(QStringView subject, int group) const {
    // A group outside the ovector gives an empty view instead of a read past its end.
    if (group < 0 || static_cast<uint32_t>(group) >= pcre2_get_ovector_count(FMatchData.get()))
        return {};
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(FMatchData.get());
    const PCRE2_SIZE begin = ovector[2 * group];
    const PCRE2_SIZE end = ovector[2 * group + 1];
    // PCRE2_UNSET marks a group that took no part; the end bound keeps a shorter subject than the
    // matched one from being sliced out of range.
    if (begin == PCRE2_UNSET || end < begin || end > static_cast<PCRE2_SIZE>(subject.size()))
        return {};
    return subject.sliced(static_cast<qsizetype>(begin), static_cast<qsizetype>(end - begin));
}
