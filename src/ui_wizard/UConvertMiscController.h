#pragma once

#include "ui_wizard/UDataConvertController.h"

class QLineEdit;
class TConvertMiscOptions;

// "Errors to allow" and "Log File". The log file defaults to the day's file
// in the "Tallowmere" application folder; a name the user enters is tested by
// opening it for append, so an existing log keeps its lines.
class TConvertMiscController : public TDataConvertController {
public:
    // "yyyymmdd.log" of today in the "Tallowmere" application-data folder.
    static QString DefaultLogFile();
    // Empty when fileName can be written to: an existing file is opened for
    // append (never emptied), a missing one is created. Otherwise the message
    // "Can not create log file "name": reason, please select another file.".
    static QString CheckLogFile(const QString &fileName);

protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    std::unique_ptr<TDataConvertView> InitView() override;

private:
    TConvertMiscOptions &Misc() const;
    QLineEdit *LogFileEdit() const;
    void LogFileEdited();

    QString FCheckedLogFile;
};
