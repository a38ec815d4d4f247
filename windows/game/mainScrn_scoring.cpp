// Scoring a row against the secret, the result marks, and the ends of a game.
#include "data/myPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Thread.h"
#include "ui/Catalogue.h"
#include "ui/globals.h"
#include "ui/myPics.h"
#include "ui/newCnvBtn.h"
#include "windows/game/LtrCtrn.h"
#include "windows/game/mainScrn.h"

namespace {
constexpr int kMarkStep = 36, kMarkLeft = 218, kMarkTop = 170, kRowStep = 40, kNoneMarkWidth = 32;

// Entry k of the secret, empty where the secret is shorter.
std::string answerAt(const std::string& word, int k)
{
    return k < static_cast<int>(word.size()) ? word.substr(static_cast<std::size_t>(k), 1) : std::string();
}

// The secret's code at position k: its character code minus 64 (not positive when absent).
std::int32_t secretCode(const std::string& word, int k)
{
    return k < static_cast<int>(word.size()) ? static_cast<unsigned char>(word[static_cast<std::size_t>(k)]) - 64 : -64;
}
// The standard question dialog with an action and a cancel button; true when
// the action button was pressed.
bool askQuestion(const std::string& action, const std::string& message, const std::string& explanation)
{
    return plat::MessageDialog::Ask(plat::MessageDialog::IconQuestion, action, message, explanation);
}
} // namespace

void mainScrn::checkGuess()
{
    resultCnvLineCt = 0;
    usedPos.fill(false);
    std::array<std::string, 4> answer, guess;
    for (int k = 0; k < 4; ++k) {
        answer[static_cast<std::size_t>(k)] = answerAt(curWord, k);
        guess[static_cast<std::size_t>(k)] =
            std::string(1, static_cast<char>(64 + cnvPicNum[static_cast<std::size_t>(curRow * 4 + k)]));
    }
    int x = 0, o = 0;
    for (std::uint8_t k = 0; k < 4; ++k) {
        if (guess[k] == answer[k]) {
            x += 1;
            // An earlier O had claimed this answer position: that O is withdrawn.
            if (usedPos[k])
                o -= 1;
            else
                usedPos[k] = true;
        } else if (checkOs(answer, guess[k], k)) {
            o += 1;
        }
        plat::Thread::YieldToOthers();
    }

    if (x == 4) {
        addResultXs(4);
        resultCnvTotCt += resultCnvLineCt;
        hndlDone(true);   // last: the report may serve events in a box's loop
        return;
    }
    if (curRow < 9) {
        addResultXs(x);
        addResultOs(o);
        if (resultCnvLineCt == 0)
            addResultNone();
        resultCnvTotCt += resultCnvLineCt;
        addNewRow();
        if (theGame == 0)
            theLtrCtrn->markGuessedLetts(guess);
        giveUpBtn->setVisible(true);
        hintBtn->setVisible(!hintUsed);
        guessBtn->setVisible(false);
        return;
    }
    showCorrectAnswer();
}

bool mainScrn::checkOs(const std::array<std::string, 4>& answer, const std::string& symbol, std::uint8_t pos)
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == pos)
            continue;
        if (answer[i] == symbol && !usedPos[i]) {
            usedPos[i] = true;
            return true;
        }
    }
    return false;
}

// A new mark control at mark number i of the current row.
void mainScrn::placeMark(int i, const plat::PicturePtr& pic)
{
    auto& mark = resultsCnv.New();
    mark.setTop(kMarkTop + kRowStep * curRow);
    mark.setLeft(kMarkLeft + kMarkStep * i);
    mark.setBackdrop(pic);
    resultCnvLineCt += 1;
}

void mainScrn::addResultXs(std::int32_t n)
{
    if (n == 0)
        return;
    int start = 1;
    if (curRow == 0) {
        resultsCnv.at(0).setBackdrop(myPics::btnPics[0]);
        resultCnvLineCt += 1;
        start = 2;
    }
    for (int i = start; i <= n; ++i) {
        placeMark(i, myPics::btnPics[0]);
        plat::Thread::YieldToOthers();
    }
}

void mainScrn::addResultOs(std::int32_t n)
{
    if (n == 0)
        return;
    if (curRow == 0 && resultCnvLineCt == 0) {
        resultsCnv.at(0).setBackdrop(myPics::btnPics[27]);
        resultCnvLineCt += 1;
        n -= 1;
    }
    const int s = resultCnvLineCt + 1;
    for (int i = s; i <= s + n - 1; ++i) {
        placeMark(i, myPics::btnPics[27]);
        plat::Thread::YieldToOthers();
    }
}

void mainScrn::addResultNone()
{
    // The none mark is wider than the X and O marks; element 0 is widened to
    // show it whole on the first row (a new game narrows it again).
    auto& mark = curRow == 0 ? resultsCnv.at(0) : resultsCnv.New();
    mark.setTop(kMarkTop + kRowStep * curRow);
    mark.setLeft(kMarkLeft + kMarkStep);
    mark.setWidth(kNoneMarkWidth);
    mark.setBackdrop(Pics::nada());
    resultCnvLineCt += 1;
}

void mainScrn::showCorrectAnswer()
{
    for (int i = 0; i <= 3; ++i) {
        curPos = i;
        const std::int32_t cell = curRow * 4 + i;
        cnvPicNum[static_cast<std::size_t>(cell)] = secretCode(curWord, i);
        repaintTile(cell);
    }
    theWordCnv->setTop(166 + 40 * curRow);
    hndlDone(false);
}

void mainScrn::hndlDone(bool won)
{
    // The game is over before anything is shown or reported: the report may
    // show a message, whose loop serves a quit, a timer or a click, and none
    // of them may find this game still running and end it a second time.
    GameTimer.setMode(plat::Timer::ModeOff);
    gameInProgress = false;
    guessBtn->setVisible(false);
    giveUpBtn->setVisible(false);
    giveUpBtn->Refresh(true);
    hintBtn->setVisible(false);
    hintBtn->Refresh(true);
    newBtn->setVisible(true);
    hintUsed = false;
    // A sound the catalogue could not supply is skipped; the game is still reported.
    if (auto sound = won ? Sounds::round1() : Sounds::awwww())
        sound->Play();
    // A game without a secret (no word for the level) could not be won: it
    // is the list's fault, not the player's, so it changes no statistics.
    // The player is held for the report: a quit inside it may let it go.
    if (const auto player = gCurPlayer; player && !curWord.empty())
        player->hndlChgedData(won, curRow + 1, elapTime);
}

void mainScrn::getHint()
{
    const GameMark game = markGame();
    if (!askQuestion("Get Hint",
                     "To see the correct letter at the currently selected position (yellow border), click 'Get Hint'.",
                     "Caution: You only get 1 hint per word.")
        || !stillPlaying(game))
        return;
    const std::int32_t cell = getCurSel();
    cnvPicNum[static_cast<std::size_t>(cell)] = secretCode(curWord, curPos);
    repaintTile(cell);
    hintBtn->setVisible(false);
    hintUsed = true;
    advThePosition();
    guessBtn->setVisible(rowIsFull());
}

void mainScrn::askGiveUp()
{
    const GameMark game = markGame();
    if (askQuestion("Show Word", "Are you sure you want to 'Give Up' the current word?",
                    "Caution: This action cannot be undone.")
        && stillPlaying(game))
        showCorrectAnswer();
}

bool mainScrn::askAbortCurGame()
{
    return askQuestion("Abort Game", "Are you sure you want to abort the current game?",
                       "Click Cancel to continue playing");
}

void mainScrn::showTime() { timeFld->setText(gDisplayTime(elapTime)); }
