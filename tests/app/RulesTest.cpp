// Other rules and the wrap-around board in the window: the check mark, the
// box it makes moot, patterns that bring their rule and grid, the status bar,
// copies that carry both, and the settings file that keeps them.
#include "MainWindowTest.h"
#include "core/GenerationStep.h"
#include "ReferenceStep.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

#include <fstream>
#include <string>

using namespace vetrolia;

namespace {

const LifeRule HighLife = *parseRule("B36/S23").rule;

class RulesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startCleared();
    }

    // Steps the window once, as Space does, and the reference once from the
    // same boards; both must agree.
    void stepBoth(StepVariant variant, const LifeRule &rule)
    {
        FOMATRIX matrix = form->Matrix, newMatrix = form->NewMatrix;
        CellTexts texts;
        RandomGenerator random;
        StepContext ctx{matrix, newMatrix, texts, form->boardSize(), DisplayModes{}, false, random, rule};
        referenceStep(variant, ctx);
        form->StepActionExecute();
        ASSERT_TRUE(form->drainStepThreads());
        EXPECT_TRUE(form->NewMatrix == newMatrix);
    }

    QString loadPattern(const std::string &text)
    {
        const std::string path = folder / "pattern.rle";
        std::ofstream(path) << text;
        form->DatFileBetoltes(QString::fromStdString(path));
        return form->statusBar()->currentMessage();
    }

    TemporaryFolder folder;
};

// A glider that leaves on the right comes back on the left; "Visszacsatolás"
// has no say meanwhile, and says why.
TEST_F(RulesTest, TheWrapAroundBoardStepsAsTheTorusAndGreysTheCheckBox)
{
    QAction *wrap = form->action(QStringLiteral("WrapAction"));
    ASSERT_NE(wrap, nullptr);
    EXPECT_FALSE(wrap->isChecked());
    EXPECT_TRUE(form->InverseCheckBox->isEnabled());
    wrap->trigger();
    EXPECT_TRUE(form->wrapAround);
    EXPECT_EQ(form->stepVariant(), StepVariant::Torus);
    EXPECT_FALSE(form->InverseCheckBox->isEnabled());
    EXPECT_FALSE(form->InverseCheckBox->toolTip().isEmpty());

    const int right = form->ColCount - 1, bottom = form->RowCount - 1;
    for (const auto &[c, r] : {std::pair{right - 1, bottom - 2}, {right, bottom - 1}, {right - 2, bottom},
                               {right - 1, bottom}, {right, bottom}})
        form->board.markCellLive({c, r}, 0);
    for (int g = 0; g < 12; ++g)
        stepBoth(StepVariant::Torus, ConwaysLife);
    EXPECT_EQ(population(form->NewMatrix, form->boardSize()), 5) << "nothing lost at the edges";
    EXPECT_TRUE(form->NewMatrix.alive(1, 1) || form->NewMatrix.alive(1, 2) || form->NewMatrix.alive(2, 1));

    wrap->trigger();
    EXPECT_FALSE(form->wrapAround);
    EXPECT_TRUE(form->InverseCheckBox->isEnabled());
    EXPECT_EQ(form->stepVariant(), form->InverseCheckBox->isChecked() ? StepVariant::All : StepVariant::Inner);
}

// An RLE that names its rule and its grid is run by them, and the status bar
// says what changed; a pattern without them changes nothing.
TEST_F(RulesTest, APatternBringsItsRuleAndGridAlong)
{
    EXPECT_FALSE(form->ruleLabel->isVisibleTo(form.get()));
    const QString said = loadPattern("x = 21, y = 3, rule = B36/S23:T60,40\n21o2$21o!\n");
    EXPECT_EQ(form->lifeRule, HighLife);
    EXPECT_TRUE(form->wrapAround);
    EXPECT_TRUE(form->action(QStringLiteral("WrapAction"))->isChecked());
    EXPECT_TRUE(said.contains(QStringLiteral("B36/S23"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("körbeérő"))) << said.toStdString();
    EXPECT_TRUE(form->ruleLabel->isVisibleTo(form.get()));
    EXPECT_EQ(form->ruleLabel->text(), QStringLiteral("Szabály: B36/S23"));
    // Between the two lines six neighbours give birth under HighLife.
    stepBoth(StepVariant::Torus, HighLife);

    loadPattern("x = 3, y = 1\n3o!\n");
    EXPECT_EQ(form->lifeRule, HighLife) << "no rule named: the rule stays";
    EXPECT_TRUE(form->wrapAround);
    loadPattern("x = 3, y = 1, rule = B3/S23:P40,30\n3o!\n");
    EXPECT_TRUE(form->lifeRule.isConway());
    EXPECT_FALSE(form->wrapAround);
    EXPECT_FALSE(form->ruleLabel->isVisibleTo(form.get()));
}

// A copy names the rule, and on the torus the board's size, with the whole
// board, so that pasting it elsewhere puts every cell back in place.
TEST_F(RulesTest, ACopyCarriesTheRuleAndTheTorus)
{
    form->setRule(HighLife);
    form->setWrapAround(true);
    form->board.markCellLive({4, 5}, 0);
    form->CopyActionExecute();
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    const std::string header = "x = " + std::to_string(form->ColCount) + ", y = " + std::to_string(form->RowCount) +
                               ", rule = B36/S23:T" + std::to_string(form->ColCount) + "," +
                               std::to_string(form->RowCount) + "\n";
    EXPECT_NE(copied.find(header), std::string::npos) << copied;
}

// Kept in the [Vetrolia] section, written only when not the defaults.
TEST_F(RulesTest, TheSettingsFileKeepsTheRuleAndTheWrap)
{
    closeAndDestroy();
    EXPECT_FALSE(readSettingsFile().contains("Szabaly")) << readSettingsFile().toStdString();
    EXPECT_FALSE(readSettingsFile().contains("Korbeero"));

    startStopped();
    form->setRule(HighLife);
    form->setWrapAround(true);
    closeAndDestroy();
    const QByteArray text = readSettingsFile();
    EXPECT_TRUE(text.contains("[Vetrolia]\r\nSzabaly=B36/S23\r\nKorbeero=1\r\n")) << text.toStdString();

    startStopped();
    EXPECT_EQ(form->lifeRule, HighLife);
    EXPECT_TRUE(form->wrapAround);
    EXPECT_FALSE(form->InverseCheckBox->isEnabled());
    EXPECT_EQ(form->ruleLabel->text(), QStringLiteral("Szabály: B36/S23"));
}

} // namespace
