#pragma once

class TTaskSession;
class TOutputer;

// Runs a whole session and reports through an output sink; neither is owned.
class TSessionExecutor {
public:
    TSessionExecutor() = default;
    virtual ~TSessionExecutor() = default;
    TSessionExecutor(const TSessionExecutor &) = delete;
    TSessionExecutor &operator=(const TSessionExecutor &) = delete;

    virtual void SetSession(TTaskSession *session) { FSession = session; }
    virtual void SetOutputer(TOutputer *outputer) { FOutputer = outputer; }
    // True when the run went to its end, false when an exception escaped it.
    virtual bool Execute() = 0;
    virtual void Stop() = 0;

    TTaskSession *Session() const { return FSession; }
    TOutputer *Outputer() const { return FOutputer; }

private:
    TTaskSession *FSession = nullptr;
    TOutputer *FOutputer = nullptr;
};
