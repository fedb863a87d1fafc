#pragma once

#include "ui_wizard/UConvertSessionViewConfiguration.h"
#include "ui_wizard/UConvertUIPackage.h"
#include "ui_wizard/UWizardDlg.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TConvertSession;
class TConvertTypeOptions;
class TConvertSessionObjectFactory;
class TOutputDlg;
class TSimpleSummaryDlg;

// A wizard builds, opens, saves and runs one session through a chain of page
// windows that share it: source page(s), the target page, the summary and the
// convert page. The kind's subclass makes its pages, parts and controllers by
// type. Closing any page closes the wizard; a changed session is offered for
// saving first, and nothing closes while a conversion runs.
class TConvertWizard {
public:
    // The application title after "Stop".
    static inline const QString StoppedTitle = QStringLiteral("TallowmereConvert Stop");

    TConvertWizard(TConvertSessionObjectFactory &factory, std::unique_ptr<TConvertTypeOptions> options);
    virtual ~TConvertWizard();
    TConvertWizard(const TConvertWizard &) = delete;
    TConvertWizard &operator=(const TConvertWizard &) = delete;

    // Builds pages, package, session and view configuration (once).
    void Build();

    // Shows the first page of a new session without waiting; the session
    // starts in the schema the main window has selected, and closing it
    // before anything changed asks nothing.
    void StartFirst();
    // Points the source of a new session at a schema (tables and table sets;
    // a query has none).
    void PreferSchema(const QString &schema);
    // Reads a session file into the session and every page, and shows the
    // summary page without waiting.
    void StartLoaded(const QString &fileName);

    // The pages in order and the one shown now.
    const std::vector<std::unique_ptr<TWizardDlg>> &Pages() const { return FPages; }
    TWizardDlg *CurrentPage() const;
    bool IsOpen() const;
    TConvertSession &Session() const { return *FSession; }
    TConvertSessionViewConfiguration &Configuration() const { return *FConfiguration; }
    TOutputDlg &ConvertPage() const { return *FConvertPage; }
    TSimpleSummaryDlg &SummaryPage() const { return *FSummaryPage; }
    TWizardDlg &DestPage() const { return *FDestPage; }
    // Whether a conversion of this wizard is going.
    bool Running() const;
    // Told on the window's thread each time a run has ended and shown everything.
    void SetOnRunEnded(std::function<void()> action) { FOnRunEnded = std::move(action); }

protected:
    virtual void CreateSourcePages() = 0;
    virtual void CreateExtraPages() {}
    virtual void FillSteps() = 0;
    virtual void AttachPackages() = 0;
    virtual void AfterSessionCreated();
    virtual void BeforeAttach() {}
    virtual void DestNext();
    virtual void ShowLoaded();

    // The kind's pages after the source pages, and its parts and controllers.
    virtual std::unique_ptr<TWizardDlg> NewDestPage() = 0;
    virtual std::unique_ptr<TSimpleSummaryDlg> NewSummaryPage() = 0;
    virtual std::unique_ptr<TOutputDlg> NewConvertPage() = 0;
    virtual TConvertUIPackage::TKindParts NewParts() = 0;
    virtual TConvertSessionViewConfiguration::TKindControllers NewControllers() = 0;

    // Adds a page to the page list, wired to Back and closing.
    template <class T> T &AddPage(std::unique_ptr<T> page) {
        T &added = *page;
        AdoptPage(std::move(page));
        return added;
    }
    void ShowPage(TWizardDlg &page);
    void ShowSummary();

    TConvertSessionObjectFactory &Factory() const { return FFactory; }
    const TConvertTypeOptions &Options() const { return *FOptions; }
    TConvertUIPackage &Package() const { return *FPackage; }
    TWizardDlg::TSteps &Steps() { return FSteps; }

private:
    void AdoptPage(std::unique_ptr<TWizardDlg> page);
    void Back(TWizardDlg &page);
    bool Closing(TWizardDlg &page);
    void RunConvert();
    void StartRun();
    void RunEnded();
    void Stop();
    void RestoreTitle();

    TConvertSessionObjectFactory &FFactory;
    std::unique_ptr<TConvertTypeOptions> FOptions;
    std::vector<std::unique_ptr<TWizardDlg>> FPages;
    TWizardDlg *FDestPage = nullptr;
    TSimpleSummaryDlg *FSummaryPage = nullptr;
    TOutputDlg *FConvertPage = nullptr;
    std::unique_ptr<TConvertUIPackage> FPackage;
    std::unique_ptr<TConvertSession> FSession;
    std::unique_ptr<TConvertSessionViewConfiguration> FConfiguration;
    TWizardDlg::TSteps FSteps;
    // The application title "Stop" replaced; null while it is not replaced.
    QString FTitleBeforeStop;
    bool FClosing = false;
    bool FBuilt = false;
    std::function<void()> FOnRunEnded;
};
