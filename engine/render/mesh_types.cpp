/*
 * Describes the mesh, text, animator and debug line types to the reflection system. Each chain
 * ties a type to a string name, its base and chosen members, given as member pointers. The strings
 * are separate from the C++ identifiers, so renaming a member leaves its registered name as it
 * was.
 */
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/debug.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

void RegisterMeshTypes() {
    // Only the two public data members are registered; the vertex, triangle and other arrays are
    // private and are not described here.
    Reflect<Mesh>("Mesh").Base<Object>().Field("bounds", &Mesh::bounds).Field("transient", &Mesh::transient);
    ReflectComponent<MeshFilter>("MeshFilter").Base<Component>().Field("mesh", &MeshFilter::mesh);
    // Adds no fields of its own: the remembered id of the last reported mesh is run-time state.
    ReflectComponent<MeshRenderer>("MeshRenderer").Base<Renderer>();
    // Values are listed by hand, so a new enumerator needs its own entry here.
    ReflectEnum<TextAnchor>("TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    ReflectEnum<TextAlignment>("TextAlignment")
        .Value("Left", TextAlignment::Left)
        .Value("Center", TextAlignment::Center)
        .Value("Right", TextAlignment::Right);
    ReflectEnum<FontStyle>("FontStyle").Value("Normal", FontStyle::Normal).Value("Bold", FontStyle::Bold);
    ReflectComponent<TextMesh>("TextMesh")
        .Base<Renderer>()
        .Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("tabSize", &TextMesh::tabSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("fontStyle", &TextMesh::fontStyle)
        .Field("font", &TextMesh::font)
        .Field("color", &TextMesh::color)
        .Field("richText", &TextMesh::richText);
    // Methods are registered by bare member pointer; overloading one would make its pointer
    // ambiguous.
    ReflectComponent<Animator>("Animator")
        .Base<SwitchableComponent>()
        .Field("speed", &Animator::speed)
        .Method("Play", &Animator::Play)
        .Method("Stop", &Animator::Stop)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
    // Registered like Mesh, as a plain Object and not as a component.
    Reflect<DebugLines>("DebugLines").Base<Object>();
}

}  // namespace engine
