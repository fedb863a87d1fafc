/*
 * Builds damaged session files from sample files, each one fixed by a run key and an input index.
 * Make seeds the generator, picks a sample and an extension, and splits the sample into lines. It
 * then applies zero to four line edits through MutateLines, joins the lines with CRLF, sometimes
 * damages the raw bytes through MutateBytes, and may change line ends and encoding through
 * Reencode. Each step appends a short description to the list of mutations, so a fault report says
 * what was done. The same key and index give the same file only while the samples, the tables
 * below and the order of random draws stay the same.
 */
#include "session/SessionFileMutator.h"

#include <QStringConverter>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// The keys of the four kinds and the older ones still read.
constexpr std::array<std::string_view, 25> KnownKeys = {
    "ConvertType",  "SourceType",    "DestType",       "SourceStoreType", "Columns",        "MapColumns",
    "SourceSchema", "ShowViews",     "SourceTable",    "SelectedFields",  "Collection",     "LoadType",
    "DestFields",   "LoadRowsType",  "LoadRows",       "SkipRows",        "ErrorsToAllow",  "LogFile",
    "Sql",          "SelectedItems", "SelectedTables", "Tables",          "CollectionMaps", "FieldsMaps",
    "FileType"};

// Keys repeat so some come up more often: ConvertType, SourceType and DestType are each picked
// with chance 3/14, and SourceStoreType with chance 1/14.
constexpr std::array<std::string_view, 14> TypeKeys = {
    "ConvertType",  "SourceType",  "DestType",   "SourceStoreType", "LoadType",
    "LoadRowsType", "ConvertType", "SourceType", "DestType",        "ConvertType",
    "DestType",     "SourceType",  "LoadType",   "LoadRowsType"};

// Case 7 pairs these values with any key from TypeKeys, so a value often lands on a key it does
// not belong to.
constexpr std::array<std::string_view, 22> TypeValues = {"TableToMongoCollection",
                                                         "QueryToMongoCollection",
                                                         "TableSetToMongoCollection",
                                                         "TableSetToMongoCollectionSet",
                                                         "TableToTable",
                                                         "To",
                                                         "ToTo",
                                                         "Table",
                                                         "Query",
                                                         "TableSet",
                                                         "QuerySet",
                                                         "MongoCollection",
                                                         "MongoCollectionSet",
                                                         "SelectFile",
                                                         "SelectFileSet",
                                                         "Txt",
                                                         "Csv",
                                                         "Append",
                                                         "Replace",
                                                         "All",
                                                         "Range",
                                                         "Set"};

// Values for existing or added keys: limits of 32- and 64-bit integers on either side, malformed
// numbers and hex, broken quoting, list separators, path-like names, control bytes and non-ASCII
// bytes.
constexpr std::array<std::string_view, 72> InterestingValues = {
    "",
    " ",
    "-1",
    "0",
    "1",
    "2",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775809",
    "99999999999999999999999999999",
    "0x7FFFFFFF",
    "0x80000000",
    "0xFFFFFFFF",
    "0xFFFFFFFFFFFFFFFF",
    "0x",
    "0xZZ",
    "1e309",
    "NaN",
    "-0",
    "+5",
    " 12 ",
    "1.5",
    "abc",
    "True",
    "false",
    "\"\"",
    "\"",
    "'",
    "''",
    "\"unclosed",
    "|",
    ";",
    ",",
    "||;;,,",
    "-1;;",
    ";;;;",
    "-1;T1",
    "-1;T1;",
    "-1;;C1",
    "x;T1;C1",
    "-1;T1;C1|-1;T1;C1",
    "-1;T1;To Be Created",
    "-1;ORDERS;",
    "To Be Created",
    "system.x",
    "$x",
    "a.b",
    "../../x",
    "..",
    "A/B",
    "a\\b",
    "\"quoted\"\"name\"",
    "T1=-1;A;a;;0|0;B",
    "T1=\"-1;A;a\"",
    "T1=x;A;a;;y",
    "=",
    "==",
    "[Convert]",
    "-5,3,99999",
    "0,0,0,0",
    "A,,B,",
    "\"A\",\"",
    "select * from",
    "select \"a\"\"b\" from \"S\".\"T\"",
    "\t\x01\x1f",
    "%s%n%x",
    "\xc3\x28\xa0\xa1",
};

// HugeValue repeats one of these chunks until the value reaches a length from HugeLengths.
constexpr std::array<std::string_view, 6> HugeChunks = {
    "A", "-1;T1;C1|", "T1,", "\"", "-1;A;a;yyyy-mm-dd;-1|", "9"};

// HugeValue cuts values to exactly these lengths, so a chunk may be cut part-way: "T1," repeated
// to 2048 bytes is 682 whole copies followed by "T1".
constexpr std::array<int, 7> HugeLengths = {2047, 2048, 307199, 307200, 307201, 400000, 1 << 20};

// Headers in the wrong letter case, with spaces, empty, unclosed, or from other sections.
constexpr std::array<std::string_view, 9> SectionNames = {"[Convert]", "[convert]", "[ Convert ]",
                                                          "[Unload]",  "[Load]",    "[Export]",
                                                          "[]",        "[Convert",  "[SourceDB]"};

// Uniform pick from count items; count must be at least one, which every caller meets because each
// one passes a non-empty fixed array.
template <typename T> const T &Pick(const T *begin, std::size_t count, std::mt19937_64 &random) {
    return begin[std::uniform_int_distribution<std::size_t>(0, count - 1)(random)];
}

template <typename C> const typename C::value_type &PickOf(const C &items, std::mt19937_64 &random) {
    return Pick(items.data(), items.size(), random);
}

// Returns 0 when bound is not positive, so callers may pass empty sizes; Below(random, n + 1) is
// always a valid insert position in a list of n.
int Below(std::mt19937_64 &random, qsizetype bound) {
    if (bound <= 0)
        return 0;
    return static_cast<int>(std::uniform_int_distribution<qsizetype>(0, bound - 1)(random));
}

bool Chance(std::mt19937_64 &random, double p) {
    return std::bernoulli_distribution(p)(random);
}

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Any line whose first character after leading spaces is '[' counts as a header, including
// "[Convert" and "[]".
bool IsSection(const QByteArray &line) {
    return line.trimmed().startsWith('[');
}

// Indexes of the lines that hold "key=value".
QList<int> KeyLines(const QList<QByteArray> &lines) {
    QList<int> found;
    for (int i = 0; i < lines.size(); ++i)
        if (!IsSection(lines[i]) && lines[i].contains('='))
            found.append(i);
    return found;
}

// Callers pass lines that contain '=', so the key is everything before the first '=': for "a=b=c"
// it is "a".
QByteArray KeyOf(const QByteArray &line) {
    return line.left(line.indexOf('='));
}

// The lines of the section that starts at line start, its header included.
std::pair<int, int> SectionRange(const QList<QByteArray> &lines, int start) {
    int end = start + 1;
    while (end < lines.size() && !IsSection(lines[end]))
        ++end;
    return {start, end};
}

QList<int> SectionLines(const QList<QByteArray> &lines) {
    QList<int> found;
    for (int i = 0; i < lines.size(); ++i)
        if (IsSection(lines[i]))
            found.append(i);
    return found;
}

} // namespace

// Make and the splice edit index FSamples at random, so the list must not be empty.
TSessionFileMutator::TSessionFileMutator(QList<TSessionFileSample> samples) : FSamples(std::move(samples)) {}

QByteArray TSessionFileMutator::InterestingValue(TRandom &random) {
    return Bytes(PickOf(InterestingValues, random));
}

// The reserve covers the overshoot of up to one chunk before the truncate.
QByteArray TSessionFileMutator::HugeValue(TRandom &random) {
    const QByteArray chunk = Bytes(PickOf(HugeChunks, random));
    const int length = PickOf(HugeLengths, random);
    QByteArray value;
    value.reserve(length + chunk.size());
    while (value.size() < length)
        value += chunk;
    value.truncate(length);
    return value;
}

QByteArray TSessionFileMutator::GarbageBytes(TRandom &random) {
    QByteArray garbage;
    // Usually 1 to 16 bytes, and 1 to 4096 with chance 0.1; any byte value can appear, NUL
    // included.
    const int length = 1 + Below(random, Chance(random, 0.1) ? 4096 : 16);
    for (int i = 0; i < length; ++i)
        garbage.append(static_cast<char>(Below(random, 256)));
    return garbage;
}

// keys and sections are computed once, before the edit, so an edit that inserts lines never reuses
// a stale index afterwards. An edit that needs a key or a header does nothing, and logs nothing,
// when there is none, but it still counts as one of the edits Make asked for.
void TSessionFileMutator::MutateLines(TLines &lines, TRandom &random, QStringList &done) const {
    const QList<int> keys = KeyLines(lines);
    const QList<int> sections = SectionLines(lines);
    const int anyKey = keys.isEmpty() ? -1 : keys[Below(random, keys.size())];
    const QByteArray knownKey = Bytes(PickOf(KnownKeys, random));
    // Seventeen equally likely outcomes: cases 3 and 4 share one edit, and default covers only 16,
    // so the odd value and the separator edits each have twice the chance of any other edit.
    switch (Below(random, 17)) {
    case 0:
        if (anyKey >= 0) {
            done << QStringLiteral("dropped key ") + QString::fromLatin1(KeyOf(lines[anyKey]));
            lines.removeAt(anyKey);
        }
        break;
    case 1:
        if (anyKey >= 0) {
            // Either an exact copy of the line or the same key with an odd value, inserted
            // anywhere, the end included.
            const QByteArray copy =
                Chance(random, 0.5) ? lines[anyKey] : KeyOf(lines[anyKey]) + '=' + InterestingValue(random);
            lines.insert(Below(random, lines.size() + 1), copy);
            done << QStringLiteral("duplicated key ") + QString::fromLatin1(KeyOf(copy));
        }
        break;
    case 2:
        if (anyKey >= 0) {
            lines[anyKey] = KeyOf(lines[anyKey]) + '=';
            done << QStringLiteral("emptied ") + QString::fromLatin1(KeyOf(lines[anyKey]));
        }
        break;
    case 3:
    case 4:
        if (anyKey >= 0) {
            lines[anyKey] = KeyOf(lines[anyKey]) + '=' + InterestingValue(random);
            done << QStringLiteral("odd value for ") + QString::fromLatin1(KeyOf(lines[anyKey]));
        }
        break;
    case 5:
        if (anyKey >= 0) {
            lines[anyKey] = KeyOf(lines[anyKey]) + '=' + HugeValue(random);
            done << QStringLiteral("huge value for ") + QString::fromLatin1(KeyOf(lines[anyKey]));
        }
        break;
    case 6:
        // The position is not tied to a section, so the key may land before the first header.
        lines.insert(Below(random, lines.size() + 1), knownKey + '=' + InterestingValue(random));
        done << QStringLiteral("added key ") + QString::fromLatin1(knownKey);
        break;
    case 7: {
        const QByteArray key = Bytes(PickOf(TypeKeys, random));
        const QByteArray value = Bytes(PickOf(TypeValues, random));
        // Inserting just after a header puts the key inside that section; with no header it goes
        // to the top.
        const int at = sections.isEmpty() ? 0 : sections[Below(random, sections.size())] + 1;
        lines.insert(std::min<qsizetype>(at, lines.size()), key + '=' + value);
        done << QStringLiteral("set %1=%2").arg(QString::fromLatin1(key), QString::fromLatin1(value));
        break;
    }
    case 8:
        if (!sections.isEmpty()) {
            const int at = sections[Below(random, sections.size())];
            done << QStringLiteral("dropped header ") + QString::fromLatin1(lines[at]);
            lines.removeAt(at);
        }
        break;
    case 9:
        if (!sections.isEmpty()) {
            const auto [from, to] = SectionRange(lines, sections[Below(random, sections.size())]);
            const TLines copy = lines.mid(from, to - from);
            // A random position may fall inside another section and split it, because the copied
            // header starts a new section there.
            const int at = Chance(random, 0.5) ? static_cast<int>(lines.size()) : Below(random, lines.size());
            for (int i = 0; i < copy.size(); ++i)
                lines.insert(at + i, copy[i]);
            done << QStringLiteral("duplicated section ") + QString::fromLatin1(copy.first());
        }
        break;
    case 10:
        if (!sections.isEmpty()) {
            const auto [from, to] = SectionRange(lines, sections[Below(random, sections.size())]);
            done << QStringLiteral("dropped section ") + QString::fromLatin1(lines[from]);
            // Removes the header together with every line up to the next header.
            lines.remove(from, to - from);
        }
        break;
    case 11: {
        const QByteArray name = Bytes(PickOf(SectionNames, random));
        // Renames an existing header or inserts a new one; an inserted header takes over the lines
        // below it, up to the next header.
        if (!sections.isEmpty() && Chance(random, 0.5))
            lines[sections[Below(random, sections.size())]] = name;
        else
            lines.insert(Below(random, lines.size() + 1), name);
        done << QStringLiteral("section ") + QString::fromLatin1(name);
        break;
    }
    case 12: {
        // A file of another product line names a file type in "[Unload]".
        const TLines unload = {"[Unload]", "SourceType=Table",
                               "DestType=" + Bytes(Chance(random, 0.5) ? "SelectFile" : "SelectFileSet"),
                               "FileType=" + Bytes(Chance(random, 0.5) ? "csv" : "Xml")};
        // The four lines go in as one block, at the very top or at the end.
        const int at = Chance(random, 0.5) ? 0 : static_cast<int>(lines.size());
        for (int i = 0; i < unload.size(); ++i)
            lines.insert(at + i, unload[i]);
        done << QStringLiteral("added an [Unload] section");
        break;
    }
    case 13: {
        const TSessionFileSample &other = FSamples[Below(random, FSamples.size())];
        const TLines from = other.Bytes.split('\n');
        // start is in [0, size-1] and count is in 1..size-start, so the spliced lines stay inside
        // the other sample: with 5 lines and start 3, count is 1 or 2.
        const int start = Below(random, from.size());
        const int count = 1 + Below(random, from.size() - start);
        const int at = Below(random, lines.size() + 1);
        for (int i = 0; i < count; ++i)
            lines.insert(at + i, from[start + i].chopped(from[start + i].endsWith('\r') ? 1 : 0));
        done << QStringLiteral("spliced %1 lines of %2").arg(count).arg(other.Name);
        break;
    }
    case 14:
        if (lines.size() > 1) {
            // a and b may be equal; the file is then unchanged but the swap is still logged.
            const int a = Below(random, lines.size());
            const int b = Below(random, lines.size());
            std::swap(lines[a], lines[b]);
            done << QStringLiteral("swapped lines %1 and %2").arg(a).arg(b);
        }
        break;
    case 15:
        if (anyKey >= 0) {
            // Spacing, letter case and quoting a hand editor might leave.
            QByteArray key = KeyOf(lines[anyKey]);
            // The value is everything after the first '=', which may include further '=' signs.
            QByteArray value = lines[anyKey].mid(key.size() + 1);
            static const std::array<std::string_view, 6> forms = {"  %k  =  %v  ", "%K=%v",  "%k=\"%v\"",
                                                                  "%k='%v",        "%k==%v", "%k %v"};
            QByteArray form = Bytes(PickOf(forms, random));
            // For key LoadRows and value 10, "%k=\"%v\"" gives LoadRows="10" and "%K=%v" gives
            // LOADROWS=10; "%k %v" has no '=', so the line stops being a key line for any later
            // edit.
            form.replace("%k", key).replace("%K", key.toUpper()).replace("%v", value);
            lines[anyKey] = form;
            done << QStringLiteral("reformatted ") + QString::fromLatin1(key);
        }
        break;
    default:
        if (anyKey >= 0) {
            // List values: their separators swapped, doubled or dropped.
            static const char separators[] = {'|', ';', ',', '"', '=', ' '};
            QByteArray &line = lines[anyKey];
            // Edits touch only the value, starting just after the first '=', so the key and its
            // '=' survive.
            const int from = static_cast<int>(KeyOf(line).size()) + 1;
            // Makes 1 to 4 edits at positions inside the value: a removal with chance 0.3, an
            // insert with 0.35, or an overwrite with 0.35. The loop stops early once removals have
            // emptied the value.
            for (int n = 1 + Below(random, 4); n > 0 && from < line.size(); --n) {
                const int at = from + Below(random, line.size() - from);
                const char with = separators[Below(random, sizeof separators)];
                if (Chance(random, 0.3))
                    line.remove(at, 1);
                else if (Chance(random, 0.5))
                    line.insert(at, with);
                else
                    line[at] = with;
            }
            done << QStringLiteral("separators in ") + QString::fromLatin1(KeyOf(line));
        }
        break;
    }
}

void TSessionFileMutator::MutateBytes(QByteArray &bytes, TRandom &random, QStringList &done) const {
    // Works on the joined bytes, so it can cut a line in half or split a CRLF. A cut at 0 leaves
    // an empty file, and a cut at the full size changes nothing.
    switch (Below(random, 4)) {
    case 0: {
        const int at = Below(random, bytes.size() + 1);
        bytes.truncate(at);
        done << QStringLiteral("cut after byte %1").arg(at);
        break;
    }
    case 1:
        bytes.insert(Below(random, bytes.size() + 1), GarbageBytes(random));
        done << QStringLiteral("garbage inserted");
        break;
    case 2:
        // Overwrites 1 to 8 random positions; the same position may be hit twice.
        for (int n = 1 + Below(random, 8); n > 0 && !bytes.isEmpty(); --n)
            bytes[Below(random, bytes.size())] = static_cast<char>(Below(random, 256));
        done << QStringLiteral("bytes overwritten");
        break;
    default:
        bytes.insert(Below(random, bytes.size() + 1), '\0');
        done << QStringLiteral("NUL inserted");
        break;
    }
}

void TSessionFileMutator::Reencode(QByteArray &bytes, TRandom &random, QStringList &done) const {
    // With chance 0.25 the line ends change. LF and CR replace every CRLF. mixed ends each line
    // with CR or LF at random, and also adds an end after the last line: "A\r\nB" becomes "A", a
    // random end, "B", a random end.
    if (Chance(random, 0.25)) {
        static const std::array<std::string_view, 3> ends = {"\n", "\r", "mixed"};
        const std::string_view end = PickOf(ends, random);
        if (end == "mixed") {
            QByteArray mixed;
            for (const QByteArray &line : bytes.split('\n'))
                mixed += line.chopped(line.endsWith('\r') ? 1 : 0) + Bytes(Chance(random, 0.5) ? "\r" : "\n");
            bytes = mixed;
        } else {
            bytes.replace("\r\n", Bytes(end));
        }
        done << QStringLiteral("line ends ") + (end == "\n"   ? QStringLiteral("LF")
                                                : end == "\r" ? QStringLiteral("CR")
                                                              : QStringLiteral("mixed"));
    }
    // With chance 0.15 the encoding changes as well. QString::fromUtf8 replaces invalid sequences,
    // so any damaged bytes are normalised before the UTF-16 and Latin-1 encodings.
    if (!Chance(random, 0.15))
        return;
    QString text = QString::fromUtf8(bytes);
    switch (Below(random, 5)) {
    case 0:
        // The mark is prepended to the bytes as they are; text is not used here.
        bytes = QByteArray("\xef\xbb\xbf") + bytes;
        done << QStringLiteral("UTF-8 byte-order mark");
        break;
    case 1:
        bytes = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(text);
        done << QStringLiteral("UTF-16LE with byte-order mark");
        break;
    case 2:
        bytes = QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)(text);
        done << QStringLiteral("UTF-16BE with byte-order mark");
        break;
    case 3:
        bytes = QStringEncoder(QStringConverter::Utf16LE)(text);
        done << QStringLiteral("UTF-16LE without byte-order mark");
        break;
    default:
        // Names with letters outside ASCII, as a Western code page writes them.
        text.replace(QLatin1Char('T'), QChar(0x00C4)).replace(QLatin1Char('e'), QChar(0x00E9));
        bytes = QStringEncoder(QStringConverter::Latin1)(text);
        done << QStringLiteral("Latin-1 with accented names");
        break;
    }
}

QString TSessionFileMutator::PickExtension(const TSessionFileSample &sample, TRandom &random,
                                           QStringList &done) const {
    static const std::array<const char *, 8> others = {".uld", ".ulq", ".ula", ".uls",
                                                       ".ULD", ".Uls", ".txt", ""};
    // With chance 0.8 the sample's own extension is kept. Otherwise the file gets one of eight,
    // which include upper or mixed case, .txt or no extension at all.
    if (!Chance(random, 0.2))
        return sample.Extension;
    const QString extension = QString::fromLatin1(PickOf(others, random));
    done << QStringLiteral("saved as \"%1\"").arg(extension);
    return extension;
}

TMutatedSessionFile TSessionFileMutator::Make(std::uint64_t runKey, std::uint64_t index) const {
    // Both 64-bit numbers are split into 32-bit halves, so every bit of the run key and the index
    // goes into the seed. Adding, removing or reordering any random draw in this file changes
    // every replayed input.
    std::seed_seq sequence{static_cast<std::uint32_t>(runKey), static_cast<std::uint32_t>(runKey >> 32),
                           static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
    TRandom random(sequence);
    const TSessionFileSample &sample = FSamples[Below(random, FSamples.size())];
    TMutatedSessionFile file;
    file.Mutations << QStringLiteral("from ") + sample.Name;
    file.Extension = PickExtension(sample, random, file.Mutations);

    TLines lines;
    // Splitting on LF and stripping CR treats CRLF and LF samples alike.
    for (const QByteArray &line : sample.Bytes.split('\n'))
        lines.append(line.chopped(line.endsWith('\r') ? 1 : 0));
    // A trailing newline leaves an empty last element; dropping it avoids adding a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // With chance 0.9 there are one to four line edits, and otherwise none, so some inputs differ
    // from their sample only in bytes, encoding or extension.
    for (int n = Chance(random, 0.9) ? 1 + Below(random, 4) : 0; n > 0; --n)
        MutateLines(lines, random, file.Mutations);
    file.Bytes = lines.join("\r\n");
    // With chance 0.1 the file has no final line end.
    if (Chance(random, 0.9))
        file.Bytes += "\r\n";
    if (Chance(random, 0.3))
        MutateBytes(file.Bytes, random, file.Mutations);
    // Runs last, so the mark and the UTF-16 encodings wrap content that has already been damaged.
    Reencode(file.Bytes, random, file.Mutations);
    return file;
}
