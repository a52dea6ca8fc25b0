#include "engine/render/animator.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void Animator::Play(const std::string& clipName) {
    if (clipName.empty()) {
        Log::Warning("Animator on " + Owner().Name() + ": Play needs a clip name");
        return;
    }
    currentClip_ = clipName;
    playing_ = true;
    played_.push_back(clipName);
}

void Animator::SetTrigger(const std::string& name) {
    if (name.empty()) {
        Log::Warning("Animator on " + Owner().Name() + ": SetTrigger needs a trigger name");
        return;
    }
    triggers_.insert(name);
}

}  // namespace engine
