#pragma once

#include "options/UOptionsObjectFactory.h"
#include "platform/UExceptions.h"
#include "session/USessionFileSetting.h"
#include "session/USessionObjectFactory.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TDataConvertModel;
class TConvertTypeOptions;
class TConvertSession;
class TSourceOptions;
class TSourceSetOptions;
class TSourceSetChoiceOptions;
class TDestOptions;
class TDestSetOptions;
class TDestSetContainOptions;
class TItemMapOptions;
class TItemMapSourceColumnOptions;
class TItemMapDestColumnOptions;

// No constructor is entered under the qualified class name asked for.
class EClassNotFound : public EError {
    using EError::EError;
};

// Decides, for every session kind, which classes make up a session: option
// objects, the session itself, executor and output sink. Holds the
// registration tables and the creation rules of the conversion framework; a
// product fills the tables by overriding the Register* operations, which
// Initialize runs once after construction. It knows nothing of windows: the
// window library assembles each kind's wizard by type.
//
// Option classes are created by their qualified name "U" + name + ".T" + name
// from a table of constructors; a name without one fails with
// "Can not find class type: " + qualified name.
class TConvertSessionObjectFactory : public TSessionObjectFactory, public TOptionsObjectFactory {
public:
    using TModelConstructor = std::function<std::unique_ptr<TDataConvertModel>()>;
    // role -> ordered (item type, class name) pairs
    using TNameValueList = std::vector<std::pair<QString, QString>>;

    TConvertSessionObjectFactory();
    ~TConvertSessionObjectFactory() override;

    // The process-wide factory that option objects create their members
    // through; published by the application object, by tests for their run.
    static TConvertSessionObjectFactory &Instance();
    static bool HasInstance();
    static void SetInstance(TConvertSessionObjectFactory *factory);

    // TSessionObjectFactory
    bool IsSessionFile(const QString &fileName) const override;
    std::unique_ptr<TTaskSession> LoadSession(const QString &fileName) override;
    std::unique_ptr<TSessionExecutor> NewExecutor() override;
    std::unique_ptr<TOutputer> NewOutputer(const QString &sessionFileName,
                                           const QString &logFileName) override;

    // Product slots, in the order the framework calls them.
    virtual void RegisterExtensions() = 0;
    virtual void RegisterSessionSettings() = 0;
    virtual void RegisterClasses() = 0;
    std::unique_ptr<TItemMapSourceColumnOptions>
    NewItemMapSourceColumnOptions(const QString &sourceType) override = 0;
    std::unique_ptr<TItemMapDestColumnOptions>
    NewItemMapDestColumnOptions(const QString &destType) override = 0;
    // Whether field-map grids show the NULLIF column.
    virtual bool SupportsNullIf() const { return true; }

    // Registration tables.
    void RegisterExtension(const QString &extension, const QString &convertType);
    void RegisterSessionSetting(const QString &convertType, const TSessionFileSetting &setting);
    void RegisterSourceClass(const QString &itemType, const QString &role, const QString &className);
    void RegisterDestClass(const QString &itemType, const QString &role, const QString &className);
    // Enters the constructor of an option class under its qualified name.
    void RegisterModelClass(const QString &className, TModelConstructor constructor);

    // Lookups.
    QString GetSourceTypeClass(const QString &itemType, const QString &role) const;
    QString GetDestTypeClass(const QString &itemType, const QString &role) const;
    // The registered setting of a convert type, or an empty one.
    TSessionFileSetting SettingOf(const QString &convertType) const;
    // The convert type registered for an extension with its dot (any case), or empty.
    QString ConvertTypeOfExtension(const QString &extension) const;
    // The registered extensions, with their dots, in registration order.
    QStringList Extensions() const;
    const TNameValueList &ExtensionTable() const { return FExtensions; }

    static QString QualifiedClassName(const QString &name);
    static QString OriginName(const QString &itemType);
    static QString PluralWord(const QString &setType);
    static bool IsFileType(const QString &type);

    // Creation by item type.
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &itemType) override;
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const QString &itemType) override;
    std::unique_ptr<TDestOptions> NewDestOptions(const QString &itemType) override;
    std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const QString &itemType) override;
    std::unique_ptr<TDataConvertModel> NewFileExportOptions(const QString &itemType);

    // Creation by session kind.
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions &options);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions &options);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions &options);

    // Sessions and the rest.
    // A session of the kind of options, with the kind's file setting applied.
    std::unique_ptr<TConvertSession> NewSession(std::unique_ptr<TConvertTypeOptions> options);

    // Creation by name; raises (and logs) "Can not find class type: " +
    // qualified name for a class without a constructor.
    std::unique_ptr<TDataConvertModel> CreateModelByName(const QString &className) const;
    bool HasClassType(const QString &className) const;

protected:
    // Fills every table; a product's constructor calls it once.
    void Initialize();
    [[noreturn]] static void RaiseKindError(const QString &operation, const TConvertTypeOptions &options);

private:
    QString LookupClass(const std::map<QString, TNameValueList> &table, const QString &itemType,
                        const QString &role, const QString &operation, const QString &typeWord) const;
    template <class T> std::unique_ptr<T> NewSourceModel(const QString &itemType, const QString &role);
    template <class T> std::unique_ptr<T> NewDestModel(const QString &itemType, const QString &role);
    // The object a kind-dependent operation makes, from one maker per kind.
    template <class T>
    std::unique_ptr<T> NewForKind(
        const std::array<std::unique_ptr<T> (*)(const TConvertTypeOptions &, TConvertSessionObjectFactory &),
                         3> &makers,
        const QString &operation, const TConvertTypeOptions &options);

    TNameValueList FExtensions;
    std::map<QString, TSessionFileSetting> FSettings;
    std::map<QString, TNameValueList> FSourceClasses;
    std::map<QString, TNameValueList> FDestClasses;
    std::map<QString, TModelConstructor> FModelConstructors;
};
