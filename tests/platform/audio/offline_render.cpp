/*
 * Renders an engine into memory block by block and measures the samples: renderFrames fills a
 * StereoRender, channel splits off one side, and largestStep and peakOf reduce samples to one
 * figure.
 */
#include "platform/audio/offline_render.hpp"

#include <algorithm>

namespace plectaro::audio::testing {

std::vector<float> StereoRender::channel(int index) const {
    std::vector<float> samples(static_cast<std::size_t>(frames()));
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        samples[frame] = interleaved[2 * frame + static_cast<std::size_t>(index)];
    }
    return samples;
}

StereoRender renderFrames(AudioEngine& engine, int frames, int blockFrames) {
    StereoRender render{std::vector<float>(2 * static_cast<std::size_t>(frames))};
    // blockFrames must be above 0 or the loop never ends. For 600 frames in blocks of 256 the
    // calls are 256, 256 and 88.
    for (int done = 0; done < frames; done += blockFrames) {
        engine.render(render.interleaved.data() + 2 * done, std::min(blockFrames, frames - done));
    }
    return render;
}

float largestStep(std::span<const float> samples) {
    float largest = 0.0f;
    // Fewer than two samples give 0.
    for (std::size_t n = 1; n < samples.size(); ++n) {
        largest = std::max(largest, std::fabs(samples[n] - samples[n - 1]));
    }
    return largest;
}

float peakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

} // namespace plectaro::audio::testing
