/*
 * Builds connection strings from a template whose %name% placeholders take driver, host, port,
 * database, user and password, each quoted when needed. A kind's template comes from config.ini in
 * the app-data folder, or else the built-in one. Saving an empty or built-in template removes the
 * key. With the Standard protocol, the pairs naming host, port or protocol are dropped before
 * substitution.
 */
#include "dal/UConnectionString.h"

#include "platform/UFolders.h"
#include "platform/UMyIniFile.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// Splits a template into its "key=value" pairs at the semicolons that are not
// inside a braced value.
QStringList SplitPairs(const QString &templ) {
    QStringList pairs;
    QString current;
    bool inBraces = false;
    // Braces do not nest. For example, "PWD={a;b};UID=x" splits into "PWD={a;b}" and "UID=x".
    for (const QChar c : templ) {
        if (c == u'{')
            inBraces = true;
        else if (c == u'}')
            inBraces = false;
        if (c == u';' && !inBraces) {
            pairs << current;
            current.clear();
        } else {
            current += c;
        }
    }
    pairs << current;
    return pairs;
}

bool NamesHostOrPort(const QString &pair) {
    const QString lower = pair.toLower();
    // A pair is dropped when its text holds %host% or %port% in any case, or when its key is
    // "protocol".
    const QString key = lower.section(u'=', 0, 0).trimmed();
    return lower.contains(QStringLiteral("%host%")) || lower.contains(QStringLiteral("%port%")) ||
           key == QStringLiteral("protocol");
}

QString Substitute(const QString &templ, const TConnectionString::TValues &values) {
    QString result;
    result.reserve(templ.size() + 64);
    qsizetype i = 0;
    // An unknown name emits only its opening '%' and resumes at the closing one, so that '%' can
    // open the next placeholder. For example, "a%x%user%" becomes "a%x" followed by the user
    // value. A lone '%' with no partner is copied with the rest of the text.
    while (i < templ.size()) {
        const qsizetype start = templ.indexOf(u'%', i);
        const qsizetype end = start < 0 ? -1 : templ.indexOf(u'%', start + 1);
        if (end < 0) {
            result += QStringView(templ).mid(i);
            break;
        }
        result += QStringView(templ).mid(i, start - i);
        const QString name = templ.mid(start + 1, end - start - 1).toLower();
        const QString *value = nullptr;
        if (name == u"driver")
            value = &values.Driver;
        else if (name == u"host")
            value = &values.Host;
        else if (name == u"port")
            value = &values.Port;
        else if (name == u"database")
            value = &values.Database;
        else if (name == u"user")
            value = &values.User;
        else if (name == u"password")
            value = &values.Password;
        if (value) {
            result += TConnectionString::QuoteValue(*value);
            i = end + 1;
        } else {
            result += u'%';
            i = start + 1;
        }
    }
    return result;
}

} // namespace

QString TConnectionString::BuiltInTemplate() {
    return QStringLiteral("DRIVER=%driver%;DATABASE=%database%;HOSTNAME=%host%;PORT=%port%;PROTOCOL=TCPIP;"
                          "UID=%user%;PWD=%password%");
}

QString TConnectionString::ConfigFile() {
    return GetAppDataFolder(QStringLiteral("Tallowmere")) + QStringLiteral("config.ini");
}

void TConnectionString::SaveTemplateFor(const QString &kind, const QString &templ) {
    TMyIniFile ini(ConfigFile());
    const QString key = QStringLiteral("ConnectionString");
    // Storing nothing for the built-in template lets a later change to the built-in apply.
    if (templ.trimmed().isEmpty() || templ.trimmed() == BuiltInTemplate())
        ini.DeleteKey(kind, key);
    else
        ini.WriteString(kind, key, templ.trimmed());
}

QString TConnectionString::TemplateFor(const QString &kind) {
    const QString fileName = ConfigFile();
    // A missing file or empty key falls back to the built-in template.
    if (QFileInfo::exists(fileName)) {
        const QString templ =
            TMyIniFile(fileName).ReadString(kind, QStringLiteral("ConnectionString")).trimmed();
        if (!templ.isEmpty())
            return templ;
    }
    return BuiltInTemplate();
}

QString TConnectionString::Build(const QString &templ, const TValues &values) {
    QString effective = templ;
    // With the Standard protocol, the built-in template keeps only DRIVER, DATABASE, UID and PWD.
    if (values.Protocol.compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0) {
        QStringList kept;
        for (const QString &pair : SplitPairs(templ))
            if (!NamesHostOrPort(pair))
                kept << pair;
        effective = kept.join(u';');
    }
    return Substitute(effective, values);
}

QString TConnectionString::QuoteValue(const QString &value) {
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    // Braces are needed for leading or trailing whitespace or any special character. An empty
    // value is returned bare.
    bool needsBraces = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    for (const QChar c : value)
        if (special.contains(c))
            needsBraces = true;
    if (!needsBraces)
        return value;
    QString escaped = value;
    // Each '}' is doubled inside the braces. For example, "p;w}d" becomes "{p;w}}d}".
    escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}
