#pragma once

#include <QString>
#include <QStringView>

#include <memory>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

// One compiled PCRE2 pattern over UTF-16 text, as QString holds it, with the
// match data its matches reuse, so that matching allocates nothing. The match
// data makes matching non-reentrant: a pattern serves one thread at a time.
class TPcrePattern {
public:
    enum class TCase { Sensitive, Insensitive };

    // Compiles (and JIT-compiles where the library can); raises EError with
    // the library's message when the pattern is not valid.
    TPcrePattern(const QString &pattern, TCase letterCase);
    ~TPcrePattern();
    TPcrePattern(TPcrePattern &&) noexcept;
    TPcrePattern &operator=(TPcrePattern &&) noexcept;

    // Matches the subject from its start; the number of the last group that
    // took part in the match plus one, or 0 when the subject does not match.
    int Match(QStringView subject) const;
    // The text of group i (1 = first) of the last successful match on that
    // same subject; an empty view for a group that took no part in it.
    QStringView Captured(QStringView subject, int group) const;

    int GroupCount() const { return FGroupCount; }

private:
    struct TCodeFree {
        void operator()(pcre2_real_code_16 *code) const;
    };
    struct TMatchDataFree {
        void operator()(pcre2_real_match_data_16 *data) const;
    };

    std::unique_ptr<pcre2_real_code_16, TCodeFree> FCode;
    std::unique_ptr<pcre2_real_match_data_16, TMatchDataFree> FMatchData;
    int FGroupCount = 0;
};
