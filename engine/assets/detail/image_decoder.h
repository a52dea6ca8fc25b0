#pragma once
// The decoding of loaded images ahead of their first use. Private to engine/assets.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/world.h"
#include "engine/render/texture.h"

namespace engine::detail {

// The images waiting to be decoded, in the order they were loaded. One background thread
// at the lowest priority decodes them when a processor is free; the frames decode a few
// after each presented frame (ImageDrain), so that they are ready before they are first
// drawn even on one busy processor. A texture drawn sooner decodes itself (see
// PendingPixels::Take).
class ImageDecoder {
public:
    static ImageDecoder& Get();
    ~ImageDecoder();
    void Add(std::weak_ptr<PendingPixels> pending);
    // Decodes waiting images on this thread until `budget` has passed (at least one).
    void Drain(std::chrono::steady_clock::duration budget);
    // The images added and not yet decoded (nor taken).
    size_t Waiting();
    // Whether the background thread runs; turned off, it is stopped and joined.
    void Background(bool on);

private:
    ImageDecoder() = default;
    // Starts the background thread when it is wanted, there is work and it is not running
    // (the mutex held).
    void StartWorker();
    // The next image still waiting (nullptr when none is): one being decoded elsewhere
    // or already taken counts as done.
    std::shared_ptr<PendingPixels> Next();
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PendingPixels>> queue_;
    bool stop_ = false;
    bool background_ = true;
    std::thread worker_;
};

// Decodes waiting images after each frame, once the frame is presented: added to the
// world after its drawing, it spends a few milliseconds of a frame on them.
class ImageDrain final : public Subsystem {
public:
    static constexpr auto kBudget = std::chrono::milliseconds(3);
    void EndFrame() override { ImageDecoder::Get().Drain(kBudget); }
};

}  // namespace engine::detail
