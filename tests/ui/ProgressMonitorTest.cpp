// The convert page's progress monitor and the texts it shows.
#include "engine/UProgressText.h"
#include "engine/UTickCount.h"
#include "support/QStringPrinter.h"
#include "ui_wizard/UGUIProgressMonitor.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// The bar and three labels are fixture members, and SetUp attaches them before each test, so every
// check reads what the monitor wrote into real widgets.
class ProgressMonitor : public ::testing::Test {
protected:
    void SetUp() override { Monitor.Attach(&Bar, &Status, &Percent, &Error); }

    QProgressBar Bar;
    QLabel Status;
    QLabel Percent;
    QLabel Error;
    TGUIProgressMonitor Monitor;
};

TEST(ProgressText, RemainingTimeIsComputedInFloatingPointAndLeftOutForAnUnknownTotal) {
    // One of three done in 1000 ms means two thirds remain: 1000 / (1 / 3) - 1000 = 2000 ms.
    EXPECT_DOUBLE_EQ(TProgressText::RemainingMs(1, 3, 1000), 2000);
    // Integer division would make this 1000 / (1 / 1000) - 1000.
    EXPECT_DOUBLE_EQ(TProgressText::RemainingMs(1, 1000, 1000), 999000);
    // With nothing done yet, the expected remaining time is 0.
    EXPECT_DOUBLE_EQ(TProgressText::RemainingMs(0, 10, 1000), 0);
    // A total of -1 is unknown and gives a negative result, which goes with the Status text below
    // that has no Remaining part.
    EXPECT_LT(TProgressText::RemainingMs(5, -1, 1000), 0);
    // 25 of 100 after 10000 ms: 10000 / 0.25 - 10000 = 30000 ms, shown as 00:00:30.
    EXPECT_EQ(TProgressText::Status(25, 100, QStringLiteral("records"), 10000),
              QStringLiteral("25 records / 100 records    Elapsed: 00:00:10    Remaining: 00:00:30"));
    EXPECT_EQ(TProgressText::Status(7, -1, QStringLiteral("records"), 2000),
              QStringLiteral("7 records / > 7 records    Elapsed: 00:00:02"));
    // 33.3 shows as a whole 33; a zero total gives an empty text instead of a division.
    EXPECT_EQ(TProgressText::Percent(1, 3), QStringLiteral("33 %"));
    EXPECT_EQ(TProgressText::Percent(1, 0), QString());
}

TEST_F(ProgressMonitor, OnlyMultiplesOfTheStepRefreshTheControls) {
    // Set directly so the elapsed time counts from the start of this test.
    Monitor.StartTick = GetTickCountMs();
    Monitor.SetTotal(12);
    Monitor.SetStep(3);
    // 4 is not a multiple of the step 3, so the bar and labels keep their initial empty state.
    Monitor.Progress(4);
    EXPECT_EQ(Bar.value(), 0);
    EXPECT_TRUE(Status.text().isEmpty());
    // 6 is a multiple of 3, so every control refreshes: 6 of 12 is 50 %.
    Monitor.Progress(6);
    EXPECT_EQ(Bar.value(), 6);
    EXPECT_EQ(Percent.text(), QStringLiteral("50 %"));
    EXPECT_TRUE(Status.text().startsWith(QStringLiteral("6 records / 12 records    Elapsed: ")));
    EXPECT_TRUE(Status.text().contains(QStringLiteral("    Remaining: ")));
}

TEST_F(ProgressMonitor, AnUnknownTotalShowsTheCountAndNoRemainingTimeAndFinishFillsTheBar) {
    Monitor.StartTick = GetTickCountMs();
    // An unknown total: the status shows "> 5" in place of a total, and the percent label stays
    // empty.
    Monitor.SetTotal(-1);
    Monitor.Progress(5);
    EXPECT_TRUE(Status.text().startsWith(QStringLiteral("5 records / > 5 records    Elapsed: ")));
    EXPECT_FALSE(Status.text().contains(QStringLiteral("Remaining")));
    EXPECT_TRUE(Percent.text().isEmpty());
    // Finish sets the bar's maximum to the final count 9 and fills the bar to it.
    Monitor.Finish(9);
    EXPECT_EQ(Bar.value(), Bar.maximum());
    EXPECT_EQ(Bar.maximum(), 9);
    Monitor.ShowError(QStringLiteral("Error, please see log."));
    EXPECT_EQ(Error.toolTip(), QStringLiteral("Error, please see log."));
    // Reset empties the status and error labels and returns the bar to 0.
    Monitor.Reset();
    EXPECT_TRUE(Status.text().isEmpty() && Error.text().isEmpty() && Bar.value() == 0);
}

} // namespace
