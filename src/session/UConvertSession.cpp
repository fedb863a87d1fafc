/*
 * Builds a conversion session's six option objects in a fixed order and routes reading, writing,
 * comparing and per-item setup through them. The constructor adopts each object into FOptionsList,
 * which owns them, and keeps a typed raw pointer to each for direct access. The item map is linked
 * to both sets before anything is loaded. Loading runs the base class read, then each option
 * object's read and refresh in list order, then the destination check, then fills in a missing
 * convert type from the file extension. ConfigOne and AfterConvertOne bracket each item the
 * executor converts.
 */
#include "session/UConvertSession.h"

#include "log/ULog.h"
#include "mapping/UFieldsMapChecker.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertRowsSelectOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UDestOptions.h"
#include "options/UDestSetOptions.h"
#include "options/UItemMapOptions.h"
#include "options/USourceOptions.h"
#include "options/USourceSetOptions.h"
#include "platform/UExceptions.h"
#include "session/UConvertItem.h"
#include "session/UConvertSessionObjectFactory.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Moves ownership of object into list and returns a typed raw pointer to it. The pointer stays
// valid while the list holds the object, because the vector stores unique_ptrs and growing it
// moves only the pointers, not the objects.
template <class T>
T *Adopt(std::vector<std::unique_ptr<TDataConvertModel>> &list, std::unique_ptr<T> object) {
    T *result = object.get();
    list.push_back(std::move(object));
    return result;
}

} // namespace

TConvertSession::TConvertSession(TConvertSessionObjectFactory &factory,
                                 std::unique_ptr<TConvertTypeOptions> convertTypeOptions)
    : FFactory(factory) {
    FConvertTypeOptions = Adopt(FOptionsList, std::move(convertTypeOptions));
    // The sets and the item map are made from the convert type options, so those are adopted
    // first. The push order here is the list order that saving, loading, comparing and logging
    // follow.
    FSourceSetOptions = Adopt(FOptionsList, factory.NewSourceSetOptions(*FConvertTypeOptions));
    FDestSetOptions = Adopt(FOptionsList, factory.NewDestSetOptions(*FConvertTypeOptions));
    FItemMapOptions = Adopt(FOptionsList, factory.NewItemMapOptions(*FConvertTypeOptions));
    // The item map gets pointers to both sets; they stay valid for the session's lifetime because
    // FOptionsList owns the sets.
    FItemMapOptions->SetSourceSet(FSourceSetOptions);
    FItemMapOptions->SetDestSet(FDestSetOptions);
    FRowsSelectOptions = Adopt(FOptionsList, std::make_unique<TConvertRowsSelectOptions>());
    FMiscOptions = Adopt(FOptionsList, std::make_unique<TConvertMiscOptions>());
    FConvertItem = std::make_unique<TConvertItem>();
}

// The convert item refers to the options, so it goes first.
TConvertSession::~TConvertSession() {
    FConvertItem.reset();
}

void TConvertSession::SaveToFile(const QString &fileName) {
    // The base class writes its part first. EnsureSection then makes sure the session's section
    // exists before the option objects save their keys into it.
    TTaskSession::SaveToFile(fileName);
    EnsureSection();
    WriteOptions(fileName);
}

void TConvertSession::LoadFromFile(const QString &fileName) {
    TTaskSession::LoadFromFile(fileName);
    EnsureSection();
    // Each object is refreshed right after its own read and before the next object loads. An
    // exception from LoadOptions or Refresh leaves the later objects unread.
    for (const auto &options : FOptionsList) {
        LoadOptions(*options, fileName);
        options->Refresh();
    }
    // The destination check runs only after every object has loaded and refreshed. A non-empty
    // problem aborts the load, with the file named in native separators.
    const QString problem = FItemMapOptions->DestinationProblem();
    if (!problem.isEmpty())
        throw EError(QStringLiteral("Session file %1: %2").arg(QDir::toNativeSeparators(fileName), problem));
    // Example: for "jobs.abc" with no convert type stored, the suffix is "abc" and the factory is
    // asked for the kind of ".abc". A file with no extension leaves the type empty.
    if (FConvertTypeOptions->ConvertType().isEmpty()) {
        const QString suffix = QFileInfo(fileName).suffix();
        if (!suffix.isEmpty())
            FConvertTypeOptions->SetConvertType(FFactory.ConvertTypeOfExtension(QLatin1Char('.') + suffix));
    }
}

// A file the options cannot read fails with the file named; what else went
// wrong (a server that does not answer) keeps its own message.
void TConvertSession::LoadOptions(TDataConvertModel &options, const QString &fileName) {
    try {
        options.LoadFromFile(fileName, Section());
    } catch (const EError &e) {
        throw EError(
            QStringLiteral("Session file %1: %2").arg(QDir::toNativeSeparators(fileName), e.Message()));
    }
}

bool TConvertSession::SameAs(const TTaskSession &other) const {
    // Sessions match only when the other is also a convert session, the option lists are the same
    // length, and each pair at the same position compares equal. The fixed construction order
    // makes the positions line up.
    const auto *session = dynamic_cast<const TConvertSession *>(&other);
    if (!session || session->FOptionsList.size() != FOptionsList.size())
        return false;
    for (size_t i = 0; i < FOptionsList.size(); ++i)
        if (!FOptionsList[i]->SameAs(*session->FOptionsList[i]))
            return false;
    return true;
}

void TConvertSession::WriteOptions(const QString &fileName) {
    EnsureSection();
    for (const auto &options : FOptionsList)
        options->SaveToFile(fileName, Section());
}

bool TConvertSession::IsEmpty() const {
    // A session counts as empty only when it has no file name and either its destination set has
    // no display name or there are no items.
    return FileName().isEmpty() && (FDestSetOptions->DisplayName().isEmpty() || ItemCount() == 0);
}

std::unique_ptr<TTaskSession> TConvertSession::NewOfSameKind() const {
    // The new session gets a clone of the convert type options; everything else is made anew by
    // the factory.
    return FFactory.NewSession(FConvertTypeOptions->Clone());
}

QString TConvertSession::Describe() const {
    return QStringLiteral("From : ") + FSourceSetOptions->DisplayName() + QStringLiteral("\r\nTo : ") +
           FDestSetOptions->DisplayName();
}

void TConvertSession::ConfigOne(int index) {
    // The item map prepares item index first, so the name check and the logged descriptions below
    // see that item's options.
    FItemMapOptions->PrepareItem(index);
    CheckItemNames();
    TLogger &log = TLog::GetLogger();
    for (const auto &options : FOptionsList)
        log.Debug(options->GetDescription());
    // The convert item receives the sets' current source and destination options plus the
    // session-wide rows selection and misc options.
    FConvertItem->SetOptions(&FSourceSetOptions->SourceOptions(), &FDestSetOptions->DestOptions(),
                             FRowsSelectOptions, FMiscOptions);
}

// A session file edited by hand may name one field twice: the row would keep
// one of the columns and drop the others without a word.
void TConvertSession::CheckItemNames() const {
    const TMapCheckResult check =
        TFieldsMapChecker::CheckDestFields(FDestSetOptions->DestOptions().DestFields());
    if (!check.Passed())
        throw EError(QStringLiteral("Fields map of ") + FDestSetOptions->DestOptions().ItemName() +
                     QStringLiteral(": ") + check.Message);
}

void TConvertSession::AfterConvertOne(int index) {
    FItemMapOptions->AfterItem(index);
}

int TConvertSession::ItemCount() const {
    return FItemMapOptions->ItemCount();
}

QStringList TConvertSession::UnmappedItems() const {
    return FItemMapOptions->UnmappedItems();
}

bool TConvertSession::NeedConvert() const {
    return FConvertItem->NeedConvert();
}

QString TConvertSession::SourceItemName() const {
    return FSourceSetOptions->SourceOptions().ItemName();
}

QString TConvertSession::DestItemName() const {
    return FDestSetOptions->DestOptions().ItemName();
}
