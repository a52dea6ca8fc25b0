#pragma once
// Writing sounds as 16-bit mono PCM WAV files.

#include <string>
#include <vector>

namespace tools {

// Writes `samples` (each -1..1, clipped beyond) at `sampleRate` Hz as 16-bit mono PCM;
// throws std::runtime_error naming the path when the file cannot be written.
void SaveWav(const std::vector<float>& samples, int sampleRate, const std::string& path);

}  // namespace tools
