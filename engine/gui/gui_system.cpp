#include "engine/gui/gui_system.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/os/screen.h"

namespace engine {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 15.0f;

// ImGui's navigation keys in the engine's key codes (io.KeysDown is indexed by KeyCode).
void MapKeys(ImGuiIO& io) {
    auto map = [&](ImGuiKey_ key, KeyCode code) { io.KeyMap[key] = static_cast<int>(code); };
    map(ImGuiKey_Tab, KeyCode::Tab);
    map(ImGuiKey_LeftArrow, KeyCode::Left);
    map(ImGuiKey_RightArrow, KeyCode::Right);
    map(ImGuiKey_UpArrow, KeyCode::Up);
    map(ImGuiKey_DownArrow, KeyCode::Down);
    map(ImGuiKey_PageUp, KeyCode::PageUp);
    map(ImGuiKey_PageDown, KeyCode::PageDown);
    map(ImGuiKey_Home, KeyCode::Home);
    map(ImGuiKey_End, KeyCode::End);
    map(ImGuiKey_Insert, KeyCode::Insert);
    map(ImGuiKey_Delete, KeyCode::Delete);
    map(ImGuiKey_Backspace, KeyCode::Backspace);
    map(ImGuiKey_Space, KeyCode::Space);
    map(ImGuiKey_Enter, KeyCode::Return);
    map(ImGuiKey_Escape, KeyCode::Escape);
    map(ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter);
    map(ImGuiKey_A, KeyCode::A);
    map(ImGuiKey_C, KeyCode::C);
    map(ImGuiKey_V, KeyCode::V);
    map(ImGuiKey_X, KeyCode::X);
    map(ImGuiKey_Y, KeyCode::Y);
    map(ImGuiKey_Z, KeyCode::Z);
}

// The keyboard keys fed to ImGui: every key code below the mouse buttons.
constexpr int kKeyboardKeys = static_cast<int>(KeyCode::MouseLeft);
static_assert(kKeyboardKeys <= 512, "io.KeysDown holds 512 keys");

}  // namespace

// Keeps ImGui types out of the header. Deleting it releases the only lasting shared reference to
// `self`, after which the weak pointers in the hooks no longer lock.
struct GuiSystem::Context {
    ImGuiContext* imgui = nullptr;
    detail::GuiPass pass;
    // Lets the graphics hooks outlive this subsystem harmlessly.
    std::shared_ptr<GuiSystem*> self;
};

void GuiSystem::Attached(World& world) {
    Graphics* graphics = world.GetSubsystem<Graphics>();
    if (!graphics) return;
    std::weak_ptr<GuiSystem*> self = context_->self;
    graphics->LateDraw(
        [self](SDL_Renderer& renderer) {
            if (auto s = self.lock()) (*s)->Draw(renderer);
        },
        [self] {
            if (auto s = self.lock()) (*s)->DropBackend();
        });
}

bool GuiSystem::WantsPointer() {
    World* world = World::TryCurrent();
    GuiSystem* gui = world ? world->GetSubsystem<GuiSystem>() : nullptr;
    if (!gui) return false;
    gui->StartFrame();
    ImGui::SetCurrentContext(gui->context_->imgui);
    return ImGui::GetIO().WantCaptureMouse;
}

bool GuiSystem::WantsKeyboard() {
    World* world = World::TryCurrent();
    GuiSystem* gui = world ? world->GetSubsystem<GuiSystem>() : nullptr;
    if (!gui) return false;
    gui->StartFrame();
    ImGui::SetCurrentContext(gui->context_->imgui);
    return ImGui::GetIO().WantCaptureKeyboard;
}

GuiSystem::GuiSystem() : context_(new Context) { context_->self = std::make_shared<GuiSystem*>(this); }

// The ImGui context and its font atlas, made for the first GUI frame (a program's first
// picture, drawn before any frame runs, does not wait for them).
void GuiSystem::CreateContext() {
    if (context_->imgui) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written beside the program
    io.LogFilename = nullptr;
    MapKeys(io);
    ImGui::StyleColorsDark();
    std::error_code ec;
    if (std::filesystem::exists(kFontFile, ec)) io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    else io.Fonts->AddFontDefault();
    // Built at once: a frame without graphics still needs the atlas.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (previous) ImGui::SetCurrentContext(previous);
}

GuiSystem::~GuiSystem() {
    if (!context_->imgui) {
        delete context_;
        return;
    }
    ImGui::SetCurrentContext(context_->imgui);
    if (inPass_) ImGui::EndFrame();
    DropBackend();
    for (ImDrawListSplitter* s : context_->pass.spareSplitters) delete s;
    for (ImDrawListSplitter* s : context_->pass.splitters) delete s;
    ImGui::DestroyContext(context_->imgui);
    delete context_;
}

detail::GuiPass& GuiSystem::PassState() { return context_->pass; }

void GuiSystem::DropBackend() {
    if (!backendRenderer_ || !context_->imgui) return;
    if (listsRenderer_) listsStale_ = true;
    ImGui::SetCurrentContext(context_->imgui);
    ImGui_ImplSDLRenderer_Shutdown();
    backendRenderer_ = nullptr;
}

void GuiSystem::BeginFrame() { StartFrame(); }

void GuiSystem::StartFrame() {
    World* world = World::TryCurrent();
    const int64_t frame = world ? world->FrameCount() : passes_;
    if (frame == startedFrame_) return;
    startedFrame_ = frame;
    CreateContext();
    ImGui::SetCurrentContext(context_->imgui);
    if (inPass_) ImGui::EndFrame();  // a frame whose GUI pass never ran

    Graphics* graphics = world ? world->GetSubsystem<Graphics>() : nullptr;
    SDL_Renderer* renderer = graphics ? graphics->SdlRenderer() : nullptr;
    if (renderer != backendRenderer_) DropBackend();
    // The font's texture is made when a frame first draws something (see Draw); until
    // then the draw lists name none.
    if (backendRenderer_) ImGui_ImplSDLRenderer_NewFrame();
    listsRenderer_ = backendRenderer_;
    listsStale_ = false;

    ImGuiIO& io = ImGui::GetIO();
    const float width = static_cast<float>(graphics && graphics->PictureWidth() > 0 ? graphics->PictureWidth()
                                                                                     : Screen::Width());
    const float height = static_cast<float>(graphics && graphics->PictureHeight() > 0 ? graphics->PictureHeight()
                                                                                       : Screen::Height());
    io.DisplaySize = ImVec2(std::max(width, 1.0f), std::max(height, 1.0f));
    io.DeltaTime = std::max(world ? world->UnscaledDeltaTime() : 0.0f, 1e-4f);
    const Vector2 mouse = Input::MousePosition();
    io.MousePos = Input::MousePresent() ? ImVec2(mouse.x, io.DisplaySize.y - mouse.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
    const Vector2 wheel = Input::MouseScrollDelta();
    io.MouseWheel = wheel.y;
    io.MouseWheelH = -wheel.x;
    for (int k = 0; k < kKeyboardKeys; ++k) io.KeysDown[k] = Input::GetKey(static_cast<KeyCode>(k));
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.KeyCtrl = Input::GetKey(KeyCode::LeftCtrl) || Input::GetKey(KeyCode::RightCtrl);
    io.KeyAlt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    io.KeySuper = false;  // the key codes have no command keys
    const std::string typed = Input::TypedText();
    if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());

    ImGui::NewFrame();
    inPass_ = true;
    ++passes_;
    context_->pass.display = io.DisplaySize;
    detail::BeginPass(context_->pass);
}

// EndPass runs before Render because Render ends the ImGui frame, after which groups and windows
// left open could not be closed. With no frame open there is nothing to finish.
void GuiSystem::Gui() {
    if (!inPass_) return;
    ImGui::SetCurrentContext(context_->imgui);
    detail::EndPass(context_->pass);
    ImGui::Render();
    inPass_ = false;
}

void GuiSystem::Draw(SDL_Renderer& renderer) {
    if (!context_->imgui || inPass_) return;
    ImGui::SetCurrentContext(context_->imgui);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid || data->TotalVtxCount == 0) return;
    // Lists made for a renderer that has gone since name its textures: that frame is not drawn.
    if (listsStale_ || (listsRenderer_ && listsRenderer_ != &renderer)) return;
    if (!listsRenderer_) {
        DropBackend();
        if (!ImGui_ImplSDLRenderer_Init(&renderer)) return;
        backendRenderer_ = listsRenderer_ = &renderer;
        ImGui_ImplSDLRenderer_NewFrame();  // makes the font's texture
        // This frame's lists were made before the font had a texture: they draw with it now.
        const ImTextureID font = ImGui::GetIO().Fonts->TexID;
        for (int i = 0; i < data->CmdListsCount; ++i)
            for (ImDrawCmd& command : data->CmdLists[i]->CmdBuffer)
                if (!command.TextureId) command.TextureId = font;
    }
    ImGui_ImplSDLRenderer_RenderDrawData(data);
}

}  // namespace engine
