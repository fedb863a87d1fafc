#pragma once

#include "batch/UBatchOptions.h"

class TLogonOption;

// A batch file whose session file also carries the logons, so that the
// unattended run needs no logon parameter.
class TLogonBatchOptions : public TBatchOptions {
public:
    // Either may be absent.
    TLogonOption *SourceLogonOption = nullptr;
    TLogonOption *TargetLogonOption = nullptr;

    bool Validate() override;
    // Writes the "SourceDB" and "TargetDB" sections into the session file, then the batch file.
    void CreateBatchFile() override;
};
