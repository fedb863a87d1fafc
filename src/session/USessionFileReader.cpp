/*
 * Works out a session file's convert type: from a recognised section in the file's text, otherwise
 * from the file's extension, then resolves generic file destinations to a concrete file type.
 */
#include "session/USessionFileReader.h"

#include "options/UConvertTypeOptions.h"
#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <QFileInfo>

#include <utility>

namespace {

// "SelectFile" destinations of other product lines name their file type in "[Unload]".
void ResolveFileDestType(TConvertTypeOptions &options, const QString &fileName) {
    // Only SelectFile and SelectFileSet change. DestType in [Unload] wins over FileType, "CSV" in
    // any case becomes Txt, and the set variant gets "Set" appended; e.g. SelectFileSet with
    // FileType "csv" gives "TxtSet".
    const QString destType = options.DestType();
    if (destType != QLatin1String("SelectFile") && destType != QLatin1String("SelectFileSet"))
        return;
    const TMyIniFile ini(fileName);
    const QString unload = QStringLiteral("Unload");
    QString fileType = ini.ReadString(unload, QStringLiteral("DestType"));
    if (fileType.isEmpty())
        fileType = ini.ReadString(unload, QStringLiteral("FileType"));
    if (fileType.compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0)
        fileType = QStringLiteral("Txt");
    if (destType == QLatin1String("SelectFileSet"))
        fileType += QStringLiteral("Set");
    options.SetDestType(fileType);
}

} // namespace

QString TSessionFileReader::ConvertTypeSectionOf(const QString &lowerText) {
    static const std::pair<const char *, const char *> sections[] = {{"[load]", "Load"},
                                                                     {"[unload]", "Unload"},
                                                                     {"[import]", "Import"},
                                                                     {"[export]", "Export"},
                                                                     {"[convert]", "Convert"}};
    // The first marker found, in this fixed order, wins; a file with both [unload] and [convert]
    // reads Unload. The caller lowercases the text so the markers match in any case.
    for (const auto &[marker, section] : sections)
        if (lowerText.contains(QLatin1String(marker)))
            return QString::fromLatin1(section);
    return {};
}

std::unique_ptr<TConvertTypeOptions>
TSessionFileReader::ReadConvertType(const QString &fileName, const TExtensionLookup &convertTypeOf) {
    std::unique_ptr<TConvertTypeOptions> options;
    const QString section = ConvertTypeSectionOf(ReadFileText(fileName).toLower());
    if (!section.isEmpty()) {
        auto read = std::make_unique<TConvertTypeOptions>();
        read->LoadFromFile(fileName, section);
        // The section counts only if both halves are set; otherwise the extension fallback below
        // is used.
        if (!read->SourceType().isEmpty() && !read->DestType().isEmpty())
            options = std::move(read);
    }
    if (!options) {
        const QString suffix = QFileInfo(fileName).suffix();
        // No suffix, or an extension that is not registered, gives an empty convert type.
        const QString convertType = suffix.isEmpty() ? QString() : convertTypeOf(QLatin1Char('.') + suffix);
        options = std::make_unique<TConvertTypeOptions>(convertType);
    }
    // Runs on both paths, so an extension-derived type is resolved too.
    ResolveFileDestType(*options, fileName);
    return options;
}
