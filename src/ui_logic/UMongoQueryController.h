#pragma once

#include <QString>

class TMongoConnection;

// What one run of the MongoDB query window shows.
struct TMongoQueryOutcome {
    // The result pane: the documents, "Empty", an evaluation's reply or the error.
    QString Text;
    // The status line; empty after a failure.
    QString Status;
    // Documents read (0 for an evaluated expression).
    int Count = 0;
    double ElapsedMs = 0;
    bool Failed = false;
    // More documents matched than the window shows.
    bool Truncated = false;
};

// Runs the query window's text through the query runner and words the
// outcome. A find is cut off at a maximum number of documents, so that a
// large collection neither freezes the window nor exhausts memory.
class TMongoQueryController {
public:
    static constexpr int DefaultMaximum = 1000;
    // Up to this many documents the status says "First".
    static constexpr int FirstUpTo = 20;

    explicit TMongoQueryController(TMongoConnection *connection = nullptr) : FConnection(connection) {}

    void SetConnection(TMongoConnection *connection) { FConnection = connection; }
    TMongoConnection *Connection() const { return FConnection; }
    void SetMaximum(int maximum) { FMaximum = maximum; }
    int Maximum() const { return FMaximum; }

    // Never raises: a failure becomes the pane's text.
    TMongoQueryOutcome Run(const QString &text) const;

    static QString StatusText(int count, double elapsedMs, bool truncated, int maximum);

    // The text as it stands in a file or as the program put it; the user's
    // own typing since then is what closing the window would lose.
    void MarkSaved(const QString &text) { FSavedText = text; }
    bool HasUnsavedText(const QString &text) const;
    // Asked before a window with unsaved text closes.
    static QString DiscardQuestion(const QString &caption);
    // The note after a query file was saved.
    static QString SavedMessage(const QString &fileName);

private:
    TMongoConnection *FConnection;
    int FMaximum = DefaultMaximum;
    QString FSavedText;
};
