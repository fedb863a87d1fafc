#include "options/USourceQueryOptions.h"

#include "platform/UMyIniFile.h"

namespace {
const QString LineBreak = QStringLiteral("\r\n");
const QString StoredLineBreak = QStringLiteral("{<br>}");

// Every line break of a typed text ("\r\n", "\n" or a lone "\r") in the
// one-line form of the session file: an "\n" left as it is would end the
// value at the first line.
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
    // Compared in the stored form, so a text typed with "\n" equals itself read back with "\r\n".
    return OneLine(FSql.trimmed()) == OneLine(CastTo<TSourceQueryOptions>(other).FSql.trimmed());
}
