// The real game headless: a copy of the generated data folder, the game's
// own start-up (file table, resources, texts, triggers, screens, binding) on
// the fake platform with the counting null drawing backend, and fixed-length
// frames. The whole-game tests and the in-game frame benchmark run on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/draw/Draw.h"
#include "engine/draw/null/null_backend.h"

namespace test {

class FrameDriver;

class GameSession {
public:
    // What the session draws through: the counting null backend, or OpenGL
    // on whatever context the caller has made current.
    enum Drawing { kCounted, kOpenGl };

    // What a test changes in the copied data folder (given as the
    // argument) before the game starts; false stops the session.
    using Prepare = std::function<bool(const std::string& folder)>;

    // Starts everything; Ok() tells whether it did, Error() why not.
    explicit GameSession(Drawing drawing = kCounted, const Prepare& prepare = nullptr);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // One frame of the given length, as the game's loop runs it.
    bool Frame(double seconds = 1.0 / 60.0);
    // Frames until done() holds: how many, or -1 after limit frames.
    template <class Condition>
    int FramesUntil(Condition done, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            Frame();
        }
        return -1;
    }

    // The name of the current screen and of the window on top ("" none).
    std::string Screen() const;
    std::string Top() const;

    FrameDriver& Driver() { return *driver_; }
    // Counts nothing when the session draws through OpenGL.
    draw::NullBackend& Backend() { return backend_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string error_;
    std::string folder_;
    std::string oldFolder_;
    std::unique_ptr<FrameDriver> driver_;
    draw::NullBackend backend_;
    std::unique_ptr<draw::ScopedBackend> installed_;
    bool openGl_ = false;
};

}  // namespace test
