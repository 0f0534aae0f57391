// A sound listener that keeps every name asked for, in order, while it is
// installed (for its lifetime).
#pragma once

#include <string>
#include <vector>

#include "sound/Audio.h"

namespace test {

class SoundRecorder : public SoundListener {
public:
    SoundRecorder() : mPrevious(SetSoundListener(this)) {}
    ~SoundRecorder() override { SetSoundListener(mPrevious); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    void SoundAsked(const char* name) override { names.push_back(name); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& s : names) n += s == name;
        return n;
    }

    std::vector<std::string> names;

private:
    SoundListener* mPrevious;
};

}  // namespace test
