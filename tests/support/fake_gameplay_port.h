// A recording stand-in for the round screen, so the rules of play run
// headless: timers are running, paused or stopped; parts remember whether
// they are shown, their state and text; windows, sounds, messages, gestures
// and computer states are kept in order; the board is 56 tile states. The
// helpers at the end play the parts the screen's controls play in a real
// game (the reveal chains, the opening wave, typing a solution).
#pragma once

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Puzzle.h"
#include "game/gameplay.h"
#include "game/rules/board.h"
#include "game/rules/gameplay_port.h"

namespace test {

// Overrides write into public members that a test reads back or sets directly. The board overrides
// work on real board::Tile objects through the board:: linking functions, so a test exercises the
// real link rules. Time does not pass here: a reveal begun by StartReveal or StartGivenReveal
// waits until the test calls FinishReveal, and an opening wave waits for FinishOpeningWave.
class FakeGameplayPort : public rules::GameplayPort {
public:
    // kStopped comes first, so it is the value a map entry gets when timers[t] creates it. Pausing
    // or resuming a timer that was never started therefore leaves it stopped.
    enum TimerState { kStopped, kRunning, kPaused };

    struct Gesture {
        tZTRPlayer* player;
        int id;
        float delay;
        bool force;
    };

    // Installs this port for as long as the object lives and remembers the one it replaced, which
    // the destructor puts back. Nested ports must be destroyed in reverse order of creation.
    // Copying is off because a dying copy would run the same restore a second time.
    FakeGameplayPort() : previous_(rules::SetGameplayPort(this)) {}
    ~FakeGameplayPort() override { rules::SetGameplayPort(previous_); }
    FakeGameplayPort(const FakeGameplayPort&) = delete;
    FakeGameplayPort& operator=(const FakeGameplayPort&) = delete;

    // --- Timers
    void StartTimer(rules::Timer t) override {
        timers[t] = kRunning;
        // Restarting a running timer counts too, which the state alone would not show.
        ++timerStarts[t];
    }
    void StopTimer(rules::Timer t) override { timers[t] = kStopped; }
    // Only a running timer can be paused and only a paused one resumed, so a pause and resume pair
    // around a stopped timer does not set it going.
    void PauseTimer(rules::Timer t) override {
        if (timers[t] == kRunning) timers[t] = kPaused;
    }
    void ResumeTimer(rules::Timer t) override {
        if (timers[t] == kPaused) timers[t] = kRunning;
    }
    // Checks with count first, so that asking about a timer adds no entry to the map.
    TimerState Timer(rules::Timer t) { return timers.count(t) ? timers[t] : kStopped; }
    bool Running(rules::Timer t) { return Timer(t) == kRunning; }
    // Timers that would still fire: running or paused.
    std::vector<int> LiveTimers() {
        std::vector<int> live;
        // The map is ordered by key, so the list is in ascending timer number, whatever order the
        // timers were started in.
        for (auto& entry : timers)
            if (entry.second != kStopped) live.push_back(entry.first);
        return live;
    }

    // --- Parts
    using Key = std::pair<int, int>;
    // The parameter hides the map of the same name, hence this->. SetSelectable, SetDrawn and
    // SetEnabled do the same.
    void Show(rules::Part p, int index, bool shown) override { this->shown[{p, index}] = shown; }
    void SetState(rules::Part p, int index, int state) override { states[{p, index}] = state; }
    // Null is stored as an empty string, so TextOf gives the same answer for null, empty and never
    // set.
    void SetText(rules::Part p, int index, const char* text) override { texts[{p, index}] = text ? text : ""; }
    void SetSelectable(rules::Part p, int index, bool selectable) override { this->selectable[{p, index}] = selectable; }
    void SetDrawn(rules::Part p, int index, bool drawn) override { this->drawn[{p, index}] = drawn; }
    void SetEnabled(rules::Part p, int index, bool enabled) override { this->enabled[{p, index}] = enabled; }
    void EnableButton(rules::Button b, bool enabled) override { buttons[b] = enabled; }
    void SetLetterKey(int index, int state) override { letterKeys[index] = state; }
    void FreezeEnvelope(bool frozen) override { envelopeFrozen = frozen; }
    // A part that Show was never called for is neither shown nor hidden: IsShown and IsHidden are
    // both false for it. Use IsHidden, not !IsShown, to check that the rules really hid something.
    bool IsShown(rules::Part p, int index) { return shown.count({p, index}) && shown[{p, index}]; }
    bool IsHidden(rules::Part p, int index) { return shown.count({p, index}) && !shown[{p, index}]; }
    std::string TextOf(rules::Part p, int index) { return texts.count({p, index}) ? texts[{p, index}] : ""; }
    // -1 means that no state was set for this part and index.
    int StateOf(rules::Part p, int index) { return states.count({p, index}) ? states[{p, index}] : -1; }

    // --- Wheels, windows, sounds
    void StartSpin(bool bonus, float strength) override { spins.push_back({bonus, strength}); }
    void TurnZoomWheel(float degrees) override { zoomTurns.push_back(degrees); }
    // Leaves out untouched and returns false until a test sets hasZoomWheel.
    bool ZoomWheelRotation(rotation* out) override {
        if (!hasZoomWheel || !out) return false;
        *out = zoomWheel;
        return true;
    }
    void SetWheelClicks(bool audible) override { wheelClicks = audible; }
    float GaugePosition(bool) override { return gauge; }
    void PlaySpinSound(const char* name) override {
        sounds.push_back(name);
        spinSound = name;
    }
    // Clears just the held sound. The name stays in sounds, so Played still finds a spin sound
    // after it has faded.
    void FadeSpinSound() override { spinSound.clear(); }
    void OpenWindow(const char* name) override { windows.push_back(name); }
    void CloseWindow() override { ++windowsClosed; }
    void PlaySound(const char* name, rules::Volume v) override { sounds.push_back(name); (void)v; }
    // Holds the latest name only and does not add it to sounds, so Played does not see watched
    // sounds.
    void PlayWatchedSound(const char* name) override { watched = name; }
    void TerminateSounds() override { ++terminations; }
    void PauseSounds() override { soundsPaused = true; }
    void ResumeSounds() override { soundsPaused = false; }
    void PlayMusic(const char* name, unsigned) override { music = name; }
    void StopMusic() override { music.clear(); }
    void PauseCharacters(bool paused) override { charactersPaused = paused; }
    bool Opened(const std::string& name) {
        for (auto& w : windows)
            if (w == name) return true;
        return false;
    }
    bool Played(const std::string& name) {
        for (auto& s : sounds)
            if (s == name) return true;
        return false;
    }

    // --- Contestants
    void SetView(int view, tZTRPlayer* player) override { views[view] = player; }
    void PlayGesture(tZTRPlayer* player, int id, float delay, bool force) override {
        gestures.push_back({player, id, delay, force});
    }
    // Shares the list with PlayGesture to keep the order between the two. The delay of -1 marks
    // these entries.
    void PlayAnimationNow(tZTRPlayer* player, int id, bool) override { gestures.push_back({player, id, -1, true}); }
    void SetComputerState(int state) override { computerStates.push_back(state); }

    // A null message is recorded as "<close>", so closing the status line keeps its place among
    // the messages.
    void SetStatusMessage(const char* message) override { messages.push_back(message ? message : "<close>"); }
    // Line 0 of KEY is "KEY", line 1 "KEY/2", unless a text was given.
    const char* Text(const char* key, int line) override {
        std::string k = std::string(key ? key : "") + (line ? "/2" : "");
        auto it = textTable.find(k);
        // A missing key is stored as its own text, because the caller gets a pointer and needs a
        // string that outlives this call. Map nodes do not move, so earlier pointers survive later
        // insertions; changing an entry's text can invalidate its pointer.
        if (it == textTable.end()) it = textTable.emplace(k, k).first;
        return it->second.c_str();
    }

    // --- Board
    ctrl_newpanel* Tile(int) override { return nullptr; }
    int TileState(int k) override { return k >= 0 && k < 56 ? static_cast<int>(tiles[k].state) : 0; }
    char TileLetter(int k) override { return k >= 0 && k < 56 ? tiles[k].letter : 0; }
    void SetTileState(int k, int state) override {
        if (k >= 0 && k < 56) tiles[k].SetState(static_cast<unsigned>(state));
    }
    void SetTileLetter(int k, char letter) override {
        board::Tile& t = tiles[k];
        t.letter = letter;
        // The typed letter and all four links go with the old letter, so no chain from an earlier
        // board runs through this tile. The state is left as it was.
        t.typed = 0;
        t.next = t.prev = t.up = t.down = nullptr;
    }
    bool StartOpeningWave() override {
        // Only links the tiles. Their states change when the test calls FinishOpeningWave.
        waveStarted = board::LinkOpeningWave(Tiles()) != nullptr;
        return waveStarted;
    }
    int StartReveal(char letter) override {
        int n = board::LinkReveal(Tiles(), letter);
        // FinishReveal follows next from this tile, the lowest-numbered one holding the letter.
        // When nothing was linked, chainStart keeps its value.
        if (n) chainStart = FirstWith(letter);
        return n;
    }
    int StartGivenReveal(const char* letters) override {
        int n = board::LinkGivenLetters(Tiles(), letters);
        chainStart = -1;
        // With n at 0 the loop does not run and chainStart stays -1. The test for a nonzero letter
        // is needed because strchr also matches the terminating zero, so an empty tile would
        // otherwise count as a given letter.
        for (int k = 0; k < 56 && n && chainStart < 0; ++k)
            if (tiles[k].letter && strchr(letters, tiles[k].letter)) chainStart = k;
        return n;
    }
    // Records the letter and leaves the tiles alone; TypeSolution is what fills them.
    void TypeLetter(char letter) override { typed.push_back(letter); }
    void ClearChainLinks() override {
        // The up and down links are kept.
        for (board::Tile& t : tiles) t.next = t.prev = nullptr;
    }
    bool StartSolve() override { return board::LinkSolve(Tiles()) != nullptr; }
    void WipeFailedSolve() override { board::WipeFailedSolve(Tiles()); }
    void SetBoardTyping(bool blocked) override { typingBlocked = blocked; }
    control* Gauge(bool) override { return nullptr; }

    bool LoadPuzzle(Puzzle& puzzle, tZTRPlayer*, int, int roundType, int, const char* dayKey) override {
        // Recorded before the failure check, so refused requests show up in puzzleRequests too.
        puzzleRequests.push_back(roundType);
        lastDayKey = dayKey ? dayKey : "";
        if (boards.empty() || failPuzzles) {
            snprintf(puzzle.error, sizeof(puzzle.error), "no puzzle");
            return false;
        }
        // Once the boards run out, the last one is served again: with two boards, four loads give
        // boards 0, 1, 1 and 1.
        const std::vector<std::string>& lines = boards[nextBoard < boards.size() ? nextBoard : boards.size() - 1];
        ++nextBoard;
        for (int r = 0; r < Puzzle::kRows; ++r) {
            // The rows and the hint are C heap strings owned by the puzzle, so the old ones are
            // freed and the new ones come from strdup. Rows the board does not supply become empty
            // strings.
            free(puzzle.lines[r]);
            puzzle.lines[r] = strdup(r < static_cast<int>(lines.size()) ? lines[r].c_str() : "");
        }
        free(puzzle.hint);
        puzzle.hint = strdup("HINT");
        puzzle.ClearBoard();
        puzzle.UpdateLines();
        return true;
    }
    void SaveGame() override { ++saves; }
    // A null reason becomes "?", so abandoned does not stay empty after such a call.
    void AbandonGame(const char* reason) override { abandoned = reason ? reason : "?"; }

    // The board functions take an array of tile pointers. It is filled again on each call and
    // belongs to the port, so it must not be used after the port is gone.
    board::Tile* const* Tiles() {
        for (int k = 0; k < 56; ++k) pointers[k] = &tiles[k];
        return pointers;
    }
    // The tile must be one of this port's own, as the index is the distance from the start of
    // tiles. Null gives -1.
    int IndexOf(const board::Tile* t) const { return t ? static_cast<int>(t - tiles) : -1; }
    // The first tile holding the letter.
    int FirstWith(char letter) const {
        for (int k = 0; k < 56; ++k)
            if (tiles[k].letter == letter) return k;
        return -1;
    }

    // --- What the controls do in a game

    // The board's opening wave has run: letters hidden, other characters
    // shown, then the round starts.
    void FinishOpeningWave(tGameplay& g) {
        for (int k = 0; k < 56; ++k) {
            // The board is 4 rows of 14, so tile 30 is row 2, column 2. Cells holding '%' keep the
            // state they had.
            char c = g.puzzle.chars[k / 14][k % 14];
            if (c == '%') continue;
            tiles[k].state = c >= 'A' && c <= 'Z' ? board::kHidden : board::kShown;
        }
        // Comes last, so the rules start the round on a board whose letters are already hidden.
        g.StartRound();
    }

    // A reveal chain (a called letter, or one toss-up letter) has run to its
    // end: every tile of it shows its letter and the board reports it.
    void FinishReveal(tGameplay& g) {
        int first = chainStart;
        // Cleared before LettersRevealed is called: if the rules start another reveal from inside
        // that call, clearing afterwards would lose it.
        chainStart = -1;
        if (first < 0) {
            // A toss-up letter: the one tile in the second pass.
            for (int k = 0; k < 56; ++k)
                if (tiles[k].state == board::kRevealSecond) first = k;
            // No chain and no tile in the second pass means nothing was waiting, so the rules are
            // not told of a reveal.
            if (first < 0) return;
            tiles[first].state = board::kShown;
        } else {
            for (board::Tile* t = &tiles[first]; t; t = t->next) t->state = board::kShown;
        }
        g.LettersRevealed(true);
    }
    // Whether a reveal is waiting to run.
    bool RevealPending() const {
        // Checks the same two cases that FinishReveal handles, so true means that FinishReveal
        // will report to the rules.
        if (chainStart >= 0) return true;
        for (const board::Tile& t : tiles)
            if (t.state == board::kRevealSecond) return true;
        return false;
    }

    // Types a solution over the hidden tiles in board order, then tells the
    // rules the board is full.
    void TypeSolution(tGameplay& g, const std::string& letters) {
        size_t i = 0;
        // i moves on only at hidden tiles, so letters holds just the missing ones: for CAT with
        // the A showing, pass "CT". Surplus letters are ignored, and with too few the remaining
        // tiles stay hidden.
        for (int k = 0; k < 56 && i < letters.size(); ++k) {
            unsigned s = tiles[k].state;
            if (s != board::kHidden && s != board::kCursorHidden) continue;
            char c = g.puzzle.chars[k / 14][k % 14];
            tiles[k].typed = letters[i++];
            // Right or wrong is judged against the puzzle's own character for this cell.
            tiles[k].state = tiles[k].typed == c ? board::kTypedRight : board::kTypedWrong;
        }
        g.CompleteSolveSolution();
    }

    board::Tile tiles[56];
    board::Tile* pointers[56] = {};
    int chainStart = -1;  // the first tile of a called letter's reveal
    bool waveStarted = false;
    bool typingBlocked = false;

    std::map<int, TimerState> timers;
    std::map<int, int> timerStarts;
    std::map<Key, bool> shown, selectable, drawn, enabled;
    std::map<Key, int> states;
    std::map<Key, std::string> texts;
    std::map<int, bool> buttons;
    std::map<int, int> letterKeys;
    bool envelopeFrozen = false;
    std::vector<std::pair<bool, float>> spins;
    std::vector<float> zoomTurns;
    // The zoomed wheel the screen would have (none until a test gives one).
    bool hasZoomWheel = false;
    rotation zoomWheel;
    bool wheelClicks = false;
    float gauge = 0;
    std::string spinSound;  // the held spin sound until it is faded
    int windowsClosed = 0;
    std::string typed;
    std::vector<std::string> windows, sounds, messages;
    std::string watched, music;
    int terminations = 0;
    bool soundsPaused = false, charactersPaused = false;
    std::map<int, tZTRPlayer*> views;
    std::vector<Gesture> gestures;
    std::vector<int> computerStates;
    // A test can put its own texts here under "KEY" or "KEY/2"; Text adds an entry for each key it
    // does not find.
    std::map<std::string, std::string> textTable;
    // Each board is a list of row strings, served in order by LoadPuzzle. With none given, loading
    // fails.
    std::vector<std::vector<std::string>> boards;
    // Counts successful loads and can run past the number of boards.
    size_t nextBoard = 0;
    // Makes LoadPuzzle fail even when boards are present.
    bool failPuzzles = false;
    std::vector<int> puzzleRequests;
    std::string lastDayKey;
    int saves = 0;
    std::string abandoned;

private:
    // Not owned, only put back by the destructor.
    rules::GameplayPort* previous_;
};

}  // namespace test
