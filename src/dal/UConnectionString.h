#pragma once

#include <QString>

// Builds ODBC connection strings from a per-kind template with the
// placeholders %driver%, %host%, %port%, %database%, %user% and %password%.
// The template comes from "config.ini" in the per-user application folder
// (section named after the kind, key "ConnectionString"); without one the
// built-in template for IBM's DB2 ODBC/CLI driver applies.
class TConnectionString {
public:
    struct TValues {
        QString Driver;
        QString Host;
        QString Port;
        QString Database;
        QString User;
        QString Password;
        // "Standard": the database is reached by its catalogued name alone.
        QString Protocol;
    };

    static QString BuiltInTemplate();
    // The template for a database kind ("DB2"): config.ini's, else the built-in one.
    static QString TemplateFor(const QString &kind);
    // Keeps a template in config.ini for the kind; the built-in one (or an
    // empty text) removes the key, so that the built-in template applies.
    static void SaveTemplateFor(const QString &kind, const QString &templ);
    // The file that holds the templates: config.ini in the application folder.
    static QString ConfigFile();
    // The template with every placeholder replaced by its quoted value. With the
    // protocol "Standard" the pairs naming host, port or protocol are left out.
    static QString Build(const QString &templ, const TValues &values);
    // A value as an ODBC attribute value: enclosed in braces, with "}" doubled,
    // whenever it holds a character that could end or change the attribute.
    static QString QuoteValue(const QString &value);
};
