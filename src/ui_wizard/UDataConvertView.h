#pragma once

#include <functional>
#include <utility>

// What a controller's controls report: a change of the user's, passed on to
// the controller unless the view is suspended (while options are loaded into
// the controls, which must not count as changes).
class TDataConvertView {
public:
    using TNotify = std::function<void()>;

    virtual ~TDataConvertView() = default;

    // Extra checks of the controls; a view that answers no has shown its
    // message and focused the offending control.
    virtual bool IsValid() { return true; }

    void SetNotify(TNotify notify) { FNotify = std::move(notify); }
    void Suspend() { ++FSuspended; }
    void Resume() { --FSuspended; }
    bool Suspended() const { return FSuspended > 0; }
    // A user's change: tells the controller unless suspended.
    void NotifyChange() const {
        if (!Suspended() && FNotify)
            FNotify();
    }

private:
    TNotify FNotify;
    int FSuspended = 0;
};

// Keeps a view suspended for one scope.
class TSuspendedView {
public:
    explicit TSuspendedView(TDataConvertView &view) : FView(view) { FView.Suspend(); }
    ~TSuspendedView() { FView.Resume(); }
    TSuspendedView(const TSuspendedView &) = delete;
    TSuspendedView &operator=(const TSuspendedView &) = delete;

private:
    TDataConvertView &FView;
};
