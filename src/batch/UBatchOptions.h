#pragma once

#include <QByteArray>
#include <QString>

// What a batch file that runs a saved session needs: the session, the log
// of the run and the batch file itself.
class TBatchOptions {
public:
    virtual ~TBatchOptions() = default;

    QString SessionKey = QStringLiteral("session");
    QString SessionFile;
    QString LogFile;
    QString BatchFile;
    // The message of the last failed Validate.
    QString ErrorText;

    virtual bool Validate();
    // Writes the batch file, replacing an existing one; raises EInOutError when it cannot.
    virtual void CreateBatchFile();

    // The one command line that runs the session: the executable in quotes,
    // two blanks, then session="..." and logfile="...".
    QString BatchLine() const;
    // The whole file: on Windows the line and CR LF; elsewhere a shell script
    // ("#!/bin/sh" and the line) made executable.
    QByteArray BatchFileContent() const;

    // The executable the batch file starts; the running one unless set (tests).
    static QString ExecutablePath();
    static void SetExecutablePath(const QString &path);
};
