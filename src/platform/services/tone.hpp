#pragma once

namespace plectaro::services {

// The two guitar voices of the app. The artwork decides which one a button plays.
enum class Timbre { Acoustic, Electric };

// A note that an artwork state starts: the sound engine turns it into a plucked string.
struct Tone {
    double frequencyHz = 0.0;
    Timbre timbre = Timbre::Acoustic;
};

} // namespace plectaro::services
