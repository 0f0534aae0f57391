// The board model on plain tiles: the opening wave, the reveal of a called
// letter, solving (links, cursor moves, typing, clicks) and the wipe after a
// wrong solution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/board.h"

namespace {

using board::Tile;

// A board from up to four rows of text, '%' (or a missing place) for no tile.
struct Board {
    explicit Board(const std::vector<std::string>& rows) {
        for (int i = 0; i < board::kTiles; ++i) pointers[i] = &tiles[i];
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kColumns; ++c) {
                char ch = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size()) ? rows[r][c] : '%';
                Tile& t = tiles[r * board::kColumns + c];
                t.letter = ch == '%' ? 0 : ch;
                t.state = board::kOff;
            }
    }
    Tile& At(int row, int column) { return tiles[row * board::kColumns + column]; }
    // Runs every tile's frame once, in board order, with every animation
    // finished; collects the reports.
    std::vector<board::Report> Frame() {
        std::vector<board::Report> reports;
        for (Tile& t : tiles) {
            board::TileStepJob<Tile> job;
            job.tile = &t;
            job.animationDone = true;
            job.Run();
            if (job.report != board::kNoReport) reports.push_back(job.report);
        }
        return reports;
    }
    // Frames until nothing is reported for a while; all reports.
    std::vector<board::Report> RunOut(int frames = 200) {
        std::vector<board::Report> all;
        for (int i = 0; i < frames; ++i)
            for (board::Report r : Frame()) all.push_back(r);
        return all;
    }
    std::string States(int row) {
        std::string s;
        for (int c = 0; c < board::kColumns; ++c) {
            unsigned st = At(row, c).state;
            s += st == board::kOff ? '.' : st == board::kHidden ? '_' : st == board::kShown ? 'S' : '?';
        }
        return s;
    }
    Tile tiles[board::kTiles];
    Tile* pointers[board::kTiles];
};

TEST(BoardWave, RunsThroughEveryTileWithACharacterAndReportsOnce) {
    Board b({"%HELLO, WORLD%", "%%%%%%%%%%%%%%", "%%IT'S%%%%%%%%"});
    Tile* first = board::LinkOpeningWave(b.pointers);
    ASSERT_EQ(first, &b.At(0, 1));
    EXPECT_EQ(first->state, board::kWave);
    std::vector<board::Report> reports = b.RunOut();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], board::kWaveDone);
    // Letters hidden, other characters shown from the start, no tile stays off but the empty ones.
    EXPECT_EQ(b.States(0), "._____SS_____.");
    EXPECT_EQ(b.States(1), "..............");
    EXPECT_EQ(b.States(2), "..__S_........");
}

TEST(BoardWave, PassesOneTileAFrameInBoardOrder) {
    Board b({"%AB%", "%C%%"});
    board::LinkOpeningWave(b.pointers);
    b.Frame();
    // Board order is row by row: A then B (same frame, since B follows A in
    // the frame's walk), then C.
    EXPECT_EQ(b.At(0, 1).state, board::kHidden);
    EXPECT_EQ(b.At(0, 1).next, &b.At(0, 2));
    EXPECT_EQ(b.At(0, 2).next, &b.At(1, 1));
    EXPECT_EQ(b.At(1, 1).next, nullptr);
}

TEST(BoardWave, ABoardOfOnlySpacesAndPunctuationShowsEverythingAtOnce) {
    Board b({"%- & -%"});
    board::LinkOpeningWave(b.pointers);
    EXPECT_EQ(b.RunOut().size(), 1u);
    EXPECT_EQ(b.States(0), ".SSSSS........");
}

TEST(BoardWave, AnEmptyBoardStartsNothing) {
    Board b({});
    EXPECT_EQ(board::LinkOpeningWave(b.pointers), nullptr);
    EXPECT_TRUE(b.RunOut(5).empty());
}

// Hides every letter as the wave would have.
void Hide(Board& b) {
    for (Tile& t : b.tiles)
        if (t.letter) t.state = (t.letter >= 'A' && t.letter <= 'Z') ? board::kHidden : board::kShown;
}

TEST(BoardReveal, LightsEachOccurrenceThenShowsEachAndReportsOnce) {
    Board b({"%BANANA%", "%%A%%%%"});
    Hide(b);
    EXPECT_EQ(board::LinkReveal(b.pointers, 'a'), 4);
    Tile* a1 = &b.At(0, 2);
    EXPECT_EQ(a1->state, board::kRevealFirst);
    for (Tile* t = a1; t; t = t->next) EXPECT_EQ(t->prev, a1);
    // First pass: each frame lights the next occurrence.
    std::vector<board::Report> reports;
    for (int frame = 0; frame < 100; ++frame)
        for (board::Report r : b.Frame()) reports.push_back(r);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], board::kRevealDone);
    EXPECT_EQ(b.At(0, 2).state, board::kShown);
    EXPECT_EQ(b.At(0, 4).state, board::kShown);
    EXPECT_EQ(b.At(0, 6).state, board::kShown);
    EXPECT_EQ(b.At(1, 2).state, board::kShown);
    EXPECT_EQ(b.At(0, 1).state, board::kHidden);  // B
    EXPECT_EQ(b.At(0, 3).state, board::kHidden);  // N
}

TEST(BoardReveal, ALetterOnceGoesLitThenShownWithOneReport) {
    Board b({"%BAN%"});
    Hide(b);
    ASSERT_EQ(board::LinkReveal(b.pointers, 'B'), 1);
    Tile& t = b.At(0, 1);
    board::TileStepJob<Tile> job;
    job.tile = &t;
    job.animationDone = true;
    job.Run();
    // Lit, and at once handed the second pass, being its own first tile.
    EXPECT_EQ(t.state, board::kRevealSecond);
    EXPECT_EQ(job.report, board::kNoReport);
    job.Run();
    EXPECT_EQ(t.state, board::kShown);
    EXPECT_EQ(job.report, board::kRevealDone);
    job.Run();
    EXPECT_EQ(job.report, board::kNoReport);
}

TEST(BoardReveal, WaitsForEachAnimation) {
    Board b({"%AA%"});
    Hide(b);
    board::LinkReveal(b.pointers, 'A');
    board::TileStepJob<Tile> job;
    job.tile = &b.At(0, 1);
    job.animationDone = false;
    job.Run();
    EXPECT_EQ(b.At(0, 1).state, board::kRevealFirst);
    EXPECT_EQ(b.At(0, 2).state, board::kHidden);
}

TEST(BoardReveal, ALetterNotOnTheBoardStartsNothing) {
    Board b({"%ABC%"});
    Hide(b);
    EXPECT_EQ(board::LinkReveal(b.pointers, 'Z'), 0);
    EXPECT_EQ(board::LinkReveal(b.pointers, '1'), 0);
    EXPECT_TRUE(b.RunOut(5).empty());
}

// Solving --------------------------------------------------------------------

struct Solver {
    explicit Solver(Board& board) : b(board) {}
    // One frame of the cursor tile; returns whether the typing sound played.
    bool Key(board::Key key, char typed = 0, bool blocked = false) {
        board::CursorJob<Tile> job;
        job.cursor = cursor;
        job.blocked = blocked;
        job.key = key;
        job.typedChar = typed;
        job.inputChar = &input;
        job.complete = [this] {
            ++completeCalls;
            for (Tile& t : b.tiles)
                if (t.letter && t.state == board::kHidden) return false;
            return true;
        };
        EXPECT_TRUE(job.Run());
        cursor = job.newCursor;
        return job.sound;
    }
    Board& b;
    Tile* cursor = nullptr;
    char input = 0;
    int completeCalls = 0;
};

TEST(BoardSolve, LinksARingForwardWithUpAndDownAndPutsTheCursorOnTheFirstHiddenLetter) {
    Board b({"%AB%", "%C-D"});
    Hide(b);
    b.At(0, 1).state = board::kShown;  // A already called
    b.At(0, 2).typed = 'X';
    Tile* cursor = board::LinkSolve(b.pointers);
    ASSERT_EQ(cursor, &b.At(0, 2));
    EXPECT_EQ(cursor->state, board::kCursorHidden);
    EXPECT_EQ(cursor->typed, 0);
    EXPECT_EQ(b.At(0, 1).prev, nullptr);  // the first has no previous one
    EXPECT_EQ(b.At(1, 3).next, &b.At(0, 1));  // the last goes round
    EXPECT_EQ(b.At(0, 1).down, &b.At(1, 1));
    EXPECT_EQ(b.At(0, 2).down, &b.At(1, 2));
    EXPECT_EQ(b.At(1, 3).up, nullptr);  // no tile above D
}

TEST(BoardSolve, ATileStillRevealingShowsWhenSolvingStarts) {
    Board b({"%AB%"});
    Hide(b);
    b.At(0, 1).state = board::kRevealLit;
    board::LinkSolve(b.pointers);
    EXPECT_EQ(b.At(0, 1).state, board::kShown);
}

TEST(BoardSolve, NothingHiddenGivesNoCursor) {
    Board b({"%A-B%"});
    for (Tile& t : b.tiles)
        if (t.letter) t.state = board::kShown;
    EXPECT_EQ(board::LinkSolve(b.pointers), nullptr);
}

TEST(BoardSolve, TypingFillsUpperCaseSkipsShownCharactersAndAsksOncePerLetter) {
    Board b({"%AB CD%"});
    Hide(b);
    Solver s(b);
    s.cursor = board::LinkSolve(b.pointers);
    EXPECT_TRUE(s.Key(board::kNoKey, 'a'));
    EXPECT_EQ(b.At(0, 1).typed, 'A');
    EXPECT_EQ(b.At(0, 1).state, board::kTypedRight);
    EXPECT_EQ(s.cursor, &b.At(0, 2));
    s.Key(board::kNoKey, 'x');
    EXPECT_EQ(b.At(0, 2).state, board::kTypedWrong);
    // The space is shown: whatever is typed skips it without filling it.
    EXPECT_EQ(s.cursor, &b.At(0, 3));
    EXPECT_EQ(s.cursor->state, board::kCursorShown);
    s.Key(board::kNoKey, '7');
    EXPECT_EQ(b.At(0, 3).state, board::kShown);
    EXPECT_EQ(s.cursor, &b.At(0, 4));
    EXPECT_EQ(s.input, 0);
    // A character other than a letter waits on a hidden letter.
    s.Key(board::kNoKey, '7');
    EXPECT_EQ(s.cursor, &b.At(0, 4));
    EXPECT_EQ(s.input, '7');
    s.Key(board::kNoKey, 'c');
    s.Key(board::kNoKey, 'd');
    EXPECT_EQ(s.cursor, nullptr);  // complete: no cursor left
    EXPECT_EQ(s.completeCalls, 4);
}

TEST(BoardSolve, ArrowsMoveTheCursorAndSettleTheTileLeft) {
    Board b({"%AB%", "%CD%"});
    Hide(b);
    Solver s(b);
    s.cursor = board::LinkSolve(b.pointers);  // on A
    EXPECT_TRUE(s.Key(board::kDown));
    EXPECT_EQ(s.cursor, &b.At(1, 1));
    EXPECT_EQ(b.At(0, 1).state, board::kHidden);  // nothing typed on A
    s.Key(board::kNoKey, 'c');                     // C right, on to D
    EXPECT_EQ(s.cursor, &b.At(1, 2));
    s.Key(board::kUp);
    EXPECT_EQ(s.cursor, &b.At(0, 2));
    s.Key(board::kLeft);
    EXPECT_EQ(s.cursor, &b.At(0, 1));
    EXPECT_TRUE(s.Key(board::kLeft));  // the first letter: the sound, no move
    EXPECT_EQ(s.cursor, &b.At(0, 1));
    s.Key(board::kUp);  // nothing above
    EXPECT_EQ(s.cursor, &b.At(0, 1));
    EXPECT_EQ(s.cursor->state, board::kCursorHidden);
}

TEST(BoardSolve, RightOnTheLastLetterGoesToTheFirst) {
    Board b({"%AB%"});
    Hide(b);
    Solver s(b);
    s.cursor = board::LinkSolve(b.pointers);
    s.Key(board::kRight);
    EXPECT_EQ(s.cursor, &b.At(0, 2));
    s.Key(board::kRight);
    EXPECT_EQ(s.cursor, &b.At(0, 1));
}

TEST(BoardSolve, BackspaceClearsTheLetterAndStepsBack) {
    Board b({"%AB%"});
    Hide(b);
    Solver s(b);
    s.cursor = board::LinkSolve(b.pointers);
    s.Key(board::kNoKey, 'q');  // wrong on A, on to B
    s.Key(board::kLeft);        // back on A, B hidden again
    EXPECT_EQ(b.At(0, 1).typed, 'Q');
    EXPECT_EQ(s.cursor->state, board::kCursorHidden);
    s.Key(board::kRight);
    EXPECT_EQ(b.At(0, 1).state, board::kTypedWrong);
    EXPECT_TRUE(s.Key(board::kBackspace));
    EXPECT_EQ(s.cursor, &b.At(0, 1));
    EXPECT_EQ(b.At(0, 2).typed, 0);
    EXPECT_EQ(b.At(0, 2).state, board::kHidden);
}

TEST(BoardSolve, BackspaceOnAShownCharacterStepsBackSilently) {
    Board b({"%A-B%"});
    Hide(b);
    Solver s(b);
    s.cursor = board::LinkSolve(b.pointers);
    s.Key(board::kRight);
    ASSERT_EQ(s.cursor, &b.At(0, 2));
    EXPECT_FALSE(s.Key(board::kBackspace));
    EXPECT_EQ(s.cursor, &b.At(0, 1));
    EXPECT_EQ(b.At(0, 2).state, board::kShown);
}

TEST(BoardSolve, BlockedTypingIgnoresKeysButTypesTheComputersCharacter) {
    Board b({"%AB%"});
    Hide(b);
    Solver s(b);
    s.cursor = board::LinkSolve(b.pointers);
    s.Key(board::kRight, 'z', true);
    EXPECT_EQ(s.cursor, &b.At(0, 1));
    EXPECT_EQ(s.input, 0);
    s.input = 'A';
    s.Key(board::kNoKey, 0, true);
    EXPECT_EQ(b.At(0, 1).state, board::kTypedRight);
    EXPECT_EQ(s.cursor, &b.At(0, 2));
}

TEST(BoardClick, MovesTheCursorToTheClickedTileUnlessOffOrBlocked) {
    Board b({"%AB%%C%"});
    Hide(b);
    Tile* cursor = board::LinkSolve(b.pointers);
    auto click = [&](Tile* t, bool blocked, bool pressed) {
        board::ClickJob<Tile> job;
        job.clicked = t;
        job.cursor = cursor;
        job.blocked = blocked;
        job.pressed = pressed;
        EXPECT_TRUE(job.Run());
        cursor = job.newCursor;
    };
    click(&b.At(0, 5), false, true);
    EXPECT_EQ(cursor, &b.At(0, 5));
    EXPECT_EQ(b.At(0, 1).state, board::kHidden);
    EXPECT_EQ(b.At(0, 5).state, board::kCursorHidden);
    click(&b.At(0, 3), false, true);  // off
    EXPECT_EQ(cursor, &b.At(0, 5));
    click(&b.At(0, 2), true, true);  // blocked
    EXPECT_EQ(cursor, &b.At(0, 5));
    click(&b.At(0, 2), false, false);  // not pressed this frame
    EXPECT_EQ(cursor, &b.At(0, 5));
}

TEST(BoardFailedSolve, HidesTheLettersAgainAndLeavesEmptyCellsOff) {
    Board b({"%AB-C%"});
    Hide(b);
    board::LinkSolve(b.pointers);
    b.At(0, 1).typed = 'A';
    b.At(0, 1).state = board::kTypedRight;
    b.At(0, 2).typed = 'X';
    b.At(0, 2).state = board::kTypedWrong;
    b.At(0, 3).state = board::kCursorShown;
    board::WipeFailedSolve(b.pointers);
    EXPECT_EQ(b.States(0), ".__S_.........");
    EXPECT_EQ(b.At(0, 1).typed, 0);
    EXPECT_EQ(b.At(0, 2).typed, 0);
}

}  // namespace
