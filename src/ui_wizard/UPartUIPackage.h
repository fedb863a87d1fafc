#pragma once

#include "platform/UExceptions.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// One part of a wizard page: the controls a controller works on, found on the
// page by their component (object) names when the part is attached. The
// part's class name says which controller it suits.
class TPartUIPackage : public QObject {
public:
    TPartUIPackage(QString className, QStringList controlNames, QObject *parent = nullptr);

    const QString &PartClassName() const { return FClassName; }
    const QStringList &ControlNames() const { return FControlNames; }
    // The page the part is on; null before Attach.
    QWidget *Page() const { return FPage; }

    // Finds every control of the part on page; a missing one is an error
    // naming the part and the control.
    virtual void Attach(QWidget *page);

    // The attached control named name, as a T; raises when it is not there.
    template <class T> T *Control(const QString &name) const {
        auto *control = qobject_cast<T *>(FControls.value(name).data());
        if (!control)
            throw EError(QStringLiteral("Control ") + name + QStringLiteral(" not found on ") + FClassName);
        return control;
    }
    bool HasControl(const QString &name) const { return !FControls.value(name).isNull(); }

private:
    QString FClassName;
    QStringList FControlNames;
    QPointer<QWidget> FPage;
    QMap<QString, QPointer<QWidget>> FControls;
};
