/*
 * Steps image widgets through arrays of pictures, one picture a press. Each handler of
 * TeamSelectionScript hands PictureSelector::Step a direction, the shared index_, one array and
 * one widget; Step moves the position, then Show checks it and assigns the sprite. Because both
 * arrays use index_ and may differ in length, a press on one selector changes where the next press
 * on another starts.
 */
#include "frontend/team_selection_script.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace cricket {

namespace {
using Direction = PictureSelector::Direction;
}  // namespace

bool PictureSelector::Show(int32_t position, const std::vector<engine::Ref<engine::Sprite>>& pictures,
                           engine::Image* image, std::string_view where, std::string_view arrayName,
                           std::string_view imageName) {
    // The checks run in a fixed order, and the first that fails is logged and leaves the widget's
    // sprite as it was.
    if (pictures.empty()) {
        engine::Log::Error(std::string(where) + ": " + std::string(arrayName) + " holds no pictures");
        return false;
    }
    if (image == nullptr) {
        engine::Log::Error(std::string(where) + ": " + std::string(imageName) + " is not set");
        return false;
    }
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (position < 0 || static_cast<size_t>(position) >= pictures.size()) {
        engine::Log::Error(std::string(where) + ": position " + std::to_string(position) + " lies outside " +
                           std::string(arrayName) + " (" + std::to_string(pictures.size()) + " pictures)");
        return false;
    }
    image->sprite = pictures[static_cast<size_t>(position)];
    return true;
}

void PictureSelector::Step(Direction direction, int32_t& position,
                           const std::vector<engine::Ref<engine::Sprite>>& pictures, engine::Image* image,
                           std::string_view where, std::string_view arrayName, std::string_view imageName) {
    // Leaves before the position is touched: with no pictures, count would be 0 and a step back
    // from 0 would store -1.
    if (pictures.empty() || image == nullptr) {
        Show(position, pictures, image, where, arrayName, imageName);  // reports what is missing
        return;
    }
    const auto count = static_cast<int32_t>(pictures.size());
    int32_t next = position;
    if (direction == Direction::Forward) {
        next = position + 1;
        // With 4 pictures, 3 wraps to 0, and a position of 6 left by a longer array gives 7 and
        // wraps too. A result still below 0 is also brought to 0.
        if (next >= count || next < 0) next = 0;
    } else {
        next = position - 1;
        // With 4 pictures, 0 gives -1 and becomes 3, while 6 gives 5 and is clamped to 3.
        if (next < 0) next = count - 1;
        // Only a longer array sharing the position can leave it beyond this one.
        if (next >= count) next = count - 1;
    }
    position = next;
    // The position now lies within the array, so Show's range check passes and its result can be
    // ignored.
    Show(position, pictures, image, where, arrayName, imageName);
}

// With two or more pictures, a first press of Next therefore shows picture 1, not picture 0.
void TeamSelectionScript::OnFirstFrame() { index_ = 0; }

void TeamSelectionScript::Next() {
    PictureSelector::Step(Direction::Forward, index_, images, ImageSingle.Get(), "TeamSelectionScript.Next", "images",
                          "ImageSingle");
}

void TeamSelectionScript::Previous() {
    PictureSelector::Step(Direction::Backward, index_, images, ImageSingle.Get(), "TeamSelectionScript.Previous",
                          "images", "ImageSingle");
}

void TeamSelectionScript::Next1() {
    // Same array and position as Next, on the other widget: after Next has moved to 1, this shows
    // picture 2 of three while ImageSingle stays on 1.
    PictureSelector::Step(Direction::Forward, index_, images, ImagesDouble.Get(), "TeamSelectionScript.Next1", "images",
                          "ImagesDouble");
}

void TeamSelectionScript::Previous1() {
    PictureSelector::Step(Direction::Backward, index_, images, ImagesDouble.Get(), "TeamSelectionScript.Previous1",
                          "images", "ImagesDouble");
}

void TeamSelectionScript::WordCupNext() {
    PictureSelector::Step(Direction::Forward, index_, WorldCupimages, WorldCupImageSingle.Get(),
                          "TeamSelectionScript.WordCupNext", "WorldCupimages", "WorldCupImageSingle");
}

void TeamSelectionScript::WorldCupPrevious() {
    // From a shared position of 4, a world-cup array of 3 pictures gives 3 and is clamped to its
    // last, 2.
    PictureSelector::Step(Direction::Backward, index_, WorldCupimages, WorldCupImageSingle.Get(),
                          "TeamSelectionScript.WorldCupPrevious", "WorldCupimages", "WorldCupImageSingle");
}

void TeamSelectionScript::WorldCupNext1() {
    PictureSelector::Step(Direction::Forward, index_, WorldCupimages, WOrldCupImageSecond.Get(),
                          "TeamSelectionScript.WorldCupNext1", "WorldCupimages", "WOrldCupImageSecond");
}

void TeamSelectionScript::WorldCupPrevious1() {
    PictureSelector::Step(Direction::Backward, index_, WorldCupimages, WOrldCupImageSecond.Get(),
                          "TeamSelectionScript.WorldCupPrevious1", "WorldCupimages", "WOrldCupImageSecond");
}

void RegisterTeamSelectionTypes() {
    using T = TeamSelectionScript;
    // The registered names are strings separate from the members, so renaming a member does not
    // rename its string; index_ is registered as "index".
    engine::ReflectComponent<T>("TeamSelectionScript")
        .Base<engine::Script>()
        .Field("images", &T::images)
        .Field("WorldCupimages", &T::WorldCupimages)
        .Field("ImageSingle", &T::ImageSingle)
        .Field("ImagesDouble", &T::ImagesDouble)
        .Field("WorldCupImageSingle", &T::WorldCupImageSingle)
        .Field("WOrldCupImageSecond", &T::WOrldCupImageSecond)
        .Field("index", &T::index_, engine::Access::NonPublic)
        .Method("Next", &T::Next)
        .Method("Previous", &T::Previous)
        .Method("Next1", &T::Next1)
        .Method("Previous1", &T::Previous1)
        .Method("WordCupNext", &T::WordCupNext)
        .Method("WorldCupPrevious", &T::WorldCupPrevious)
        .Method("WorldCupNext1", &T::WorldCupNext1)
        .Method("WorldCupPrevious1", &T::WorldCupPrevious1);
}

}  // namespace cricket
