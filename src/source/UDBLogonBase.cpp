/*
 * Makes the logon's connection at construction and destroys it with the logon.
 */
#include "source/UDBLogonBase.h"

#include "dal/UDBConnection.h"
#include "source/UDBObjectFactory.h"

TDBLogonBase::TDBLogonBase(const QString &kind)
    : FDBType(kind), FConnection(TDBObjectFactory::CreateConnection(kind)) {}

TDBLogonBase::~TDBLogonBase() = default;
