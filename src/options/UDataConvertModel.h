#pragma once

#include "options/UInvalidCast.h"

#include <QString>

// The root of every option object of a session: each one writes its own keys
// into a section of the session file, reads them back, compares itself with
// another object of its class, refreshes what it derives from the live
// databases and describes itself for the log.
class TDataConvertModel {
public:
    TDataConvertModel() = default;
    virtual ~TDataConvertModel();
    TDataConvertModel(const TDataConvertModel &) = delete;
    TDataConvertModel &operator=(const TDataConvertModel &) = delete;

    // Writes the object's keys into section of the session file fileName.
    virtual void SaveToFile(const QString &fileName, const QString &section) = 0;
    // Reads them back; fileName is expanded to a full path first.
    virtual void LoadFromFile(const QString &fileName, const QString &section) = 0;
    // True when other holds the same persisted state. other must be of the
    // same class; anything else raises EInvalidCast.
    virtual bool SameAs(const TDataConvertModel &other) const = 0;
    // Brings what is derived from the live databases up to date; nothing by default.
    virtual void Refresh();
    // Text for the log: "DataConvertModel class " + the class name by default.
    virtual QString GetDescription() const;

    // The class name of the object, e.g. "TConvertMiscOptions".
    QString ClassName() const;

protected:
    // Absolute path of a session file name, as every reader uses it.
    static QString FullPath(const QString &fileName);

    // other as a T, or EInvalidCast when it is of another class.
    template <class T> static const T &CastTo(const TDataConvertModel &other) {
        const T *result = dynamic_cast<const T *>(&other);
        if (result == nullptr)
            throw EInvalidCast();
        return *result;
    }
};
