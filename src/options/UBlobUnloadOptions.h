/*
 * Declares the options for writing large objects to separate files, on top of the base
 * large-object options: whether to do so, a root folder, and a FolderFileCount that defaults to
 * 1000.
 */
#pragma once

#include "options/ULobConvertOptions.h"

// Large objects written to separate files.
class TBlobUnloadOptions : public TLobConvertOptions {
public:
    static constexpr int DefaultFolderFileCount = 1000;

    // The large-object keys, then "ToSeparateFile", "FolderRoot", "FolderFileCount".
    void SaveToFile(const QString &fileName, const QString &section) override;
    // Reads the same keys back; a missing FolderFileCount becomes DefaultFolderFileCount.
    void LoadFromFile(const QString &fileName, const QString &section) override;
    // True only when the base options and all three fields match.
    bool SameAs(const TDataConvertModel &other) const override;

    bool ToSeparateFile() const { return FToSeparateFile; }
    void SetToSeparateFile(bool value) { FToSeparateFile = value; }
    const QString &FolderRoot() const { return FFolderRoot; }
    void SetFolderRoot(const QString &value) { FFolderRoot = value; }
    int FolderFileCount() const { return FFolderFileCount; }
    void SetFolderFileCount(int value) { FFolderFileCount = value; }

private:
    bool FToSeparateFile = false;
    QString FFolderRoot;
    int FFolderFileCount = DefaultFolderFileCount;
};
