#include "options/USourceQueryOptions.h"

#include "platform/UMyIniFile.h"

namespace {
const QString LineBreak = QStringLiteral("\r\n");
const QString StoredLineBreak = QStringLiteral("{<br>}");

// Every line break, whichever way it is written (an editor may give bare
// LF or CR), becomes the marker: a session file holds the text on one line.
QString OneLine(const QString &sql) {
    QString text = sql;
    text.replace(LineBreak, StoredLineBreak);
    text.replace(QLatin1Char('\n'), StoredLineBreak);
    text.replace(QLatin1Char('\r'), StoredLineBreak);
    return text;
}

} // namespace

void TSourceQueryOptions::SaveToFile(const QString &fileName, const QString &section) {
    TMyIniFile ini(fileName);
    ini.WriteString(section, QStringLiteral("Sql"), OneLine(FSql));
}

void TSourceQueryOptions::LoadFromFile(const QString &fileName, const QString &section) {
    const TMyIniFile ini(FullPath(fileName));
    FSql = ini.ReadString(section, QStringLiteral("Sql")).replace(StoredLineBreak, LineBreak);
}

bool TSourceQueryOptions::SameAs(const TDataConvertModel &other) const {
    // A text saved with bare line feeds reads back with CR LF: the same query.
    return OneLine(FSql).trimmed() == OneLine(CastTo<TSourceQueryOptions>(other).FSql).trimmed();
}
