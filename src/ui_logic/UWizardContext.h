#pragma once

#include <QString>

#include <functional>

class TConvertSessionObjectFactory;
class TDBObjectFactory;
class TMongoObjectFactory;
class TSessionManager;

// What the wizards work with besides their session: the session object
// factory, the two databases' object factories (schema lists, the data view,
// the target query window) and the session manager that saves. The
// application's own objects in the program; a test's in tests.
struct TWizardContext {
    TConvertSessionObjectFactory *Sessions = nullptr;
    TDBObjectFactory *Source = nullptr;
    TMongoObjectFactory *Target = nullptr;
    TSessionManager *Manager = nullptr;
    // Answers whether the source is connected instead of the DB2 logon (tests
    // over in-memory databases).
    std::function<bool()> SourceConnectedQuery;
    // The schema selected in the main window's DB2 tree, where a new session starts.
    std::function<QString()> SelectedSchema;

    // The context the wizards use now; the application's until Install.
    static TWizardContext &Current();
    // Replaces the context (tests); the previous one is returned.
    static TWizardContext Install(const TWizardContext &context);
    // Whether the DB2 logon holds an open connection.
    bool SourceConnected() const;
};
