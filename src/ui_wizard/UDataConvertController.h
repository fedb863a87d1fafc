#pragma once

#include "ui_wizard/UDataConvertView.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDataConvertModel;
class TPartUIPackage;

// Binds one part of a wizard page to one option object: moves values between
// the part's controls and the options, validates the part, and reports the
// user's changes to a listener after refreshing the options. Sub-controllers
// share the part and are loaded, saved and validated with their owner.
class TDataConvertController : public QObject {
public:
    using TListener = std::function<void()>;

    TDataConvertController();
    ~TDataConvertController() override;

    // Keeps the part, creates the view, lets the view report changes, then
    // initialises the sub-controllers.
    void Init(TPartUIPackage *part);
    // Option object to controls, then every sub-controller; a failure is
    // logged with the class name and raised as "Can not load session".
    void LoadSessionOptions();
    // Every sub-controller, then controls to option object; a failure is
    // logged and raised as "Can not save session".
    void SaveSessionOptions();
    // The view, the controller's own checks, then each sub-controller in order.
    bool IsValid();
    // Refreshes the options and tells the listener (when one is set).
    void Changed();
    void SaveAndNotify();

    void SetListener(TListener listener) { FListener = std::move(listener); }
    virtual void SetOptions(TDataConvertModel *options) { FOptions = options; }
    TDataConvertModel *Options() const { return FOptions; }
    TDataConvertView &View() const { return *FView; }
    TPartUIPackage *Part() const { return FPart; }
    // The class name shown in messages, e.g. "TTableSourceController".
    QString ControllerClassName() const;

protected:
    virtual void DoSaveSessionOptions() {}
    virtual void DoLoadSessionOptions() {}
    virtual std::unique_ptr<TDataConvertView> InitView();
    virtual void InitUIForSubControllers();
    virtual bool Validate() { return true; }
    // A sub-controller reported a change; by default the listener is told
    // (the sub-controller has refreshed the options already).
    virtual void SubChanged();

    // Takes a sub-controller; its changes reach SubChanged.
    TDataConvertController &AddSubController(std::unique_ptr<TDataConvertController> controller);
    const std::vector<std::unique_ptr<TDataConvertController>> &SubControllers() const { return FSubs; }
    // The part, raising the cast error when it is not of the class needed.
    TPartUIPackage &RequirePart(const QString &neededClass) const;
    void TellListener() const;

private:
    TPartUIPackage *FPart = nullptr;
    TDataConvertModel *FOptions = nullptr;
    std::unique_ptr<TDataConvertView> FView;
    std::vector<std::unique_ptr<TDataConvertController>> FSubs;
    TListener FListener;
};
