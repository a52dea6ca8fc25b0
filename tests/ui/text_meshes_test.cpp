// Text meshes: measuring and wrapping (TextSize, ConstrainedTextMesh), typing into an
// editable text, and the records that address a widget or a scene renderer.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "support/library_fixture.h"
#include "ui/constrained_text_mesh.h"
#include "ui/editable_text_mesh.h"
#include "ui/ui_library.h"
#include "ui/ui_or_3d_text_mesh.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::InputEvent;
using engine::KeyCode;
using engine::TextMesh;

class TextMeshes : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterUiTypes(); }
    void SetUp() override {
        LibraryTest::SetUp();
        // The editable texts get their typing through this subsystem, so it must exist before a
        // test queues events.
        input = &world().AddSubsystem<engine::InputSystem>();
    }

    // A sign whose child "Label" holds the text mesh.
    TextMesh& MakeSign(const std::string& text = "") {
        SceneObject& sign = SceneObject::Create("Sign", true);
        SceneObject& label = SceneObject::Create("Label", true);
        label.GetTransform().SetParent(&sign.GetTransform());
        TextMesh& mesh = label.AddComponent<TextMesh>();
        mesh.text = text;
        return mesh;
    }
    // Works only for a mesh made by MakeSign, because it goes through the parent without checking
    // that there is one.
    static SceneObject& SignOf(TextMesh& mesh) { return mesh.GetTransform().Parent()->Owner(); }

    // One frame with these raw events.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        // Queued before the step, so all the events are handled within the same frame, in this
        // order.
        for (const InputEvent& e : events) input->Queue(e);
        StepFrames(1);
    }
    // Presses and releases a key (a frame each).
    void Press(KeyCode key) {
        // Down and up go into separate frames, so a second press of the same key counts as a new
        // one.
        Frame({InputEvent::KeyDown(key)});
        Frame({InputEvent::KeyUp(key)});
    }
    // Sends characters, not keys: "\b" and "\n" reach the field as part of the text, whereas Press
    // sends key events.
    void Type(const std::string& text) { Frame({InputEvent::Text(text)}); }

    engine::InputSystem* input = nullptr;
};

// --- measuring and wrapping ------------------------------------------------------------

TEST_F(TextMeshes, WidthsAddUpToTheRenderedWidthAndTheTextIsKept) {
    TextMesh& mesh = MakeSign("kept");
    TextSize sizer(mesh);
    EXPECT_EQ(mesh.text, "kept");
    ASSERT_EQ(sizer.LearnedWidths().size(), 2u) << "the space and 'a' at construction";
    EXPECT_GT(sizer.LearnedWidths().at(U' '), 0.0f);

    for (const char* text : {"a a", "Wide words here", "caf\xc3\xa9 au lait", "kept"}) {
        SCOPED_TRACE(text);
        const float measured = sizer.GetTextWidth(text);
        EXPECT_EQ(mesh.text, "kept") << "measuring gives the text back";
        // A second mesh that really holds the text gives the width to compare with, independent of
        // the sizer's sums.
        TextMesh& probe = MakeSign(text);
        EXPECT_NEAR(measured, probe.WorldBounds().Size().x, 1e-3f);
    }
    EXPECT_NEAR(sizer.Width(), mesh.WorldBounds().Size().x, 1e-3f);
    EXPECT_FLOAT_EQ(sizer.Height(), mesh.WorldBounds().Size().y);
    // The letter is two bytes in UTF-8, c3 a9, but is stored under its single code point, e9.
    EXPECT_EQ(sizer.LearnedWidths().count(U'\xe9'), 1u) << "widths are kept by code point";
}

TEST_F(TextMeshes, WidthsAreWorldUnits) {
    TextMesh& mesh = MakeSign();
    // Only the parent is scaled, so the doubled width shows that scales higher up are included.
    SignOf(mesh).GetTransform().LocalScale({2, 2, 2});
    TextMesh& plain = MakeSign();
    EXPECT_NEAR(TextSize(mesh).GetTextWidth("abc"), 2.0f * TextSize(plain).GetTextWidth("abc"), 1e-3f);
}

TEST_F(TextMeshes, TheWidthOfSeveralLinesIsThatOfTheLast) {
    TextSize sizer(MakeSign());
    EXPECT_FLOAT_EQ(sizer.GetTextWidth("a much longer first line\nab"), sizer.GetTextWidth("ab"));
    // The last line here is the empty one after the break, so the width is zero and not that of
    // "ab".
    EXPECT_FLOAT_EQ(sizer.GetTextWidth("ab\n"), 0.0f);
    EXPECT_FLOAT_EQ(sizer.GetTextWidth(""), 0.0f);
}

TEST_F(TextMeshes, WrapLineBreaksGreedilyAtSpaces) {
    TextMesh& mesh = MakeSign("kept");
    TextSize sizer(mesh);
    // The limits are built from measured widths, so the cases hold for whatever font is in use.
    // The added 0.01 is needed because a line must be strictly narrower than the limit.
    const float twoWords = sizer.GetTextWidth("aa bb");
    const float space = sizer.GetTextWidth(" ");
    struct Case {
        const char* line;
        float width;
        const char* expected;
    };
    // In "aa bb aa bb" the break replaces the space before the third word, yet the second line is
    // still measured as " aa bb". With room for two words only, that is too wide and breaks again;
    // with one more space of room it fits.
    const Case cases[] = {
        {"aa bb cc", twoWords + 0.01f, "aa bb\ncc"},          // the third word's space becomes the break
        {"aa bb cc", twoWords, "aa\nbb\ncc"},                 // a line must be narrower than the width
        {"aa bb cc", sizer.GetTextWidth("aa") + 0.01f, "aa\nbb\ncc"},
        {"aa bb aa bb", twoWords + 0.01f, "aa bb\naa\nbb"},  // a line's leading space counts towards it
        {"aa bb aa bb", twoWords + space + 0.01f, "aa bb\naa bb"},
        {"unbreakable", 0.05f, "unbreakable"},                 // a word wider than the width stays whole
        {"aa unbreakable bb", twoWords + 0.01f, "aa\nunbreakable\nbb"},
        {"aa bb cc", 0.0f, "aa bb cc"},                        // no width: unchanged
        {"aa bb cc", -1.0f, "aa bb cc"},
        {"", 5.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(sizer.WrapLine(c.line, c.width), c.expected);
    }
    EXPECT_EQ(mesh.text, "kept");
}

TEST_F(TextMeshes, ConstrainedTextWrapsOnlyWhatIsTooWide) {
    TextMesh& mesh = MakeSign();
    ConstrainedTextMesh& constrained = SignOf(mesh).AddComponent<ConstrainedTextMesh>();
    // The sizer exists as soon as the component is added, without a frame, so widths can be
    // measured right away.
    ASSERT_NE(constrained.Sizer(), nullptr);
    TextSize& sizer = *constrained.Sizer();

    // Exactly the text's width: the setter accepts this, although WrapLine would break a line that
    // is just as wide as its limit.
    constrained.targetWidth = sizer.GetTextWidth("aa bb cc");
    constrained.Text("aa bb cc");
    EXPECT_EQ(constrained.Text(), "aa bb cc") << "a text that fits (even exactly) is left alone";

    constrained.targetWidth = sizer.GetTextWidth("aa bb") + 0.01f;
    constrained.Text("aa bb cc");
    EXPECT_EQ(mesh.text, "aa bb\ncc");
    constrained.targetWidth = sizer.GetTextWidth("aa bb ") + 0.01f;
    // The last line, "aa bb aa", is too wide, so wrapping starts, and then it applies to the first
    // line as well: "aa bb aa bb" becomes "aa bb" twice.
    constrained.Text("aa bb aa bb\naa bb aa");
    EXPECT_EQ(mesh.text, "aa bb\naa bb\naa bb\naa") << "every line is wrapped";
    // The width of a text with several lines is that of its last, here "x". It fits, so the first
    // line stays too long.
    constrained.Text("aa bb cc dd\nx");
    EXPECT_EQ(mesh.text, "aa bb cc dd\nx") << "only the last line's width decides";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextMeshes, ConstrainedTextWithoutATextMeshLogsAndRemovesItself) {
    SceneObject& bare = SceneObject::Create("Bare sign", true);
    ConstrainedTextMesh& constrained = bare.AddComponent<ConstrainedTextMesh>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "No text mesh in children of Bare sign"));
    EXPECT_EQ(constrained.Text(), "");
    // The error appears as soon as the component is added, but the component itself can still be
    // called until a frame has run.
    StepFrames(1);
    EXPECT_EQ(bare.GetComponent<ConstrainedTextMesh>(), nullptr);
}

// --- typing ------------------------------------------------------------------------------

class Typing : public TextMeshes {
protected:
    void SetUp() override {
        TextMeshes::SetUp();
        mesh = &SceneObject::Create("Name", true).AddComponent<TextMesh>();
        field = &EditableTextMesh::Create(*mesh);
    }
    TextMesh* mesh = nullptr;
    EditableTextMesh* field = nullptr;
};

TEST_F(Typing, TheCursorKeysMoveWhereCharactersGo) {
    field->Active(true);
    Type("ab");
    Press(KeyCode::Left);
    // The cursor stood at 2 after "ab" and at 1 after Left, so "c" goes between the letters and
    // moves it back to 2.
    Type("c");
    EXPECT_EQ(mesh->text, "acb");
    EXPECT_EQ(field->InsertAt(), 2);

    Press(KeyCode::Home);
    Type("\b");
    EXPECT_EQ(mesh->text, "acb") << "backspace at the start changes nothing";
    Press(KeyCode::Left);
    EXPECT_EQ(field->InsertAt(), 0) << "the cursor stays inside the text";
    Press(KeyCode::Delete);
    EXPECT_EQ(mesh->text, "cb");
    Press(KeyCode::End);
    Press(KeyCode::Right);
    EXPECT_EQ(field->InsertAt(), 2);
    Press(KeyCode::Delete);
    EXPECT_EQ(mesh->text, "cb") << "delete at the end changes nothing";
    // From "cb" with the cursor at the end: "cbd", back to "cb", back to "c", then "ce" and the
    // tab and "f" after it.
    Type("d\b\be\tf");
    EXPECT_EQ(mesh->text, "ce\tf") << "backspaces in order with the typing; a tab is a character";
}

TEST_F(Typing, CharactersAreCodePoints) {
    field->Text("caf\xc3\xa9");
    field->Active(true);
    // The backspace must take away both bytes of the accented letter. The result has five bytes
    // but four characters, and the cursor counts characters.
    Type("\b\xc3\xa8");
    EXPECT_EQ(mesh->text, "caf\xc3\xa8");
    EXPECT_EQ(field->InsertAt(), 4);
}

TEST_F(Typing, TheTextIsCutToItsLongestLength) {
    field->maxLength = 3;
    field->Active(true);
    Type("abcd");
    EXPECT_EQ(mesh->text, "abc");
    Type("e");
    EXPECT_EQ(mesh->text, "abc");
}

TEST_F(Typing, ALineBreakConfirmsButTheFramesLaterCharactersStillCount) {
    field->Active(true);
    // The break itself is not inserted. It ends the editing, but "y" came in the same frame and is
    // still added.
    Type("x\ny");
    EXPECT_EQ(mesh->text, "xy");
    EXPECT_FALSE(field->Active());
    Type("z");
    EXPECT_EQ(mesh->text, "xy") << "an inactive field ignores typing";
}

TEST_F(Typing, ReturnConfirmsAndEscapeRestores) {
    field->Text("Ravi");
    field->Active(true);
    Type("X");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->Active());
    EXPECT_EQ(mesh->text, "RaviX") << "confirm keeps the text";

    // The field is inactive by now, but Escape still works and goes back to "Ravi", the text it
    // had when it was activated, undoing even a confirmed change.
    Press(KeyCode::Escape);
    EXPECT_EQ(mesh->text, "Ravi") << "escape on an inactive field restores the text of its activation";

    field->Text("Sunil");
    // The field is inactive, so this is ignored, and Escape then restores the text set just
    // before.
    Frame({InputEvent::Text("!")});
    Press(KeyCode::Escape);
    EXPECT_EQ(mesh->text, "Sunil") << "setting the text is what escape restores";

    // With this off, Escape neither ends the editing nor brings the old text back.
    field->escapable = false;
    field->Active(true);
    Type("?");
    Press(KeyCode::Escape);
    EXPECT_TRUE(field->Active());
    EXPECT_EQ(mesh->text, "Sunil?");
}

TEST_F(Typing, OnlyOneFieldIsActive) {
    TextMesh& other = SceneObject::Create("Team", true).AddComponent<TextMesh>();
    EditableTextMesh& second = EditableTextMesh::Create(other);
    field->Active(true);
    // Activating the second field deactivates the first, so the typing below reaches one text
    // only.
    second.Active(true);
    EXPECT_FALSE(field->Active());
    Type("q");
    EXPECT_EQ(other.text, "q");
    EXPECT_EQ(mesh->text, "");

    // Changed from its default to show that Create, when it returns the existing field, sets it to
    // true again.
    field->escapable = false;
    EXPECT_EQ(&EditableTextMesh::Create(*mesh), field) << "Create finds the field there is";
    EXPECT_TRUE(field->escapable);
}

TEST_F(Typing, WithoutATextMeshTheTextIsEmpty) {
    // Has no text mesh on its object: setting, typing and restoring all do nothing, and nothing is
    // logged.
    EditableTextMesh& loose = SceneObject::Create("Loose", true).AddComponent<EditableTextMesh>();
    loose.Text("ignored");
    EXPECT_EQ(loose.Text(), "");
    loose.Active(true);
    Type("a");
    Press(KeyCode::Escape);
    EXPECT_EQ(loose.Text(), "");
    EXPECT_TRUE(log.Lines().empty());
}

// --- widget or scene renderer ------------------------------------------------------------

TEST_F(TextMeshes, EitherSideTextWritesBothAndReadsTheWidgetFirst) {
    UIor3DText none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Text(), "");
    none.Text("nowhere");  // nothing to write to

    TextMesh& mesh = MakeSign("3D");
    // The widget comes first and the text mesh second, so with null in front every call falls to
    // the mesh.
    UIor3DText either{nullptr, &mesh};
    EXPECT_TRUE(either);
    EXPECT_EQ(either.Text(), "3D");
    either.Color(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(either.Color(), engine::Color(1, 0, 0, 1)) << "the text mesh's material colour";

    engine::Text& widget = SceneObject::Create("Widget", true).AddComponent<engine::Text>();
    widget.text = "UI";
    // The two now differ, "UI" against "3D", which shows that reading prefers the widget; writing
    // below sets both.
    either.uiText = &widget;
    EXPECT_EQ(either.Text(), "UI");
    either.Text("both");
    either.Color(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(mesh.text, "both");
    EXPECT_EQ(widget.text, "both");
    EXPECT_EQ(widget.color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(mesh.DrawnMaterial()->MainColor(), engine::Color(0, 1, 0, 1));
}

TEST_F(TextMeshes, AnEmptySpriteMakesTheImageTransparent) {
    engine::Texture texture("tile", 4, 4);
    engine::Sprite& sprite = engine::Sprite::Create(texture);
    engine::Image& image = SceneObject::Create("Picture", true).AddComponent<engine::Image>();
    engine::SpriteRenderer& renderer = SceneObject::Create("Board", true).AddComponent<engine::SpriteRenderer>();

    // Here the renderer comes first and the image second, the other way round from UIor3DText.
    UIor3DSprite onlyRenderer{&renderer, nullptr};
    onlyRenderer.SetSpriteNullable(&sprite);
    EXPECT_EQ(renderer.sprite.Get(), &sprite);
    EXPECT_EQ(onlyRenderer.Sprite(), &sprite);
    EXPECT_EQ(static_cast<engine::SpriteRenderer*>(onlyRenderer), &renderer);

    UIor3DSprite both{&renderer, &image};
    // With an image present this call changes the image alone, both its sprite and its colour.
    both.SetSpriteNullable(nullptr);
    EXPECT_EQ(image.sprite.Get(), nullptr);
    EXPECT_EQ(image.color, engine::Color(0, 0, 0, 0)) << "fully transparent";
    EXPECT_EQ(renderer.sprite.Get(), &sprite) << "with an image the renderer is left alone";
    both.SetSpriteNullable(&sprite);
    EXPECT_EQ(image.color, engine::Color::White());
    EXPECT_EQ(both.Sprite(), &sprite);

    // Unlike SetSpriteNullable, this setter writes to both sides, so the renderer loses its sprite
    // as well.
    both.Sprite(nullptr);
    EXPECT_EQ(image.sprite.Get(), nullptr);
    EXPECT_EQ(renderer.sprite.Get(), nullptr);
    EXPECT_EQ(static_cast<engine::Image*>(both), &image);
}

}  // namespace
}  // namespace velmora
