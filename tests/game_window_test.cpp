// The game window driven as a player would: design, board, scoring, marks,
// keyboard, hint and give up.
#include "windows/game/ColorCtrn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/NumCtrn.h"
#include "windows/game/mainScrn.h"
#include "data/myWords.h"
#include "platform/Application.h"
#include "platform/Menu.h"
#include "seams/TestSeams.h"
#include "ui/Catalogue.h"
#include "ui/myPics.h"
#include "ui/newCnvBtn.h"
#include "data/myPlayer.h"
#include "windows/help/aboutScrn.h"
#include "data/myPrefs.h"
#include "ui/globals.h"
#include "app/App.h"
#include "players_fixture.h"

#include "game_window_fixture.h"
#include "modal_probe.h"

#include <gtest/gtest.h>

#include <functional>

namespace pt = plat::testing;

namespace {

// Drives one opened game window through its public members as a player would. The helpers below
// enter and score rows, then read back the result marks that scoring leaves on the results canvas.
class GameWindow : public GameWindowFixture {
protected:
    // Starts a game and replaces its secret.
    void start(std::uint8_t game, std::uint8_t level, const std::string& secret)
    {
        // setTheGame picks its own secret from the word list, so curWord is overwritten only after
        // it. Swapping the two lines would let the list's word replace the test's secret.
        w->setTheGame(game, level);
        w->curWord = secret;
    }
    // Enters the letters of a guess into the current row (symbol code = letter - 64).
    void enter(const std::string& guess)
    {
        // Moves the selection to position 0 of the current row, so the letters land in positions 0
        // to 3 in order as each hndlSelection call advances the selection by one. Codes: 'A' (65)
        // gives 1, 'E' gives 5, 'Z' gives 26. In the colour game the letters A, B, C, D simply
        // stand for codes 1, 2, 3, 4.
        w->setTheFocus(0);
        for (char c : guess)
            w->hndlSelection(c - 64);
    }
    // Enters the whole row and then scores it. Scoring a row that does not end the game advances
    // curRow, so two wrong guesses leave curRow at 2.
    void guess(const std::string& g)
    {
        enter(g);
        w->checkGuess();
    }

    // One result mark as read back from the results canvas. kind is "X", "O", "none" for the
    // picture shown when nothing scored, or "?" for any other backdrop.
    struct Mark {
        int left, top, width;
        std::string kind;
    };
    // A mark belongs to a row when its top is 170 + 40 * row, so row 0 reads top 170 and row 1
    // reads top 210. Elements without a backdrop are skipped, which keeps the blank element 0 of a
    // fresh board out of the result. Sorting by left gives the marks in the order they sit beside
    // the row.
    std::vector<Mark> marksOnRow(int row) const
    {
        std::vector<Mark> out;
        for (auto& [index, mark] : w->resultsCnv.elements()) {
            if (mark->Top() != 170 + 40 * row || !mark->Backdrop())
                continue;
            const auto& b = mark->Backdrop();
            // Kinds are told apart by which shared picture the backdrop points to, not by pixels.
            std::string kind = b == myPics::btnPics[0] ? "X" : b == myPics::btnPics[27] ? "O" : b == Pics::nada() ? "none" : "?";
            out.push_back({mark->Left(), mark->Top(), mark->Width(), kind});
        }
        std::sort(out.begin(), out.end(), [](const Mark& a, const Mark& b) { return a.left < b.left; });
        return out;
    }
    // Counts only X and O marks. A "none" mark or an unknown picture adds to neither, so a row
    // scored with nothing reads {0, 0}.
    std::pair<int, int> countXO(int row) const
    {
        int x = 0, o = 0;
        for (const Mark& m : marksOnRow(row)) {
            x += m.kind == "X";
            o += m.kind == "O";
        }
        return {x, o};
    }
};

// Checks the layout at open, before any game is started: only the letter picker is up, and each
// tile array holds just element 0.
TEST_F(GameWindow, DesignRightAfterTheWindowIsShown)
{
    EXPECT_EQ(w->Title(), "Vyxel's Quellar Word 2010");
    EXPECT_EQ(w->Width(), 684);
    EXPECT_EQ(w->Height(), 590);
    EXPECT_TRUE(w->theLtrCtrn->Visible());
    EXPECT_FALSE(w->theNumCtrn->Visible());
    EXPECT_FALSE(w->theColorCtrn->Visible());
    ASSERT_EQ(w->guessCnv.size(), 1);
    EXPECT_FALSE(w->guessCnv.at(0).Visible());
    EXPECT_EQ(w->resultsCnv.size(), 1);
    EXPECT_TRUE(w->resultsCnv.at(0).Visible());
    EXPECT_EQ(w->resultsCnv.at(0).Backdrop(), nullptr);
    EXPECT_TRUE(w->newBtn->Visible());
    EXPECT_TRUE(w->newPlayerBtn->Visible());
    EXPECT_FALSE(w->guessBtn->Visible());
    EXPECT_FALSE(w->hintBtn->Visible());
    EXPECT_FALSE(w->giveUpBtn->Visible());
    EXPECT_EQ(w->timeFld->Text(), "");
    // At top 600 the secret's canvas lies below the bottom of the 590-pixel-high window, so it is
    // out of view until a game ends.
    EXPECT_EQ(w->theWordCnv->Top(), 600);
    EXPECT_EQ(w->theWordCnv->Backdrop(), Pics::correct2());
    EXPECT_EQ(w->StaticText2->Text(), "Click to select : Right-Click to mark");
    EXPECT_EQ(w->StaticText3->Text(), "Elapsed Time");

    // Each entry pairs a control with its expected rectangle. SCOPED_TRACE with the control's Name
    // tells which entry failed.
    struct Place {
        const plat::Control* c;
        int left, top, width, height;
    } places[] = {
        {&w->rowNumTxt.at(0), 30, 172, 26, 20}, {&w->guessCnv.at(0), 60, 166, 32, 32},
        {w->Separator1, 228, 166, 4, 400},       {w->titleCnv1, 90, 122, 80, 24},
        {w->titleCnv2, 304, 122, 80, 24},        {&w->resultsCnv.at(0), 254, 170, 24, 24},
        {w->guessBtn, 500, 166, 140, 29},        {w->newBtn, 500, 325, 140, 29},
        {w->hintBtn, 500, 385, 140, 29},         {w->giveUpBtn, 500, 445, 140, 29},
        {w->newPlayerBtn, 500, 265, 140, 29},    {w->theWordCnv, 254, 600, 148, 32},
        {w->StaticText2, 30, 146, 193, 16},      {w->StaticText3, 520, 500, 100, 20},
        {w->timeFld, 520, 522, 100, 20},         {w->theLtrCtrn, 0, 0, 684, 116},
        {w->theNumCtrn, 0, 0, 684, 100},         {w->theColorCtrn, 0, 0, 684, 100},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.c->Name);
        EXPECT_EQ(p.c->Left(), p.left);
        EXPECT_EQ(p.c->Top(), p.top);
        EXPECT_EQ(p.c->Width(), p.width);
        EXPECT_EQ(p.c->Height(), p.height);
    }
    EXPECT_EQ(w->guessBtn->myCaption(), "Make A Guess");
    EXPECT_EQ(w->newPlayerBtn->myCaption(), "New Player");
}

TEST_F(GameWindow, RowLabelsCountDownFromBlueToRed)
{
    // Labels step 40 pixels down from 172: row 1 sits at 212, and row 9 sits at 172 + 360 = 532.
    ASSERT_EQ(w->rowNumTxt.size(), 10);
    EXPECT_EQ(w->rowNumTxt.at(0).Text(), "1>");
    EXPECT_EQ(w->rowNumTxt.at(1).Text(), "2>");
    EXPECT_EQ(w->rowNumTxt.at(1).Top(), 212);
    EXPECT_EQ(w->rowNumTxt.at(9).Text(), "10>");
    EXPECT_EQ(w->rowNumTxt.at(9).Top(), 532);
    EXPECT_EQ(w->rowNumTxt.at(9).Left(), 30);
}

TEST_F(GameWindow, ScoringRuleTable)
{
    // Each case gives the secret, the guess and the expected counts of X and O marks on row 0. The
    // later cases repeat symbols in the secret, the guess or both; for example, ABCD against AAAA
    // expects one X and no O.
    struct Case {
        const char* secret;
        const char* guess;
        int x, o;
    } cases[] = {
        {"ABCD", "DCBA", 0, 4}, {"ABCD", "EFGH", 0, 0}, {"AABC", "CAAB", 1, 3}, {"ABCA", "BAAA", 1, 2},
        {"AAAB", "AAAA", 3, 0}, {"ABBC", "BBAA", 1, 1}, {"BOOK", "OOPS", 1, 0},
        // More repeated symbols.
        {"AABB", "BBAA", 0, 4}, {"AABB", "ABAB", 2, 2}, {"ABCD", "AAAA", 1, 0}, {"AAAA", "ABCD", 1, 0},
        {"ABAB", "BABA", 0, 4}, {"ABCC", "CCAB", 0, 4}, {"AABC", "ABAD", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secret) + " vs " + c.guess);
        // start is called for every case, so each guess is scored on row 0 of a new game and
        // countXO(0) sees only this case's marks.
        start(0, 1, c.secret);
        guess(c.guess);
        EXPECT_EQ(countXO(0), std::make_pair(c.x, c.o));
    }
}

TEST_F(GameWindow, MarksSitBesideTheirRow)
{
    // ABBC against BBAA scores one X and one O, so row 0 shows two marks.
    start(0, 1, "ABBC");
    guess("BBAA");
    auto row0 = marksOnRow(0);
    ASSERT_EQ(row0.size(), 2u);
    EXPECT_EQ(row0[0].kind, "X");
    // The first mark sits at left 254 and the next one 36 pixels to its right, the same step the
    // tiles use.
    EXPECT_EQ(row0[0].left, 254);
    EXPECT_EQ(row0[1].kind, "O");
    EXPECT_EQ(row0[1].left, 290);

    // A guess that shares no symbol with the secret leaves a single "none" mark, 32 pixels wide,
    // on row 1 at top 170 + 40 = 210.
    guess("XYZW");
    auto row1 = marksOnRow(1);
    ASSERT_EQ(row1.size(), 1u);
    EXPECT_EQ(row1[0].kind, "none");
    EXPECT_EQ(row1[0].left, 254);
    EXPECT_EQ(row1[0].top, 210);
    EXPECT_EQ(row1[0].width, 32);
    // After a scored guess that does not end the game, Give Up and Hint are offered, and Make A
    // Guess stays hidden until the next row is full.
    EXPECT_TRUE(w->giveUpBtn->Visible());
    EXPECT_TRUE(w->hintBtn->Visible());
    EXPECT_FALSE(w->guessBtn->Visible());
    EXPECT_EQ(w->curRow, 2);
}

TEST_F(GameWindow, NoneMarkShowsWholeOnEveryRowAndElementZeroNarrowsForTheNextGame)
{
    start(0, 1, "ABCD");
    guess("EFGH");
    ASSERT_EQ(w->resultsCnv.size(), 1) << "the first row's none mark is element 0";
    guess("WXYZ");
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        auto marks = marksOnRow(row);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].kind, "none");
        EXPECT_EQ(marks[0].left, 254);
        // The width is compared with the nada picture's own width, so the none mark is not clipped
        // to the 24-pixel size of an X or O mark.
        EXPECT_EQ(marks[0].width, Pics::nada()->Width()) << "the none mark is not cut off";
    }

    // Element 0 takes the X mark's size again when the next game marks it.
    w->initNewGame();
    // initNewGame is used here without setTheGame, so the secret is set before the guess is scored
    // against it.
    w->curWord = "ABCD";
    guess("AXYZ");
    EXPECT_EQ(w->resultsCnv.at(0).Backdrop(), myPics::btnPics[0]);
    // AXYZ against ABCD scores one X, drawn in element 0 at the 24-pixel width again.
    EXPECT_EQ(w->resultsCnv.at(0).Width(), 24);
}

TEST_F(GameWindow, ACorrectFirstGuessWins)
{
    start(0, 1, "ABLE");
    guess("ABLE");
    EXPECT_EQ(countXO(0), std::make_pair(4, 0));
    // A win shows four X marks, one element each, ends the game and plays "round1".
    EXPECT_EQ(w->resultsCnv.size(), 4);
    EXPECT_FALSE(w->gameInProgress);
    EXPECT_TRUE(w->newBtn->Visible());
    EXPECT_FALSE(w->guessBtn->Visible());
    ASSERT_FALSE(pt::playedSounds().empty());
    EXPECT_EQ(pt::playedSounds().back().name, "round1");
}

TEST_F(GameWindow, AWrongTenthGuessRevealsTheSecret)
{
    start(0, 1, "ABLE");
    // Nine wrong guesses fill rows 0 to 8, leaving the tenth and last row, curRow 9.
    for (int row = 0; row < 9; ++row)
        guess("XXXX");
    ASSERT_EQ(w->curRow, 9);
    guess("ELBA");
    // The tenth row gets no marks; the secret is revealed instead.
    EXPECT_TRUE(marksOnRow(9).empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->cnvPicNum[36 + i], "ABLE"[i] - 64);
    // The secret's canvas moves to 166 + 40 * row, the tile top of the last row played: 166 + 360
    // = 526.
    EXPECT_EQ(w->theWordCnv->Top(), 526);
    EXPECT_FALSE(w->gameInProgress);
    EXPECT_FALSE(w->giveUpBtn->Visible());
    EXPECT_FALSE(w->hintBtn->Visible());
    ASSERT_FALSE(pt::playedSounds().empty());
    EXPECT_EQ(pt::playedSounds().back().name, "awwww");

    // The next game clears the board back to row 0.
    w->initNewGame();
    // A new game rebuilds row 0 with four tiles (Ubound 3) and a single unmarked results element.
    EXPECT_EQ(w->guessCnv.size(), 4);
    EXPECT_EQ(w->guessCnv.Ubound(), 3);
    EXPECT_EQ(w->resultsCnv.size(), 1);
    EXPECT_EQ(w->resultsCnv.at(0).Backdrop(), nullptr);
    // Tiles step 36 pixels right from 60, so tile 3 is at 60 + 108 = 168.
    EXPECT_EQ(w->guessCnv.at(3).Left(), 168);
    EXPECT_EQ(w->guessCnv.at(3).Top(), 166);
    EXPECT_EQ(w->theWordCnv->Top(), 600);
}

TEST_F(GameWindow, KeyboardEntryPerGameType)
{
    struct Case {
        std::uint8_t game;
        const char* key;
        int code;
    } cases[] = {
        {0, "a", 1}, {0, "Z", 26}, {0, "5", 0}, {1, "0", 1}, {1, "9", 10}, {1, "a", 0},
        {2, "0", 1}, {2, "6", 7}, {2, "7", 0}, {2, "9", 0}, {0, "", 0},
    };
    // convertKey turns a key into a symbol code for the current game type, giving 0 for a key that
    // game refuses. Letters ignore case (a→1, Z→26). The number game maps 0..9 to 1..10. The
    // colour game maps 0..6 to 1..7 and refuses 7 and 9. An empty key gives 0.
    for (const Case& c : cases) {
        // Only theGame is changed, without starting a game, for the conversion checks.
        w->theGame = c.game;
        EXPECT_EQ(w->convertKey(c.key), c.code) << int(c.game) << " " << c.key;
    }

    start(2, 1, "ACGB");
    // In the colour game 7 converts to 0, so the key beeps once and cell 0 stays empty. "3" then
    // gives code 4 and advances to position 1.
    pt::pressKey(*w, "7");
    EXPECT_EQ(pt::beepCount(), 1);
    EXPECT_EQ(w->cnvPicNum[0], 0);
    pt::pressKey(*w, "3");
    EXPECT_EQ(w->cnvPicNum[0], 4);
    EXPECT_EQ(w->curPos, 1);
    // Tab moves the selection by one position without entering a symbol.
    pt::pressKey(*w, "\t");
    EXPECT_EQ(w->curPos, 2);
    pt::pressKey(*w, "\r");   // row not full: nothing, no sound
    EXPECT_EQ(pt::beepCount(), 1);
    EXPECT_EQ(w->curRow, 0);
}

TEST_F(GameWindow, SelectionWrapsAndAFullRowOffersTheGuess)
{
    start(0, 1, "ABLE");
    // Position 3 is the last of the row; entering a symbol there wraps the selection to position
    // 0.
    w->setTheFocus(3);
    w->hndlSelection(1);
    EXPECT_EQ(w->curPos, 0) << "entering on position 4 moves to position 1";
    enter("ABCD");
    EXPECT_TRUE(w->guessBtn->Visible());
    w->setTheFocus(1);
    // Overwriting position 1 of a full row leaves it full, and cell 1 now holds E (5).
    w->hndlSelection(5);
    EXPECT_TRUE(w->guessBtn->Visible()) << "replacing a symbol keeps the row full";
    EXPECT_EQ(w->cnvPicNum[1], 5);
    // Return on a full row scores it just as the guess button does, so curRow advances to 1.
    pt::pressKey(*w, "\r");
    EXPECT_EQ(w->curRow, 1);
}

TEST_F(GameWindow, HintPathsForBothAnswers)
{
    start(0, 1, "ABLE");
    guess("XXXX");
    ASSERT_TRUE(w->hintBtn->Visible());

    // The answer is queued before getHint asks, since the question blocks. Cancel must change
    // neither the board nor hintUsed.
    pt::queueDialogAnswer(pt::Answer::Cancel);
    w->getHint();
    ASSERT_EQ(pt::shownDialogs().size(), 1u);
    const auto& d = pt::shownDialogs()[0];
    EXPECT_EQ(d.actionCaption, "Get Hint");
    EXPECT_TRUE(d.cancelVisible);
    EXPECT_FALSE(d.alternateVisible);
    EXPECT_EQ(d.icon, 3);
    EXPECT_EQ(d.message, "To see the correct letter at the currently selected position (yellow border), click 'Get Hint'.");
    EXPECT_EQ(d.explanation, "Caution: You only get 1 hint per word.");
    EXPECT_EQ(w->cnvPicNum[4], 0);
    EXPECT_FALSE(w->hintUsed);

    // After one scored row curRow is 1, so its cells are 4 to 7. Three letters fill cells 4 to 6
    // and leave the selection on cell 7.
    enter("XYZ");   // positions 0-2 filled, selection now on position 4
    pt::queueDialogAnswer(pt::Answer::Action);
    w->getHint();
    // The hint writes the secret's symbol at the selected position: ABLE's fourth letter, E, code
    // 5, goes into cell 7.
    EXPECT_EQ(w->cnvPicNum[7], 'E' - 64);
    EXPECT_TRUE(w->hintUsed);
    EXPECT_FALSE(w->hintBtn->Visible());
    EXPECT_TRUE(w->guessBtn->Visible()) << "the hint filled the last empty cell";
    // Scoring the row keeps Hint hidden once hintUsed is set.
    w->checkGuess();
    EXPECT_FALSE(w->hintBtn->Visible()) << "one hint per game";
}

TEST_F(GameWindow, GiveUpPathsForBothAnswers)
{
    start(0, 1, "ABLE");
    guess("XXXX");
    guess("YYYY");
    // Cancel leaves the game running; the next ask, answered with Action, ends it.
    pt::queueDialogAnswer(pt::Answer::Cancel);
    w->askGiveUp();
    EXPECT_TRUE(w->gameInProgress);
    ASSERT_EQ(pt::shownDialogs().size(), 1u);
    EXPECT_EQ(pt::shownDialogs()[0].actionCaption, "Show Word");
    EXPECT_EQ(pt::shownDialogs()[0].message, "Are you sure you want to 'Give Up' the current word?");
    EXPECT_EQ(pt::shownDialogs()[0].explanation, "Caution: This action cannot be undone.");

    pt::queueDialogAnswer(pt::Answer::Action);
    w->askGiveUp();
    EXPECT_FALSE(w->gameInProgress);
    // After two scored rows the secret is shown on row 2, at 166 + 80 = 246. Its first code, A
    // (1), lands in cell 2 * 4 + 0 = 8.
    EXPECT_EQ(w->theWordCnv->Top(), 246);
    EXPECT_EQ(w->cnvPicNum[8], 1);
}

TEST_F(GameWindow, DeveloperViewShowsTheSecretWithoutScoring)
{
    start(2, 1, "ACGB");
    enter("ABCD");
    // With both modifiers held, pressing Make A Guess shows the secret in a message and scores
    // nothing: curRow stays 0 and the row stays ready.
    pt::holdModifiers(true, true);
    pt::click(*w->guessBtn, 5, 5);
    ASSERT_EQ(pt::shownMessages().size(), 1u);
    EXPECT_EQ(pt::shownMessages()[0], "ACGB");
    EXPECT_EQ(w->curRow, 0);
    EXPECT_TRUE(w->guessBtn->Visible());
    // A pressed button sits 4 pixels right of its resting place, as the held-button test checks,
    // so left 500 shows it was released after the message.
    EXPECT_EQ(w->guessBtn->Left(), 500) << "the button is released";

    // The modifiers are released so that the second click scores normally.
    pt::holdModifiers(false, false);
    pt::click(*w->guessBtn, 5, 5);
    EXPECT_EQ(w->curRow, 1);
}

// A key or a command that hides a button while the mouse holds it: the
// toolkit delivers no release to it, so it must come back to rest by itself,
// and nothing may run for the release.
TEST_F(GameWindow, AButtonHiddenWhileHeldIsAtRestInTheNextGame)
{
    // Each case names a button by member pointer, a setup that brings the button up, and an action
    // that hides it while the mouse is down on it.
    struct Case {
        const char* name;
        newCnvBtn* mainScrn::*button;
        std::function<void()> showButton;   // a game in which the button is up
        std::function<void()> hideWhileHeld;
    };
    const Case cases[] = {
        {"Make A Guess", &mainScrn::guessBtn, [this] { start(0, 1, "ABLE"); enter("ABLE"); },
         [this] { pt::pressKey(*w, "\r"); }},   // scores a winning row
        {"Give Up", &mainScrn::giveUpBtn, [this] { start(0, 1, "ABLE"); guess("XXXX"); },
         [this] { pt::pressKey(*w, "a"); }},
        {"New Game", &mainScrn::newBtn, [this] { start(0, 1, "ABLE"); guess("ABLE"); },
         [this] {
             // An ASSERT inside a lambda returns only from the lambda, so a failed menu choice
             // cuts short this case's action, not the whole test.
             ASSERT_TRUE(pt::chooseMenu(*w, "FileNewGame"));
             pt::pressKey(*w, "b");   // a second new game would clear it
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears recorded dialogs and sounds, so the checks after the release see only this case.
        pt::reset();
        c.showButton();
        // The member pointer is applied to the current window, so each case reads the button of
        // the window under test.
        newCnvBtn& b = *(w->*c.button);
        ASSERT_TRUE(b.Visible());
        const int left = b.Left(), top = b.Top();
        // Pixels of the button at rest, kept to compare once the next game brings it back.
        const auto look = pt::snapshot(b);

        // The press shifts the button 4 pixels right, and the assertion confirms it is held before
        // it is hidden.
        pt::pressMouse(b, 5, 5);
        ASSERT_EQ(b.Left(), left + 4) << "pressed";
        c.hideWhileHeld();
        ASSERT_FALSE(b.Visible());
        // The board pixels and the sound count are taken after the hide, so anything the release
        // then did would show up as a difference.
        const auto board = pt::snapshot(*w);
        const auto sounds = pt::playedSounds().size();
        pt::releaseMouse();
        EXPECT_TRUE(pt::shownDialogs().empty());
        EXPECT_EQ(pt::playedSounds().size(), sounds);
        EXPECT_TRUE(pt::snapshot(*w).pixels == board.pixels) << "the release changes nothing";

        // A new game brings the button up again; it must be back at its resting place and look as
        // it did before the press.
        c.showButton();
        ASSERT_TRUE(b.Visible());
        EXPECT_EQ(b.Left(), left);
        EXPECT_EQ(b.Top(), top);
        EXPECT_TRUE(pt::snapshot(b).pixels == look.pixels) << "drawn as before the press";
    }
}

TEST_F(GameWindow, TileClicksAndContextualMarks)
{
    start(0, 1, "ABLE");
    // Two wrong guesses make curRow 2.
    guess("XXXX");
    guess("XXXX");
    // Clicking a tile of an earlier row selects the same column of the current row: cell 2 * 4 + 2
    // = 10.
    pt::click(w->guessCnv.at(2), 5, 5);   // a tile of row 1 selects column 3 of row 3
    EXPECT_EQ(w->getCurSel(), 10);

    // The handler checks the menu's items and answers with the index of the choice; 0 is "X Out".
    pt::onNextContextMenu([](const std::vector<std::string>& items) {
        EXPECT_EQ(items, (std::vector<std::string>{"X Out", "Mark OK", "UnMark"}));
        return 0;
    });
    pt::rightClick(w->guessCnv.at(1), 5, 5);
    EXPECT_TRUE(w->cnvOut[1]);
    EXPECT_EQ(w->getCurSel(), 10) << "a contextual click does not move the selection";
    auto shot = pt::snapshot(w->guessCnv.at(1));
    // A crossed-out tile gets a red pixel at (1, 1); marking it OK below turns that pixel green.
    EXPECT_EQ(shot.at(1, 1), plat::HexColor(0xFF0000));

    pt::onNextContextMenu([](const std::vector<std::string>&) { return 1; });
    pt::rightClick(w->guessCnv.at(1), 5, 5);
    // Mark OK sets cnvIn and clears cnvOut for the same tile.
    EXPECT_TRUE(w->cnvIn[1]);
    EXPECT_FALSE(w->cnvOut[1]);
    EXPECT_EQ(pt::snapshot(w->guessCnv.at(1)).at(1, 1), plat::HexColor(0x00FF00));

    // The selected tile shows the pale yellow frame, even when crossed out.
    EXPECT_EQ(pt::snapshot(w->guessCnv.at(10)).at(1, 1), plat::HexColor(0xFFFBC6));
    w->initNewGame();
    // A new game clears the tile marks.
    EXPECT_FALSE(w->cnvIn[1]);
}

TEST_F(GameWindow, ClockCountsUpAndStopsAtTheEnd)
{
    start(0, 1, "ABLE");
    // Each GameTimer action adds one second to elapTime and shows it as minutes and seconds. From
    // 74 the next tick gives 75, shown as 1:15.
    w->GameTimer_Action();
    EXPECT_EQ(w->timeFld->Text(), "0:01");
    w->elapTime = 74;
    w->GameTimer_Action();
    EXPECT_EQ(w->timeFld->Text(), "1:15");
    // The clock repeats while a game runs and is switched off when the win ends the game.
    EXPECT_EQ(w->GameTimer.Mode(), plat::Timer::ModeMultiple);
    guess("ABLE");
    EXPECT_EQ(w->GameTimer.Mode(), plat::Timer::ModeOff);
}

TEST_F(GameWindow, NoSecretShowsTheMessageAndTheGameRunsAnyway)
{
    // With no word for the level, curWord stays empty, the game still counts as running, and one
    // modal, the vyxMsgBox, is shown.
    w->setTheGame(0, 0);   // the list has no entry of level 0
    EXPECT_EQ(w->curWord, "");
    EXPECT_TRUE(w->gameInProgress);
    ASSERT_EQ(pt::shownModals().size(), 1u);
    EXPECT_NE(pt::shownModals()[0].find("vyxMsgBox"), std::string::npos);
}

TEST_F(GameWindow, PickersFollowTheGameType)
{
    // Game 1 is the number game and shows only the number picker; its secret has four symbols,
    // like a word.
    w->setTheGame(1, 2);
    EXPECT_TRUE(w->theNumCtrn->Visible());
    EXPECT_FALSE(w->theLtrCtrn->Visible());
    EXPECT_FALSE(w->theColorCtrn->Visible());
    EXPECT_EQ(w->curWord.size(), 4u);
    // Game 2 brings up the colour picker in place of the number picker.
    w->setTheGame(2, 1);
    EXPECT_TRUE(w->theColorCtrn->Visible());
    EXPECT_FALSE(w->theNumCtrn->Visible());
}

TEST_F(GameWindow, AFinishedGameReachesTheDatabaseAtOnce)
{
    // Fresh folders keep this test's database apart. check4Database creates the database in
    // data/VYX, and insertName returns the new player's positive id, from which gCurPlayer is
    // built.
    const auto root = std::filesystem::path(pt::useFreshFolders());
    std::filesystem::create_directories(root / "data" / "VYX");
    DBCtrl::check4Database();
    const std::int32_t id = DBCtrl::insertName("Ann", "1", "0");
    ASSERT_GT(id, 0);
    gCurPlayer = std::make_shared<myPlayer>(std::to_string(id));

    start(0, 1, "ABLE");
    guess("XXXX");
    guess("YYYY");
    guess("ZZZZ");
    // Set just before the winning guess, so the best time is 75 seconds. The win on the fourth row
    // is stored as 4 tries, so 1|1|4|75 reads as total, won, best tries, best time.
    w->elapTime = 75;
    guess("ABLE");
    EXPECT_EQ(players_test::rowsOnDisk(root / "data" / "VYX" / "ZQ_Data.rbd",
                                       "SELECT GamesTot, GamesWon, BestTries, BestTime FROM theData"),
              (std::vector<std::string>{"1|1|4|75"}));

    start(1, 2, "ABCD");
    // The answer is queued before the guess but taken by askGiveUp, since scoring a row asks
    // nothing. The given-up game raises the total to 2 and leaves won at 1.
    pt::queueDialogAnswer(pt::Answer::Action);
    guess("JJJJ");
    w->askGiveUp();
    EXPECT_EQ(players_test::rowsOnDisk(root / "data" / "VYX" / "ZQ_Data.rbd",
                                       "SELECT GamesTot, GamesWon FROM theData"),
              (std::vector<std::string>{"2|1"}));
}

// A database file left empty by a crash is set up at start, so games count again.
TEST_F(GameWindow, AfterAStartWithAZeroByteDatabaseAWordsGameIsRecorded)
{
    namespace fs = std::filesystem;
    // A word list with one word each for levels 1 and 2 is put beside the program in bin, and the
    // database file is written with zero bytes.
    const fs::path root(pt::useFreshFolders());
    const fs::path dbFile = root / "data" / "VYX" / "ZQ_Data.rbd";
    fs::create_directories(root / "bin");
    fs::create_directories(dbFile.parent_path());
    players_test::writeBytes(root / "bin" / "Word Quellar List", "1able\n2zone\n");
    players_test::writeBytes(dbFile, "");
    pt::setApplicationFolder((root / "bin").string());
    // Event_Open runs with the application folder pointing at bin; the folder is cleared again
    // right after.
    App app;
    app.Event_Open();
    pt::setApplicationFolder("");
    // No message is shown, and the empty file now holds the Names and theData tables.
    EXPECT_TRUE(pt::shownMessages().empty());
    EXPECT_EQ(players_test::rowsOnDisk(dbFile, "SELECT name FROM sqlite_master ORDER BY rowid"),
              (std::vector<std::string>{"Names", "theData"}));

    // The player table starts empty, so the first player gets id 1.
    ASSERT_EQ(DBCtrl::insertName("Ann", "1", "0"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    // The game is started at the stored player's level.
    w->setTheGame(0, static_cast<std::uint8_t>(gCurPlayer->playerLevel));
    ASSERT_EQ(w->curWord, "ABLE");   // the only level-1 word of the list
    guess("ABLE");
    // One game, won in one try, by player 1.
    EXPECT_EQ(players_test::rowsOnDisk(dbFile, "SELECT PlID, GamesTot, GamesWon, BestTries FROM theData"),
              (std::vector<std::string>{"1|1|1|1"}));
}

TEST_F(GameWindow, ClosingAsksOnlyDuringAGameWithAScoredGuess)
{
    start(0, 1, "ABLE");
    // Event_CancelClose returns true to refuse the close. Before any scored guess it returns false
    // and asks nothing.
    EXPECT_FALSE(w->Event_CancelClose(false)) << "no scored guess: closes without a question";
    EXPECT_TRUE(pt::shownDialogs().empty());

    guess("XXXX");
    pt::queueDialogAnswer(pt::Answer::Cancel);
    // With a scored guess, Cancel refuses the close and the game goes on.
    EXPECT_TRUE(w->Event_CancelClose(true));
    EXPECT_TRUE(w->gameInProgress);
    pt::queueDialogAnswer(pt::Answer::Action);
    // Action aborts the game, yet this request is still refused; only the next one, with no game
    // running, goes through.
    EXPECT_TRUE(w->Event_CancelClose(true)) << "refused even after the abort";
    EXPECT_FALSE(w->gameInProgress);
    EXPECT_EQ(pt::shownDialogs().back().message, "Are you sure you want to abort the current game?");
    EXPECT_EQ(pt::shownDialogs().back().actionCaption, "Abort Game");
    EXPECT_FALSE(w->Event_CancelClose(true)) << "a second request goes through";
}

TEST_F(GameWindow, QuittingDuringAScoredGameIsRefusedWhateverTheAnswer)
{
    plat::Application app;
    start(0, 1, "ABLE");
    guess("XXXX");
    pt::queueDialogAnswer(pt::Answer::Cancel);
    // Quit returns false when refused. Cancel keeps the game, while Action aborts it with the loss
    // sound but still refuses this quit.
    EXPECT_FALSE(plat::Application::Quit());
    EXPECT_TRUE(w->gameInProgress);
    pt::queueDialogAnswer(pt::Answer::Action);
    EXPECT_FALSE(plat::Application::Quit());
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(pt::playedSounds().back().name, "awwww");
    // The third Quit finds no game and closes the window; only the two earlier quits asked a
    // question.
    EXPECT_TRUE(plat::Application::Quit()) << "no game runs now: the quit goes through";
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(pt::shownDialogs().size(), 2u);
}

TEST_F(GameWindow, CommandsBeforeTheFirstScoredGuessReplaceTheGameSilently)
{
    start(0, 1, "ABLE");
    // Two letters are entered but no row is scored, so the game may be replaced without a
    // question.
    enter("AB");
    w->_GameColors_Action();
    // Switching to colours starts a new game of type 2 with an empty board.
    EXPECT_EQ(w->theGame, 2);
    EXPECT_TRUE(w->theColorCtrn->Visible());
    EXPECT_EQ(w->cnvPicNum[0], 0);
    // Neither a question nor a sound follows: an unscored game is not reported as lost.
    w->_FileNewGame_Action();
    EXPECT_TRUE(pt::shownDialogs().empty());
    EXPECT_TRUE(pt::playedSounds().empty());
    EXPECT_TRUE(w->gameInProgress);
}

TEST_F(GameWindow, MenuCommandsAbandonAScoredGameOnlyAfterConfirming)
{
    start(0, 1, "ABLE");
    guess("XXXX");
    pt::queueDialogAnswer(pt::Answer::Cancel);
    // Cancelled: the game type and the row are unchanged.
    w->_GameNumbers_Action();
    EXPECT_EQ(w->theGame, 0);
    EXPECT_EQ(w->curRow, 1);

    pt::queueDialogAnswer(pt::Answer::Action);
    // Confirmed: the number game starts at level 1, and the abandoned game plays the loss sound.
    w->_GameNumbers_Action();
    EXPECT_EQ(w->theGame, 1);
    EXPECT_EQ(w->curDifficulty, 1);
    EXPECT_TRUE(w->gameInProgress);
    EXPECT_EQ(pt::playedSounds().back().name, "awwww") << "the abandoned game counts as lost";

    // One scored number guess, then File > New Game with Action: the board returns to row 0 with
    // no sound, and Hint and Give Up stay hidden until a row is scored.
    guess("JJJJ");
    const auto sounds = pt::playedSounds().size();
    pt::queueDialogAnswer(pt::Answer::Action);
    w->_FileNewGame_Action();
    EXPECT_EQ(w->curRow, 0);
    EXPECT_EQ(pt::playedSounds().size(), sounds) << "File > New Game reports nothing";
    EXPECT_FALSE(w->hintBtn->Visible());
    EXPECT_FALSE(w->giveUpBtn->Visible());
}

} // namespace

namespace {

// Title of the player window, as recorded among the shown modals.
const char* const kPlayerWindowTitle = "QuellarWord Player's Screen";

TEST_F(GameWindow, ThePlayerWindowComesUpOneSecondAfterOpening)
{
    // With prNoShowHelp set, what opens after a second is the player window rather than help.
    gPrefs = std::make_shared<myPrefs>();
    gPrefs->prNoShowHelp = true;
    // The probe's check, set at 900, must find no modal yet.
    ModalProbe probe(900);
    // The fixture turns the opener off; this test switches it back on as a single shot.
    w->OpenHelpTimer.setMode(plat::Timer::ModeSingle);
    EXPECT_EQ(w->OpenHelpTimer.Period(), 1000);
    EXPECT_TRUE(probe.noModalWhenFired()) << "not before a second has passed";
    // Waits up to 3000 ms for the modal to appear.
    EXPECT_TRUE(pt::waitUntil([] { return !pt::shownModals().empty(); }, 3000));
    EXPECT_EQ(pt::shownModals(), std::vector<std::string>{kPlayerWindowTitle});
}

TEST_F(GameWindow, WhileThePlayerWindowIsUpOnlyItsCommandsAndKeysReachIt)
{
    // With no sheet up, the menu command is taken and a game runs.
    EXPECT_TRUE(pt::chooseMenu(*w, "FileNewGame")) << "with no sheet the game window takes its commands";
    EXPECT_TRUE(w->gameInProgress);
    start(0, 1, "ABLE");   // a game without a scored guess runs on beneath the sheet

    bool checked = false;
    // Runs while the player window is up as a sheet of the game window. The checks must happen
    // here, because the sheet blocks until it closes.
    pt::onNextModal([this, &checked](plat::Window& sheet) {
        EXPECT_EQ(w->activeSheet(), &sheet);
        // While the sheet is up, chooseMenu returns false for the game window's own commands, and
        // theGame stays 0.
        EXPECT_FALSE(pt::chooseMenu(*w, "FileNewGame"));
        EXPECT_FALSE(pt::chooseMenu(*w, "GameNumbers"));
        EXPECT_EQ(w->theGame, 0);
        // About is still handled, by the player window, and the sheet stays in place.
        EXPECT_TRUE(pt::chooseMenu(*w, "HelpAboutQuellarWord")) << "the player window handles About";
        EXPECT_NE(plat::ImplicitIfAlive<aboutScrn>(), nullptr);
        EXPECT_EQ(w->activeSheet(), &sheet) << "About is not modal: the sheet stays";
        pt::pressKey(*w, "N");
        EXPECT_EQ(w->cnvPicNum[0], 0) << "typing does not reach the board beneath";
        checked = true;
        // Closing the sheet ends the modal run, which lets newPlayerBtn_MouseUp below return.
        sheet.Close();
    });
    // Called directly. With an unscored game no question comes first, so the sheet opens at once.
    w->newPlayerBtn_MouseUp(*w->newPlayerBtn, 0, 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(w->activeSheet(), nullptr);
    pt::pressKey(*w, "N");
    // N converts to code 14 and lands in cell 0 once the sheet is gone.
    EXPECT_EQ(w->cnvPicNum[0], 'N' - 64) << "keys reach the board again";
    EXPECT_TRUE(pt::chooseMenu(*w, "GameNumbers")) << "commands reach the game window again";
    EXPECT_EQ(w->theGame, 1);
}

TEST_F(GameWindow, TheQuitTimerQuitsTheProgram)
{
    plat::Application app;
    // The quit timer, fired once, quits the program, which closes the game window.
    w->quitTimer.setMode(plat::Timer::ModeSingle);
    // A closed window is destroyed once back in the event loop: ask the
    // platform whether it still lives rather than the window itself.
    EXPECT_TRUE(pt::waitUntil([] { return plat::ImplicitIfAlive<mainScrn>() == nullptr; }, 3000));
}

} // namespace

namespace {

// Every command that can leave a game, in every state the game can be in:
// whether it asks, whether the game counts as lost, and what follows.
TEST_F(GameWindow, AbandonRuleForEveryCommandInEveryState)
{
    // NoGame means after a win; Unscored means letters entered but no row scored; Confirmed and
    // Cancelled mean a scored row with the abort question answered each way.
    enum State { NoGame, Unscored, Confirmed, Cancelled };
    enum Command { FileNewGame, GameNumbers, NewPlayer, CloseBox, QuitApp, NewGameButton };
    // Expected outcome per command and state. game and row are read only while the window stays
    // open.
    struct Row {
        Command command;
        State state;
        bool lost;         // reported as lost, with the loss sound
        bool sheet;        // the player window came up
        bool closed;       // the game window closed
        bool running;      // a game runs afterwards
        int game, row;     // its type and current row
    } rows[] = {
        {FileNewGame, NoGame, false, false, false, true, 0, 0},
        {FileNewGame, Unscored, false, false, false, true, 0, 0},
        {FileNewGame, Confirmed, false, false, false, true, 0, 0},
        {FileNewGame, Cancelled, false, false, false, true, 0, 1},
        {GameNumbers, NoGame, false, false, false, true, 1, 0},
        {GameNumbers, Unscored, false, false, false, true, 1, 0},
        {GameNumbers, Confirmed, true, false, false, true, 1, 0},
        {GameNumbers, Cancelled, false, false, false, true, 0, 1},
        {NewPlayer, NoGame, false, true, false, false, 0, 0},
        {NewPlayer, Unscored, false, true, false, true, 0, 0},
        {NewPlayer, Confirmed, true, true, false, false, 0, 1},
        {NewPlayer, Cancelled, false, false, false, true, 0, 1},
        {CloseBox, NoGame, false, false, true, false, 0, 0},
        {CloseBox, Unscored, false, false, true, false, 0, 0},
        {CloseBox, Confirmed, true, false, false, false, 0, 1},
        {CloseBox, Cancelled, false, false, false, true, 0, 1},
        {QuitApp, NoGame, false, false, true, false, 0, 0},
        {QuitApp, Unscored, false, false, true, false, 0, 0},
        {QuitApp, Confirmed, true, false, false, false, 0, 1},
        {QuitApp, Cancelled, false, false, false, true, 0, 1},
        {NewGameButton, NoGame, false, false, false, true, 0, 0},
    };
    // Names indexed by the enums, used for the trace.
    const char* commandNames[] = {"File > New Game", "Game > Quellar Number", "New Player", "close box", "quit", "New Game button"};
    const char* stateNames[] = {"no game", "no scored guess", "scored guess, confirmed", "scored guess, cancelled"};

    // A stored player, so that "reported" can be read from the statistics row.
    const auto root = std::filesystem::path(pt::useFreshFolders());
    std::filesystem::create_directories(root / "data" / "VYX");
    DBCtrl::check4Database();
    // A stored player with id 1, so each loss shows up in the statistics row.
    ASSERT_EQ(DBCtrl::insertName("Ann", "1", "0"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");
    // Reads GamesTot|GamesWon of the stored player from disk, e.g. "3|1".
    auto played = [&] {
        return players_test::rowsOnDisk(root / "data" / "VYX" / "ZQ_Data.rbd", "SELECT GamesTot, GamesWon FROM theData");
    };

    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(commandNames[r.command]) + ", " + stateNames[r.state]);
        plat::Application app;
        // A row that closed the window leaves it to be destroyed in the event loop, so events are
        // processed and a new window is opened.
        if (w->isClosed()) {
            pt::processEvents();
            w = &openGameWindow();
        }
        // Every row starts a letter game on ABLE and then brings it into the row's state.
        start(0, 1, "ABLE");
        if (r.state == NoGame)
            guess("ABLE");   // won: no game runs now
        else if (r.state == Unscored)
            enter("AB");
        else
            guess("XXXX");
        // Cleared after the setup, so the dialogs, sounds and modals counted below come only from
        // the command.
        pt::reset();
        const auto before = played();
        ASSERT_EQ(before.size(), 1u);
        // Only the two scored states ask, and the queued answer decides between them.
        const bool asks = r.state == Confirmed || r.state == Cancelled;
        if (asks)
            pt::queueDialogAnswer(r.state == Confirmed ? pt::Answer::Action : pt::Answer::Cancel);

        switch (r.command) {
        case FileNewGame: EXPECT_TRUE(pt::chooseMenu(*w, "FileNewGame")); break;
        case GameNumbers: EXPECT_TRUE(pt::chooseMenu(*w, "GameNumbers")); break;
        case NewPlayer: pt::click(*w->newPlayerBtn, 5, 5); break;
        case CloseBox: w->requestClose(false); break;
        // Quit returns true exactly when the table expects the window to close.
        case QuitApp: EXPECT_EQ(plat::Application::Quit(), r.closed); break;
        case NewGameButton: pt::click(*w->newBtn, 5, 5); break;
        }

        EXPECT_EQ(pt::shownDialogs().size(), asks ? 1u : 0u);
        if (asks) {
            EXPECT_EQ(pt::shownDialogs().front().message, "Are you sure you want to abort the current game?");
        }
        const bool lossSound = std::any_of(pt::playedSounds().begin(), pt::playedSounds().end(),
                                           [](const pt::PlayedSound& s) { return s.name == "awwww"; });
        EXPECT_EQ(lossSound, r.lost);
        // stoi stops at the '|', so "3|1" yields a total of 3, and the part after '|' yields won
        // 1.
        const int total = std::stoi(before[0]), won = std::stoi(before[0].substr(before[0].find('|') + 1));
        // A loss adds one to the total and never to won.
        EXPECT_EQ(played(), std::vector<std::string>{std::to_string(total + (r.lost ? 1 : 0)) + "|" + std::to_string(won)})
            << "a lost game counts as played, not won; nothing else is recorded";
        EXPECT_EQ(pt::shownModals(), r.sheet ? std::vector<std::string>{kPlayerWindowTitle} : std::vector<std::string>{});
        EXPECT_EQ(w->isClosed(), r.closed);
        if (r.closed)
            continue;
        EXPECT_EQ(w->gameInProgress, r.running);
        EXPECT_EQ(w->theGame, r.game);
        EXPECT_EQ(w->curRow, r.row);
        // A new game starts with an empty board; otherwise the old board stays.
        const bool newGame = r.running && r.row == 0 && r.command != NewPlayer;
        EXPECT_EQ(w->cnvPicNum[0] == 0, newGame);
        // Clears the flag so that the next row's setup and the teardown's close find no running
        // game.
        w->gameInProgress = false;
    }
}

} // namespace

namespace {

// A question's loop serves whatever comes while it is up. Here the program
// quits meanwhile, which ends the game; a press of the question's action
// after that acts on no game: the game counts once, and nothing more is
// started or shown on the closed window.
TEST_F(GameWindow, AQuestionAnsweredAfterTheQuitEndedItsGameDoesNothingMore)
{
    // Each row gives the command that asks, the caption of the question's action button, and how
    // to ask it.
    const struct {
        const char* command;
        const char* action;
        std::function<void(mainScrn&)> ask;
    } rows[] = {
        {"Give Up", "Show Word", [](mainScrn& g) { pt::click(*g.giveUpBtn, 5, 5); }},
        {"Get A Hint", "Get Hint", [](mainScrn& g) { pt::click(*g.hintBtn, 5, 5); }},
        {"New Player", "Abort Game", [](mainScrn& g) { pt::click(*g.newPlayerBtn, 5, 5); }},
        {"Game > Quellar Number", "Abort Game", [](mainScrn& g) { EXPECT_TRUE(pt::chooseMenu(g, "GameNumbers")); }},
        {"File > New Game", "Abort Game", [](mainScrn& g) { EXPECT_TRUE(pt::chooseMenu(g, "FileNewGame")); }},
        {"the close box", "Abort Game", [](mainScrn& g) { pt::closeByWindowManager(g); }},
    };
    const auto root = std::filesystem::path(pt::useFreshFolders());
    std::filesystem::create_directories(root / "data" / "VYX");
    DBCtrl::check4Database();
    ASSERT_EQ(DBCtrl::insertName("Ann", "1", "0"), 1);
    gCurPlayer = std::make_shared<myPlayer>("1");

    for (const auto& r : rows) {
        SCOPED_TRACE(r.command);
        plat::Application app;
        if (w->isClosed()) {
            pt::processEvents();
            w = &openGameWindow();
        }
        start(0, 1, "ABLE");
        guess("XXXX");
        pt::reset();
        // Counts are taken from the player object before asking, to check afterwards that the game
        // is counted once.
        const std::int32_t played = gCurPlayer->gameTotal, won = gCurPlayer->gameWon;
        bool pressed = false;
        // A zero-period single shot fires inside the loop that serves the question. It quits the
        // program unattended, then presses the action button.
        plat::Timer whileAsked;
        whileAsked.setPeriod(0);
        whileAsked.Action = [&] {
            plat::Application::quitUnattended();
            pressed = pt::clickDialogButton(r.action);
        };
        whileAsked.setMode(plat::Timer::ModeSingle);
        pt::showNextDialog();
        // Returns only after the question is answered, so the checks below see the state after
        // both the quit and the press.
        r.ask(*w);
        EXPECT_TRUE(pressed) << "the question was up";
        // The quit has closed the window by the time of the press.
        EXPECT_TRUE(w->isClosed());
        // The quit keeps the game for its own save; the record counts it at once.
        EXPECT_EQ(gCurPlayer->gameTotal, played + 1) << "the game counts once";
        EXPECT_EQ(gCurPlayer->gameWon, won);
        EXPECT_FALSE(w->gameInProgress) << "no game starts";
        EXPECT_FALSE(w->hintUsed) << "no hint is given";
        EXPECT_TRUE(pt::shownModals().empty()) << "no player window comes up";
    }
}

} // namespace
