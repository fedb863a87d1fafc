#pragma once

#include <QString>

#include <memory>

class TTaskSession;
class TSessionExecutor;
class TOutputer;

// What the command line needs to run a session file of any product: recognise
// it, load it, and have an executor and an output sink for it.
class TSessionObjectFactory {
public:
    TSessionObjectFactory() = default;
    virtual ~TSessionObjectFactory() = default;
    TSessionObjectFactory(const TSessionObjectFactory &) = delete;
    TSessionObjectFactory &operator=(const TSessionObjectFactory &) = delete;

    virtual bool IsSessionFile(const QString &fileName) const = 0;
    virtual std::unique_ptr<TTaskSession> LoadSession(const QString &fileName) = 0;
    virtual std::unique_ptr<TSessionExecutor> NewExecutor() = 0;
    virtual std::unique_ptr<TOutputer> NewOutputer(const QString &sessionFileName,
                                                   const QString &logFileName) = 0;
};
