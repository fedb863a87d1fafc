/*
 * Drives one session's wizard. Build makes the kind's pages in a fixed order (source pages,
 * target, any extras, summary, convert), then the parts package, the session from a copy of the
 * type options, and the view configuration that binds controllers to both. StartFirst or
 * StartLoaded comes after Build; each loads the pages and shows one. Each page's Back, Next, close
 * and run callbacks lead back here, so all pages share one session and one configuration. Stop
 * swaps the application display name, and RestoreTitle puts it back before the next run or on
 * destruction.
 */
#include "ui_wizard/UConvertWizard.h"

#include "log/ULog.h"
#include "options/UConvertMiscOptions.h"
#include "options/UConvertTypeOptions.h"
#include "options/UNItemSourceSetOptions.h"
#include "options/USchemaChoiceOptions.h"
#include "options/USourceSetOptions.h"
#include "options/UTableSourceOptions.h"
#include "platform/UClassName.h"
#include "platform/UExceptions.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/URunStopper.h"
#include "ui_kit/UDialogService.h"
#include "ui_kit/UWindowAction.h"
#include "ui_logic/UWizardContext.h"
#include "ui_wizard/U1ItemSourceSetController.h"
#include "ui_wizard/UConvertSessionExecuteController.h"
#include "ui_wizard/UConvertSessionViewConfiguration.h"
#include "ui_wizard/UConvertUIPackage.h"
#include "ui_wizard/UNullController.h"
#include "ui_wizard/UOutputDlg.h"
#include "ui_wizard/USimpleSummaryDlg.h"

#include <QGuiApplication>
#include <QPushButton>

TConvertWizard::TConvertWizard(TConvertSessionObjectFactory &factory,
                               std::unique_ptr<TConvertTypeOptions> options)
    : FFactory(factory), FOptions(std::move(options)) {}

TConvertWizard::~TConvertWizard() {
    // A title still showing the stopped state is put back before anything is torn down.
    RestoreTitle();
    // The configuration's controllers refer to the parts and the session.
    FConfiguration.reset();
    FSession.reset();
    // The package outlives the session and the configuration, whose controllers used its parts;
    // the pages are cleared last.
    FPackage.reset();
    FPages.clear();
}

// A null page from a kind's factory method raises instead of being stored.
void TConvertWizard::AdoptPage(std::unique_ptr<TWizardDlg> page) {
    if (!page)
        throw EError(QStringLiteral("The session kind makes no page here"));
    TWizardDlg &added = *page;
    FPages.push_back(std::move(page));
    // The callbacks hold a reference to the page object itself. It stays put when the vector
    // grows, because only the owning pointers move.
    added.SetOnBack([this, &added] { Back(added); });
    added.SetOnClosing([this, &added] { return Closing(added); });
}

void TConvertWizard::Build() {
    // Later calls return at once; the flag is set before any page is made.
    if (FBuilt)
        return;
    FBuilt = true;
    const TConvertTypeOptions &o = *FOptions;
    // The order of these calls is the order in FPages, which Back walks and SetSteps numbers.
    CreateSourcePages();
    FDestPage = &AddPage(NewDestPage());
    FDestPage->SetOnNext([this] { DestNext(); });
    CreateExtraPages();
    FSummaryPage = &AddPage(NewSummaryPage());
    FSummaryPage->SetOnNext([this] { RunConvert(); });
    FConvertPage = &AddPage(NewConvertPage());
    FConvertPage->SetOnStop([this] { Stop(); });
    FConvertPage->SetOnSaveSession([this] { FConfiguration->SaveSession(); });
    FConvertPage->SetOnView([this] { FConfiguration->ViewTarget(); });

    FPackage = std::make_unique<TConvertUIPackage>(NewParts());
    // BeforeAttach and AttachPackages run with the package in place but before the session exists,
    // so they cannot use FSession.
    BeforeAttach();
    AttachPackages();
    // The session gets its own clone of the type options; FOptions stays with the wizard.
    FSession = FFactory.NewSession(o.Clone());
    AfterSessionCreated();
    // Made last because it needs both the session and the package; NewControllers runs only once
    // the session exists.
    FConfiguration =
        std::make_unique<TConvertSessionViewConfiguration>(*FSession, *FPackage, NewControllers());
    FillSteps();
    // Every page gets the shared step list and its own index; with two source pages, for example,
    // the target page is index 2.
    for (std::size_t i = 0; i < FPages.size(); ++i)
        FPages[i]->SetSteps(FSteps, int(i));
}

void TConvertWizard::AfterSessionCreated() {
    // A fresh session starts with the misc options' default error allowance; a subclass that
    // overrides this replaces that default.
    FSession->MiscOptions().SetErrorsToAllow(TConvertMiscOptions::DefaultErrorsToAllow);
}

void TConvertWizard::StartFirst() {
    Build();
    const TWizardContext &context = TWizardContext::Current();
    if (context.SelectedSchema)
        PreferSchema(context.SelectedSchema());
    // A new session still shows its pages when a list cannot be read; the
    // failure is reported and the user can log on and choose again.
    const bool loaded = TWindowAction::Run([this] { FConfiguration->LoadAllFromOptions(); });
    // What the pages show now is no change of the user's: closing before any
    // has nothing to save.
    if (loaded) {
        try {
            // The options are written before MarkUntouched, so the loaded values become the
            // untouched baseline. A failure here is only logged at debug level, and the page is
            // still shown.
            FConfiguration->SaveAllToOptions();
            FSession->MarkUntouched();
        } catch (const std::exception &e) {
            TLog::GetLogger().Debug(QStringLiteral("TConvertWizard.StartFirst: ") + ExceptionMessage(e));
        }
    }
    // The first page is shown even when loading failed.
    ShowPage(*FPages.front());
}

void TConvertWizard::PreferSchema(const QString &schema) {
    // A blank or whitespace-only schema leaves the session as it is. Otherwise both branches below
    // can apply: a table source takes the schema, and a multi-item source set whose choice is by
    // schema takes it too.
    if (schema.trimmed().isEmpty())
        return;
    TSourceSetOptions &set = FSession->SourceSetOptions();
    if (auto *table = dynamic_cast<TTableSourceOptions *>(&set.SourceOptions()))
        table->SetSchema(schema);
    if (auto *many = dynamic_cast<TNItemSourceSetOptions *>(&set))
        if (auto *choice = dynamic_cast<TSchemaChoiceOptions *>(&many->ChoiceOptions()))
            choice->SchemaOptions().SetSourceSchema(schema);
}

void TConvertWizard::StartLoaded(const QString &fileName) {
    Build();
    TLog::GetLogger().Info(QStringLiteral("Load session file: ") + fileName);
    // A failure here is not caught, so it leaves this method before any page is shown.
    FConfiguration->OpenSessionFile(fileName);
    ShowLoaded();
}

void TConvertWizard::ShowLoaded() {
    // By default a loaded session opens on the summary page.
    ShowSummary();
}

void TConvertWizard::ShowSummary() {
    // The controls are written into the options first, so the summary shows what the pages hold
    // now.
    FConfiguration->SaveAllToOptions();
    FSummaryPage->FillFrom(*FSession);
    ShowPage(*FSummaryPage);
}

bool TConvertWizard::Running() const {
    // False before Build has made the configuration.
    return FConfiguration && FConfiguration->ExecuteController().Running();
}

TWizardDlg *TConvertWizard::CurrentPage() const {
    // The first visible page in page order counts as current; nullptr when none is visible, which
    // IsOpen reads as closed.
    for (const auto &page : FPages)
        if (page->isVisible())
            return page.get();
    return nullptr;
}

bool TConvertWizard::IsOpen() const {
    return CurrentPage() != nullptr;
}

void TConvertWizard::ShowPage(TWizardDlg &page) {
    TWizardDlg *current = CurrentPage();
    if (current == &page)
        return;
    // The new page takes the old one's geometry, and the old page is hidden only after the new one
    // is up, so some page is always visible.
    if (current)
        page.setGeometry(current->geometry());
    page.show();
    page.raise();
    page.activateWindow();
    if (current)
        current->hide();
}

void TConvertWizard::Back(TWizardDlg &page) {
    // The search starts at index 1, so Back on the first page, or on a page not in the list, does
    // nothing.
    for (std::size_t i = 1; i < FPages.size(); ++i)
        if (FPages[i].get() == &page) {
            ShowPage(*FPages[i - 1]);
            return;
        }
}

void TConvertWizard::DestNext() {
    auto &dest = FConfiguration->Controller(TConvertSessionViewConfiguration::DestSet);
    auto &fieldMap = FConfiguration->Controller(TConvertSessionViewConfiguration::FieldMap);
    // Nothing is saved unless both the target set and the field map pass. Then the target's
    // options are saved, the field map saves and tells its listener, and the summary follows.
    if (!dest.IsValid() || !fieldMap.IsValid())
        return;
    dest.SaveSessionOptions();
    fieldMap.SaveAndNotify();
    ShowSummary();
}

bool TConvertWizard::Closing(TWizardDlg &page) {
    // While the other pages are being closed quietly below, any Closing call made for them returns
    // true without asking again.
    if (FClosing)
        return true;
    if (FConvertPage->Running()) {
        TDialogService::Instance().ShowMessage(QStringLiteral("The conversion is running. Stop it first."));
        return false;
    }
    // The configuration may refuse, for example when the user declines to close an unsaved
    // session.
    if (!FConfiguration->ConfirmClose())
        return false;
    FClosing = true;
    for (const auto &other : FPages)
        if (other.get() != &page)
            other->CloseQuietly();
    FClosing = false;
    return true;
}

void TConvertWizard::RunConvert() {
    // Every run reads and writes through the program's two connections: a
    // second one waits until the first has stopped.
    const auto ask = [](const QString &question) { return TDialogService::Instance().Confirm(question); };
    // StartRun is handed to TRunStopper as the action to take; ask lets it put its question to the
    // user through the dialog service.
    TRunStopper::StopThen(QStringLiteral("start this one"), ask, FSummaryPage, [this] { StartRun(); });
}

void TConvertWizard::StartRun() {
    RestoreTitle();
    FConfiguration->SaveAllToOptions();
    ShowPage(*FConvertPage);
    FConvertPage->SetRunning(true);
    // started stays false when RunConvert answers false or throws inside TWindowAction::Run.
    // Either way RunEnded is called here so the convert page leaves its running state.
    bool started = false;
    TWindowAction::Run(
        [this, &started] { started = FConfiguration->RunConvert([this](bool) { RunEnded(); }); });
    if (!started)
        RunEnded();
}

void TConvertWizard::RunEnded() {
    FConvertPage->SetRunning(false);
    // Only an item map controller that is a TNullController gets AfterRun; other kinds are
    // skipped.
    if (auto *itemMap = dynamic_cast<TNullController *>(
            &FConfiguration->Controller(TConvertSessionViewConfiguration::ItemMap)))
        itemMap->AfterRun();
    if (FOnRunEnded)
        FOnRunEnded();
}

void TConvertWizard::Stop() {
    // A running executor writes "Stopped" to the output itself (and so to the log).
    const bool running = FConfiguration->StopConvert();
    // The title the task bar shows says the run was stopped, until the next
    // run or until this wizard closes.
    if (FTitleBeforeStop.isNull())
        FTitleBeforeStop = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(StoppedTitle);
    // With nothing running there is no executor to report the stop, so the page shows it itself.
    if (!running)
        FConvertPage->ShowStopped();
    else // the stop is on its way: a second click would only say so again
        FConvertPage->StopButton()->setEnabled(false);
}

void TConvertWizard::RestoreTitle() {
    if (FTitleBeforeStop.isNull())
        return;
    QGuiApplication::setApplicationDisplayName(FTitleBeforeStop);
    // Null marks "nothing replaced", so a second call does nothing.
    FTitleBeforeStop = QString();
}
