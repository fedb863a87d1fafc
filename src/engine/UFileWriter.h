#pragma once

#include "rows/UDataWriter.h"

#include <QFile>
#include <QString>

#include <memory>

// A row sink that writes a text file: BeforeWork replaces the file (keeping
// the previous one as FileName + ".bak") and writes the encoding's byte-order
// mark; AfterWork closes it.
class TFileWriter : public TDataWriter {
public:
    // "UTF-8 + BOM" writes the three bytes EF BB BF first; any other name plain UTF-8.
    explicit TFileWriter(QString encoding);
    ~TFileWriter() override;

    void SetFileName(const QString &name) { FFileName = name; }
    // The file is made readable and writable by its owner only (mode 0600).
    void SetOwnerOnly(bool value) { FOwnerOnly = value; }
    const QString &FileName() const { return FFileName; }
    const QString &Encoding() const { return FEncoding; }

    void BeforeWork() override;
    void AfterWork() override;
    QString GetDesc() const override { return FFileName; }

protected:
    // Appends bytes to the open file; raises when it is not open or the write fails.
    void WriteBytes(const QByteArray &bytes);
    // Called by BeforeWork after the byte-order mark.
    virtual void WriteHeader() {}

private:
    QString FFileName;
    QString FEncoding;
    std::unique_ptr<QFile> FFile;
    bool FOwnerOnly = false;
};
