#include "engine/assets/detail/image_decoder.h"

#include <SDL_image.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace engine::detail {

ImageDecoder& ImageDecoder::Get() {
    static ImageDecoder decoder;
    return decoder;
}

ImageDecoder::~ImageDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ImageDecoder::Add(std::weak_ptr<PendingPixels> pending) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(pending));
    StartWorker();
    wake_.notify_one();
}

void ImageDecoder::Drain(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        std::shared_ptr<PendingPixels> next = Next();
        if (!next) return;
        next->Prepare();
    } while (std::chrono::steady_clock::now() < until);
}

size_t ImageDecoder::Waiting() {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(queue_.begin(), queue_.end(), [](const auto& p) {
        const std::shared_ptr<PendingPixels> pending = p.lock();
        return pending && !pending->Ready();
    }));
}

void ImageDecoder::Background(bool on) {
    std::unique_lock lock(mutex_);
    background_ = on;
    if (on) StartWorker();
    if (on || !worker_.joinable()) return;
    stop_ = true;
    wake_.notify_all();
    lock.unlock();
    worker_.join();
    lock.lock();
    stop_ = false;
}

void ImageDecoder::StartWorker() {
    if (!background_ || worker_.joinable() || queue_.empty()) return;
    // SDL2_image readies its PNG reader on first use: here, not on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    worker_ = std::thread([this] { Run(); });
}

std::shared_ptr<PendingPixels> ImageDecoder::Next() {
    std::lock_guard lock(mutex_);
    while (!queue_.empty()) {
        std::shared_ptr<PendingPixels> next = queue_.front().lock();
        queue_.pop_front();
        if (next) return next;
    }
    return nullptr;
}

void ImageDecoder::Run() {
    // Idle priority: the thread runs only when nothing else wants the processor.
    sched_param idle{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) break;
        }
        if (std::shared_ptr<PendingPixels> next = Next()) next->Prepare();
    }
    // SDL keeps what a decoder's error set (SDL_SetError) in storage of this thread, which
    // SDL frees only for threads of its own making.
    SDL_TLSCleanup();
}

}  // namespace engine::detail
