#pragma once

#include "options/UDataConvertModel.h"

// The error allowance and the conversion log file.
class TConvertMiscOptions : public TDataConvertModel {
public:
    static constexpr int DefaultErrorsToAllow = 50;

    // Keys "ErrorsToAllow" (50 when missing) and "LogFile".
    void SaveToFile(const QString &fileName, const QString &section) override;
    void LoadFromFile(const QString &fileName, const QString &section) override;
    bool SameAs(const TDataConvertModel &other) const override;

    int ErrorsToAllow() const { return FErrorsToAllow; }
    void SetErrorsToAllow(int value) { FErrorsToAllow = value; }
    const QString &LogFile() const { return FLogFile; }
    void SetLogFile(const QString &value) { FLogFile = value; }

private:
    int FErrorsToAllow = 0;
    QString FLogFile;
};
