#pragma once

#include "ui_wizard/UWizardDlg.h"

class TTaskSession;

// The summary page: what the session converts, which rows, how many errors
// to allow and the log file.
class TSimpleSummaryDlg : public TWizardDlg {
public:
    explicit TSimpleSummaryDlg(QWidget *parent = nullptr);

    // The session's description into the summary box.
    void FillFrom(const TTaskSession &session);
};
