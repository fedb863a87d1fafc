/*
 * Starts a wizard for a session kind, either new or from a session file the user picks. A
 * one-to-one kind without a registered wizard class goes to the built-in convert wizard launcher.
 * Any other kind gets a window made by class name through the factory, and the named operation is
 * invoked on it through Qt's meta-object system. A missing class or operation ends in a
 * not-available message and a false result.
 */
#include "ui/UWizardLauncher.h"

#include "log/ULog.h"
#include "options/UConvertTypeOptions.h"
#include "platform/UExceptions.h"
#include "session/UConvertSessionObjectFactory.h"
#include "ui/UConvertWizardLauncher.h"
#include "ui/UDialogService.h"
#include "ui/USessionKind.h"

#include <QMetaObject>

QString TWizardLauncher::NotAvailableText(const TSessionKind &kind) {
    return QStringLiteral("The wizard \"") + kind.LinkCaption +
           QStringLiteral("\" is not available in this version of Tallowmere yet.");
}

bool TWizardLauncher::NewSession(const TSessionKind &kind) {
    // A null QString, not an empty one, marks the new-session path in Launch.
    return Launch(kind, "ShowFirst", QString());
}

bool TWizardLauncher::OpenSession(const TSessionKind &kind) {
    const QString chosen =
        TDialogService::Instance().OpenFileName(kind.OpenCaption, kind.DialogFilter(), QString());
    // Cancelling the dialog gives an empty name, and then no wizard is started.
    if (chosen.isEmpty())
        return false;
    // The chosen name gets the kind's default extension when it has none.
    return OpenSessionFile(kind, kind.WithDefaultExt(chosen));
}

bool TWizardLauncher::OpenSessionFile(const TSessionKind &kind, const QString &fileName) {
    return Launch(kind, "LoadSessionFile", fileName);
}

bool TWizardLauncher::Launch(const TSessionKind &kind, const char *operation, const QString &fileName) {
    // The options outlive the wizard, which only refers to them.
    TConvertTypeOptions options(kind.ConvertType);
    TClassCreateArgs args;
    args.ItemType = kind.ConvertType;
    args.ConvertTypeOptions = &options;
    // The one-item wizards are built in; a class of the name registered in the
    // factory (a later kind, or a test's stand-in) goes first.
    if (!FFactory.HasClassType(kind.WizardClass) && options.Is1To1()) {
        // The built-in path returns true without a result from the wizard, and any error it raises
        // leaves as an exception.
        if (fileName.isNull())
            TConvertWizardLauncher::NewSession(kind.ConvertType);
        else
            TConvertWizardLauncher::OpenSession(kind.ConvertType, fileName);
        return true;
    }
    std::unique_ptr<QObject> wizard;
    try {
        wizard = FFactory.CreateWindowByName(kind.WizardClass, args);
    } catch (const EClassNotFound &) {
        TDialogService::Instance().ShowMessage(NotAvailableText(kind));
        return false;
    }
    // The operation is called directly and synchronously, with the file name as a QString argument
    // only when one was given. invokeMethod fails when the class has no invokable method of that
    // name and signature.
    const bool invoked = fileName.isNull()
                             ? QMetaObject::invokeMethod(wizard.get(), operation, Qt::DirectConnection)
                             : QMetaObject::invokeMethod(wizard.get(), operation, Qt::DirectConnection,
                                                         Q_ARG(QString, fileName));
    if (!invoked) {
        // A missing operation is logged, and the user sees the same message as for a missing
        // class.
        TLog::GetLogger().Error(QStringLiteral("The wizard class ") + kind.WizardClass +
                                QStringLiteral(" offers no ") + QString::fromLatin1(operation));
        TDialogService::Instance().ShowMessage(NotAvailableText(kind));
        return false;
    }
    return true;
}
