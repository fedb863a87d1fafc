/*
 * Splits a script in one pass, looking for semicolons while skipping quoted texts and comments
 * whole, so a ';' inside them never splits. Each piece between separators goes through HasContent,
 * which skips blanks and comments the same way. Only pieces with other text are kept, and they are
 * trimmed.
 */
#include "dal/USqlScriptSplitter.h"

namespace {

// True when text holds something besides blanks and comments.
bool HasContent(QStringView text) {
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'-') {
            // A line comment ends at the newline, which the next turn reads as a blank.
            while (i < text.size() && text[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            i = end < 0 ? text.size() : end + 2;
        } else {
            return true;
        }
    }
    return false;
}

} // namespace

QStringList TSqlScriptSplitter::Split(const QString &script) {
    QStringList statements;
    // from and to form a half-open range, so the ';' at to is left out of the statement.
    const auto flush = [&](qsizetype from, qsizetype to) {
        const QStringView piece = QStringView(script).mid(from, to - from);
        if (HasContent(piece))
            statements << piece.trimmed().toString();
    };
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = script.size();
    while (i < n) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            // Quotes inside are written twice, which this loop reads as two
            // adjacent quoted parts.
            const qsizetype end = script.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the script, so no later ';' splits it.
            i = end < 0 ? n : end + 1;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            // In "-- a; b\nSELECT 1" the ';' lies inside the comment and does not split.
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u';') {
            // "SELECT 'a;b'; ;" gives the single statement "SELECT 'a;b'"; the piece between the
            // two ';' holds only a blank and is dropped.
            flush(start, i);
            start = ++i;
        } else {
            ++i;
        }
    }
    // The text after the last ';' is flushed too, so a script without a trailing ';' still yields
    // its last statement.
    flush(start, n);
    return statements;
}
