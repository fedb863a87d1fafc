/*
 * Reads and edits a profile file as a list of text lines: each public call loads the whole file
 * through ReadLines, finds a section with FindSection and a key inside it with FindKey, and writes
 * any change back through WriteLines, which replaces the whole file. Lines that are neither
 * headers nor key lines, such as blanks or text without '=', are kept but never matched. Lookups
 * see only the first section of a given name and the first matching key within it.
 */
#include "platform/UMyIniFile.h"

#include "platform/UExceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The file as lines without their line ends; a missing file has none.
QStringList ReadLines(const QString &fileName) {
    // A file that cannot be opened for reading, missing or not, reads as no lines, so a later
    // write creates it from scratch.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringConverter::System);
    QString text = decoder.decode(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Splitting leaves one empty piece after the final line end: "a\r\nb\r\n" gives a, b and an
    // empty line, which is dropped so that a rewrite does not grow the file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void WriteLines(const QString &fileName, const QStringList &lines) {
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        // Every line, the last one included, ends with CR LF.
        text += QLatin1String("\r\n");
    }
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    QFile file(fileName);
    // Session files and settings hold enciphered passwords: owner only, set
    // before the text is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Unable to write to %1").arg(fileName));
    file.close();
}

// The section name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString &line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    // Text after the closing bracket is ignored, so "[a] x" names a; an empty name is made
    // non-null so that "[]" still counts as a header.
    QString name = trimmed.mid(1, close - 1).trimmed();
    if (name.isNull())
        name = QLatin1String("");
    return name;
}

// The key of a "key=value" line, or a null string.
QString KeyName(const QString &line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    QString key = line.left(eq).trimmed();
    // A line starting with '=' has the empty key, not a null one, so it still counts as a key
    // line.
    if (key.isNull())
        key = QLatin1String("");
    return key;
}

bool SameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range [first, last) of the lines belonging to a section (after its header).
struct TSectionRange {
    qsizetype Header = -1;
    qsizetype First = -1;
    qsizetype Last = -1;
};

TSectionRange FindSection(const QStringList &lines, const QString &section) {
    TSectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = SectionName(lines[i]);
        if (name.isNull())
            continue;
        // The first header after the match ends the range, whatever its name, so a later section
        // of the same name is never reached. Example: [a], x=1, blank, [b] gives Header 0, First
        // 1, Last 3.
        if (range.Header >= 0) {
            range.Last = i;
            return range;
        }
        if (SameName(name, section)) {
            range.Header = i;
            range.First = i + 1;
        }
    }
    // A matched section with no header after it runs to the end of the file.
    if (range.Header >= 0)
        range.Last = lines.size();
    return range;
}

qsizetype FindKey(const QStringList &lines, const TSectionRange &range, const QString &key) {
    if (range.Header < 0)
        return -1;
    for (qsizetype i = range.First; i < range.Last; ++i) {
        const QString name = KeyName(lines[i]);
        if (!name.isNull() && SameName(name, key))
            return i;
    }
    return -1;
}

QString ValueOf(const QString &line) {
    // The value starts after the first '=', so it may itself contain '='. Quotes are stripped only
    // when the same character opens and closes: "ab" gives ab, while "a' stays as written.
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

TMyIniFile::TMyIniFile(QString fileName) : FFileName(std::move(fileName)) {}

QString TMyIniFile::ReadString(const QString &section, const QString &key, const QString &def) const {
    const QStringList lines = ReadLines(FFileName);
    const qsizetype at = FindKey(lines, FindSection(lines, section), key);
    if (at < 0)
        return def;
    return ValueOf(lines[at]).left(MaxValueLength);
}

QString TMyIniFile::ReadStringStd(const QString &section, const QString &key, const QString &def) const {
    return ReadString(section, key, def).left(StdMaxValueLength);
}

int TMyIniFile::ReadInteger(const QString &section, const QString &key, int def) const {
    return ParseInteger(ReadString(section, key), def);
}

int TMyIniFile::ParseInteger(const QString &written, int def) {
    const QString text = written.trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    int value = 0;
    // "0x1F" gives 31; hexadecimal is read unsigned, so 0xFFFFFFFF becomes -1 after the cast.
    // "12abc" fails either way and gives def.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = static_cast<int>(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool TMyIniFile::ReadBool(const QString &section, const QString &key, bool def) const {
    // A missing or unparsable value gives def; any parsed non-zero value, such as 2, is true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMyIniFile::WriteString(const QString &section, const QString &key, const QString &value) {
    QStringList lines = ReadLines(FFileName);
    const TSectionRange range = FindSection(lines, section);
    // The value is written as given, without quoting, so a value that begins and ends with the
    // same quote character reads back without them.
    const QString line = key + QLatin1Char('=') + value;
    const qsizetype at = FindKey(lines, range, key);
    if (at >= 0) {
        // The whole line is replaced, so its former spacing around '=' is lost.
        lines[at] = line;
    } else if (range.Header >= 0) {
        // A new key goes after the section's last non-blank line, so the blank
        // line that separates it from the next section stays in place.
        qsizetype insertAt = range.Last;
        // Example: [a], x=1, blank, [b] has Last 3; the line at index 2 is blank, so the key is
        // inserted at index 2.
        while (insertAt > range.First && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, line);
    } else {
        // A missing section is appended at the end of the file, with no blank line before it.
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(line);
    }
    WriteLines(FFileName, lines);
}

void TMyIniFile::WriteInteger(const QString &section, const QString &key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMyIniFile::WriteBool(const QString &section, const QString &key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMyIniFile::SectionExists(const QString &section) const {
    return FindSection(ReadLines(FFileName), section).Header >= 0;
}

bool TMyIniFile::ValueExists(const QString &section, const QString &key) const {
    const QStringList lines = ReadLines(FFileName);
    return FindKey(lines, FindSection(lines, section), key) >= 0;
}

QStringList TMyIniFile::ReadSections() const {
    QStringList sections;
    for (const QString &line : ReadLines(FFileName)) {
        const QString name = SectionName(line);
        if (!name.isNull())
            sections.append(name);
    }
    return sections;
}

QStringList TMyIniFile::ReadSection(const QString &section) const {
    const QStringList lines = ReadLines(FFileName);
    const TSectionRange range = FindSection(lines, section);
    QStringList keys;
    if (range.Header < 0)
        return keys;
    for (qsizetype i = range.First; i < range.Last; ++i) {
        const QString key = KeyName(lines[i]);
        if (!key.isNull())
            keys.append(key);
    }
    return keys;
}

void TMyIniFile::EraseSection(const QString &section) {
    QStringList lines = ReadLines(FFileName);
    const TSectionRange range = FindSection(lines, section);
    if (range.Header < 0)
        return;
    // Removes the header and everything up to the next header, including the blank lines before
    // it.
    lines.erase(lines.begin() + range.Header, lines.begin() + range.Last);
    WriteLines(FFileName, lines);
}

void TMyIniFile::DeleteKey(const QString &section, const QString &key) {
    QStringList lines = ReadLines(FFileName);
    const qsizetype at = FindKey(lines, FindSection(lines, section), key);
    if (at < 0)
        return;
    // Only the first matching line is removed; a later duplicate of the key then becomes the one
    // that is read.
    lines.removeAt(at);
    WriteLines(FFileName, lines);
}
