// The whole game with pipes in place of its files: every character file,
// every sound, a model and a texture. Nothing blocks on them; the game
// starts, says which files it goes on without, and a computer game is
// played to its end headless.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/files/Faults.h"
#include "engine/gui/GUI.h"
#include "engine/Random.h"
#include "game/Game.h"
#include "game/autoplay.h"
#include "game/gameplay.h"
#include "game/triggers/gui_triggers.h"
#include "support/game_session.h"

namespace {

// The files of folder (from the data folder) whose names end in extension.
std::vector<std::string> Files(const std::string& root, const std::string& folder, const std::string& extension) {
    std::vector<std::string> found;
    if (DIR* dir = opendir((root + "/" + folder).c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
                found.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    return found;
}

TEST(OddFilesGame, PipesInPlaceOfCharactersSoundsAModelAndATextureStillPlayAWholeGame) {
    std::vector<std::string> piped;
    const auto prepare = [&piped](const std::string& root) {
        for (const char* extension : {".ske", ".ska", ".ski", ".skc"})
            for (const std::string& f : Files(root, "data/Characters", extension)) piped.push_back(f);
        for (const std::string& f : Files(root, "sounds", ".ogg")) piped.push_back(f);
        piped.push_back("models/ui.qxr");
        piped.push_back("textures/background.jpg");
        for (const std::string& f : piped) {
            const std::string path = root + "/" + f;
            if (unlink(path.c_str()) != 0 || mkfifo(path.c_str(), 0600) != 0) return false;
        }
        return true;
    };
    faults::Forget();
    testing::internal::CaptureStderr();
    test::GameSession session(test::GameSession::kCounted, prepare);
    if (!session.Ok()) {
        testing::internal::GetCapturedStderr();
        FAIL() << session.Error();
    }
    ASSERT_GE(piped.size(), 6u + 20u);
    SeededRandom random(11);
    ScopedRandomSource scope(&random);
    autoplay::Start(autoplay::kComputers, 1);
    GUI.ChangeScreen("MENU");
    int frames = 0;
    for (; frames < 60000 && !GAME.quit; ++frames) {
        session.Frame(1.0 / 35.0);
        autoplay::Frame();
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(autoplay::GamesPlayed(), 1) << "no whole game in " << frames << " frames";
    EXPECT_FALSE(autoplay::Failed());
    // Every file the game reached for is named with the reason; the six
    // character files are all read at the start.
    int named = 0;
    for (const std::string& f : piped) {
        const bool said = told.find("<" + f + "> not loaded: not a regular file.") != std::string::npos ||
                          told.find("<" + f + "> not played: not a regular file.") != std::string::npos;
        if (f.compare(0, 15, "data/Characters") == 0) EXPECT_TRUE(said) << f << " not told:\n" << told;
        named += said;
    }
    EXPECT_GT(named, 6 + 5) << told;
    EXPECT_NE(told.find("Model <models/ui.qxr> not loaded: not a regular file."), std::string::npos) << told;
    EXPECT_NE(told.find("Texture <textures/background.jpg> not loaded: not a regular file."), std::string::npos)
        << told;
    autoplay::Start(autoplay::kOff);
    GAME.quit = false;
    GAMEPLAY.StopAllTimers();
    GAMEPLAY.Reset();
    ResetTriggerState();
    faults::Forget();
}

}  // namespace
