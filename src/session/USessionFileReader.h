#pragma once

#include <QString>

#include <functional>
#include <memory>

class TConvertTypeOptions;

// Finds out, from a session file alone, which kind of session it holds: the
// convert type section an older or current product line wrote, else the
// kind its extension is registered for.
class TSessionFileReader {
public:
    // The convert type registered for an extension with its dot, or empty.
    using TExtensionLookup = std::function<QString(const QString &extension)>;

    static std::unique_ptr<TConvertTypeOptions> ReadConvertType(const QString &fileName,
                                                                const TExtensionLookup &convertTypeOf);
    // The section holding the convert type ("Load", "Unload", "Import",
    // "Export", "Convert"), tested in that order on the lower-cased text.
    static QString ConvertTypeSectionOf(const QString &lowerText);
};
