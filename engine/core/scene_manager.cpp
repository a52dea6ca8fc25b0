// The world's scenes: the build list, deferred and immediate loads, templates.

#include <algorithm>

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
        list.push_back({s["name"].get<std::string>(), file.parent_path() / f});
    }
    buildList_ = std::move(list);
    return true;
}

void World::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(buildList_.size()) + " scenes)");
        return;
    }
    pendingLoad_ = buildIndex;
}

void World::RequestSceneLoad(std::string_view name) {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) {
            pendingLoad_ = static_cast<int>(i);
            return;
        }
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
}

void World::ProcessSceneLoad() {
    if (!pendingLoad_) return;
    int index = *pendingLoad_;
    pendingLoad_.reset();
    LoadSceneFile(index);
}

bool World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(buildList_.size()) + " scenes)");
        return false;
    }
    return LoadSceneFile(buildIndex);
}

bool World::LoadSceneFile(int buildIndex) {
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    // Read and check the new scene before the old one goes, so a broken file leaves
    // the running scene as it is.
    auto doc = SceneFile::Read(entry.file);
    if (!doc) {
        Log::Error("Scene " + std::to_string(buildIndex) + " ('" + entry.name + "') was not loaded");
        return false;
    }
    SceneHandle old = currentScene_;
    SceneHandle next = nextScene_++;
    currentScene_ = next;
    // Build into a fresh scene first; only then take the old one down.
    std::vector<SceneObject*> roots;
    BeginBuild();
    bool ok = SceneFile::Instantiate(*doc, entry.file.string(), next, &roots);
    if (!ok) {
        EndBuild({});
        currentScene_ = old;
        Log::Error("Scene " + std::to_string(buildIndex) + " ('" + entry.name + "') was not loaded");
        return false;
    }
    DestroyScene(old);
    currentSceneIndex_ = buildIndex;
    currentSceneName_ = entry.name;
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
