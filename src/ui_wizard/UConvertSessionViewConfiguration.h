#pragma once

#include "ui_wizard/UConvertSessionFormMapper.h"
#include "ui_wizard/UConvertSessionSaveLoadAgent.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class TConvertSession;
class TConvertUIPackage;
class TDataConvertController;
class TConvertSessionExecuteController;

// The controllers of one wizard, bound to the session's options and to the
// parts of its convert UI package, and how a change of one reaches the others:
// a source change goes to the destination set, item map, field map and
// preview; a destination change to the item map and field map; a field map
// change to the preview.
class TConvertSessionViewConfiguration : public QObject {
public:
    enum TRole { SourceSet, DestSet, ItemMap, FieldMap, Preview, RowsSelect, Execute, Misc, RoleCount };

    // The controllers a session kind makes for itself; rows selection and
    // misc are the same in all kinds.
    struct TKindControllers {
        std::unique_ptr<TDataConvertController> SourceSet;
        std::unique_ptr<TDataConvertController> DestSet;
        std::unique_ptr<TDataConvertController> ItemMap;
        std::unique_ptr<TDataConvertController> FieldMap;
        std::unique_ptr<TDataConvertController> Preview;
        std::unique_ptr<TConvertSessionExecuteController> Execute;
    };

    TConvertSessionViewConfiguration(TConvertSession &session, TConvertUIPackage &package,
                                     TKindControllers controllers);
    ~TConvertSessionViewConfiguration() override;

    TDataConvertController &Controller(TRole role) const { return *FControllers[role]; }
    TConvertSessionExecuteController &ExecuteController() const { return *FExecute; }
    TConvertSessionFormMapper &FormMapper() { return FMapper; }

    void SaveAllToOptions() { FMapper.SaveAll(); }
    void LoadAllFromOptions() { FMapper.LoadAll(); }
    // Starts the run; finished follows on this thread once it has ended.
    // False when it did not start.
    bool RunConvert(std::function<void(bool completed)> finished);
    // True when a running conversion took the stop.
    bool StopConvert();
    bool ConfirmClose() { return FAgent.ConfirmClose(); }
    bool SaveSession() { return FAgent.SaveSession(); }
    void OpenSessionFile(const QString &fileName) { FAgent.OpenSessionFile(fileName); }
    // "db." + collection + ".find()" in the MongoDB query window.
    void ViewTarget();

private:
    void Bind(TConvertUIPackage &package);
    void SourceChanged();
    void DestChanged();
    void FieldMapChanged();

    TConvertSession &FSession;
    std::array<std::unique_ptr<TDataConvertController>, RoleCount> FControllers;
    TConvertSessionExecuteController *FExecute = nullptr;
    TConvertSessionFormMapper FMapper;
    TConvertSessionSaveLoadAgent FAgent;
};
