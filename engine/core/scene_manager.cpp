// The world's scenes: the build list, deferred, background and immediate loads, templates.

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <system_error>

#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace engine {

bool World::LoadBuildList(const std::filesystem::path& file) {
    auto doc = SceneFile::Read(file);
    if (!doc) return false;
    const std::string label = file.string();
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        Log::Error(label + ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
        return false;
    }
    std::vector<SceneEntry> list;
    const auto& scenes = (*doc)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& s = scenes[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            Log::Error(label + ": scene " + std::to_string(i) + " needs a \"name\" and a \"file\"");
            return false;
        }
        std::filesystem::path f = s["file"].get<std::string>();
        if (f.is_absolute() || f.lexically_normal().string().starts_with("..")) {
            Log::Error(label + ": scene " + std::to_string(i) + " file \"" + f.string() +
                       "\" must lie below the build list's folder");
            return false;
        }
        SceneEntry entry{s["name"].get<std::string>(), file.parent_path() / f, {}};
        if (s.contains("loadingScreen")) {
            std::filesystem::path shown = s["loadingScreen"].is_string() ? s["loadingScreen"].get<std::string>() : "";
            if (shown.empty() || shown.is_absolute() || shown.lexically_normal().string().starts_with("..")) {
                Log::Error(label + ": scene " + std::to_string(i) +
                           " \"loadingScreen\" must name a file below the build list's folder");
                return false;
            }
            entry.loadingScreen = file.parent_path() / shown;
        }
        list.push_back(std::move(entry));
    }
    buildList_ = std::move(list);
    return true;
}

// The file of one scene, read and parsed by a worker thread. The worker holds copies of
// what it needs and touches nothing else, so the world may drop its load at any time:
// the future of std::async waits for the worker when it goes.
struct World::BackgroundLoad {
    int buildIndex;
    SceneEntry entry;               // as it was when asked for
    int framesToWait = 1;           // ends of frames that pass before the scene may be built
    std::future<SceneFile::ReadResult> read;

    bool Done() const {
        // A deferred read (no worker could be started) runs when taken.
        return read.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    }
    SceneFile::ReadResult Take() {
        try {
            return read.get();
        } catch (const std::exception& e) {  // out of memory while reading or parsing
            return {std::nullopt, entry.file.string() + ": cannot be read (" + e.what() + ")"};
        }
    }
};

void World::RequestSceneLoad(int buildIndex) {
    if (!IsInBuildList(buildIndex)) return;
    if (backgroundLoad_) supersededLoads_.push_back(std::move(backgroundLoad_));
    pendingLoad_ = buildIndex;
}

void World::RequestSceneLoad(std::string_view name) {
    if (std::optional<int> index = FindScene(name)) RequestSceneLoad(*index);
}

void World::RequestSceneLoadInBackground(int buildIndex) {
    if (!IsInBuildList(buildIndex)) return;
    StartBackgroundLoad(buildIndex);
}

void World::RequestSceneLoadInBackground(std::string_view name) {
    if (std::optional<int> index = FindScene(name)) StartBackgroundLoad(*index);
}

bool World::IsInBuildList(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())) return true;
    Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list (" +
               std::to_string(buildList_.size()) + " scenes)");
    return false;
}

std::optional<int> World::FindScene(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return std::nullopt;
}

void World::StartBackgroundLoad(int buildIndex) {
    pendingLoad_.reset();
    if (backgroundLoad_) supersededLoads_.push_back(std::move(backgroundLoad_));
    auto load = std::make_shared<BackgroundLoad>();
    load->buildIndex = buildIndex;
    load->entry = buildList_[static_cast<size_t>(buildIndex)];
    auto read = [file = load->entry.file] { return SceneFile::ReadQuietly(file); };
    try {
        load->read = std::async(std::launch::async, read);
    } catch (const std::system_error&) {  // no thread to be had: read when it is due instead
        load->read = std::async(std::launch::deferred, read);
    }
    backgroundLoad_ = std::move(load);
}

void World::WaitForBackgroundLoad() {
    if (backgroundLoad_) backgroundLoad_->read.wait();
}

void World::ProcessSceneLoad() {
    // A request made while a scene is built here (by its creation hooks) waits for the
    // end of the next frame, whichever kind it is.
    if (!pendingLoad_) {
        ProcessBackgroundLoad();
        return;
    }
    int index = *pendingLoad_;
    pendingLoad_.reset();
    LoadSceneFile(index);
}

void World::ProcessBackgroundLoad() {
    std::erase_if(supersededLoads_, [](const std::shared_ptr<BackgroundLoad>& load) { return load->Done(); });
    if (!backgroundLoad_) return;
    if (backgroundLoad_->framesToWait > 0) {
        --backgroundLoad_->framesToWait;
        return;
    }
    if (!backgroundLoad_->Done()) return;
    std::shared_ptr<BackgroundLoad> load = std::move(backgroundLoad_);
    SceneFile::ReadResult read = load->Take();
    if (!read.doc) Log::Error(read.error);
    BuildScene(load->buildIndex, load->entry, read.doc ? &*read.doc : nullptr);
}

bool World::LoadSceneNow(int buildIndex) {
    if (!IsInBuildList(buildIndex)) return false;
    return LoadSceneFile(buildIndex);
}

bool World::LoadSceneFile(int buildIndex) {
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    auto doc = SceneFile::Read(entry.file);
    return BuildScene(buildIndex, entry, doc ? &*doc : nullptr);
}

bool World::BuildScene(int buildIndex, const SceneEntry& entry, const nlohmann::json* doc) {
    // The new scene is read and checked before the old one goes, so a broken file leaves
    // the running scene as it is.
    const bool built = doc && ReplaceScene(*doc, entry.file, [&] {
        currentSceneIndex_ = buildIndex;
        currentSceneName_ = entry.name;
    });
    if (!built) Log::Error("Scene " + std::to_string(buildIndex) + " ('" + entry.name + "') was not loaded");
    return built;
}

bool World::LoadLoadingScreenNow(int buildIndex) {
    if (!IsInBuildList(buildIndex)) return false;
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    if (entry.loadingScreen.empty()) return false;
    const auto doc = SceneFile::Read(entry.loadingScreen);
    const bool built = doc && ReplaceScene(*doc, entry.loadingScreen, [] {});
    if (!built)
        Log::Error("The loading screen of scene " + std::to_string(buildIndex) + " ('" + entry.name +
                   "') was not shown");
    return built;
}

bool World::ReplaceScene(const nlohmann::json& doc, const std::filesystem::path& file,
                         const std::function<void()>& named) {
    SceneHandle old = currentScene_;
    SceneHandle next = nextScene_++;
    currentScene_ = next;
    // Build into a fresh scene first; only then take the old one down.
    std::vector<SceneObject*> roots;
    BeginBuild();
    if (!SceneFile::Instantiate(doc, file.string(), next, &roots)) {
        EndBuild({});
        currentScene_ = old;
        return false;
    }
    DestroyScene(old);
    named();
    EndBuild(roots);
    return true;
}

SceneObject* World::LoadTemplate(const std::string& assetPath) {
    for (auto& [path, t] : templates_)
        if (path == assetPath && IsAlive(t)) return t;
    std::filesystem::path rel = assetPath;
    if (rel.is_absolute() || rel.lexically_normal().string().starts_with("..")) {
        Log::Error("Template path \"" + assetPath + "\" must lie below the assets folder");
        return nullptr;
    }
    // A template that names itself, directly or through others, would load forever.
    if (std::find(templatesLoading_.begin(), templatesLoading_.end(), assetPath) != templatesLoading_.end()) {
        Log::Error("Template \"" + assetPath + "\" refers to itself");
        return nullptr;
    }
    auto doc = SceneFile::Read(SceneFile::AssetRoot() / rel);
    if (!doc) return nullptr;
    std::vector<SceneObject*> roots;
    templatesLoading_.push_back(assetPath);
    bool ok = SceneFile::Instantiate(*doc, (SceneFile::AssetRoot() / rel).string(), kTemplateScene, &roots);
    templatesLoading_.pop_back();
    if (!ok) return nullptr;
    if (roots.size() != 1) {
        Log::Error((SceneFile::AssetRoot() / rel).string() + ": a template holds exactly one root object, found " +
                   std::to_string(roots.size()));
        for (SceneObject* r : roots) DestroyNow(*r);
        return nullptr;
    }
    templates_.emplace_back(assetPath, roots[0]);
    return roots[0];
}

}  // namespace engine
