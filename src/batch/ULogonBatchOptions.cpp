/*
 * Checks both logons before the file names. It writes the logons into the session file before the
 * batch file, skipping either logon when it is absent.
 */
#include "batch/ULogonBatchOptions.h"

#include "logon/ULogonOption.h"

bool TLogonBatchOptions::Validate() {
    for (TLogonOption *option : {SourceLogonOption, TargetLogonOption}) {
        if (option && !option->Validate()) {
            // The first failing logon's message becomes ErrorText, with the source checked first.
            ErrorText = option->ErrorMessage;
            return false;
        }
    }
    return TBatchOptions::Validate();
}

void TLogonBatchOptions::CreateBatchFile() {
    if (SourceLogonOption)
        SourceLogonOption->SaveToIni(SessionFile, QStringLiteral("SourceDB"));
    if (TargetLogonOption)
        TargetLogonOption->SaveToIni(SessionFile, QStringLiteral("TargetDB"));
    TBatchOptions::CreateBatchFile();
}
