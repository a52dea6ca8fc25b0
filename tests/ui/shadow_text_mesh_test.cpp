/*
 * Exercises a component that keeps the text of its own object's widget equal to that of a target
 * text. The fixture builds a target showing "12" and a second object with an empty text and the
 * component. The tests change the target, its text or the copy between frames and check what the
 * copy shows, since copying takes place only while frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/library_fixture.h"
#include "ui/shadow_text_mesh.h"
#include "ui/ui_library.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Text;

// The pointers refer to objects owned by the scene, so none of them may be used after its object
// is destroyed.
class ShadowText : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterUiTypes(); }
    void SetUp() override {
        LibraryTest::SetUp();
        striker = &MakeText("Striker", "12");
        SceneObject& copyObject = SceneObject::Create("Shadow", true);
        copy = &copyObject.AddComponent<Text>();
        shadow = &copyObject.AddComponent<ShadowTextMesh>();
        shadow->shadowTarget = striker;
    }
    Text& MakeText(const char* name, const char* text) {
        Text& t = SceneObject::Create(name, true).AddComponent<Text>();
        t.text = text;
        return t;
    }

    Text* striker = nullptr;
    Text* copy = nullptr;
    ShadowTextMesh* shadow = nullptr;
};

TEST_F(ShadowText, FollowsItsTargetFromTheNextFrame) {
    // Setting the target in SetUp copies nothing by itself; the text arrives with the first frame.
    EXPECT_EQ(copy->text, "");
    StepFrames(1);
    EXPECT_EQ(copy->text, "12");
    striker->text = "16";
    EXPECT_EQ(copy->text, "12");
    StepFrames(1);
    EXPECT_EQ(copy->text, "16");
}

TEST_F(ShadowText, WithoutATargetTheCopyKeepsItsLastText) {
    StepFrames(1);
    // The target's text changes after it is detached, so a copy that still followed it would show
    // "13".
    shadow->shadowTarget = nullptr;
    striker->text = "13";
    StepFrames(3);
    EXPECT_EQ(copy->text, "12");

    shadow->shadowTarget = striker;
    StepFrames(1);
    ASSERT_EQ(copy->text, "13");
    engine::Destroy(striker->Owner());  // a destroyed target reads as none
    StepFrames(3);
    EXPECT_EQ(copy->text, "13");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ShadowText, RepointingCopiesOnlyADifferentText) {
    struct Case {
        const char* targetText;
        const char* shownAfter;
    };
    // The copy's own text is overwritten in between, so that a copy made anyway would show.
    for (const Case& c : {Case{"12", "stale"}, Case{"40", "40"}}) {
        SCOPED_TRACE(c.targetText);
        SceneObject& echo = SceneObject::Create("Echo", true);
        Text& echoText = echo.AddComponent<Text>();
        ShadowTextMesh& echoShadow = echo.AddComponent<ShadowTextMesh>();
        echoShadow.shadowTarget = striker;
        StepFrames(1);
        ASSERT_EQ(echoText.text, "12");
        // The component compares the target's text with the one it copied last, not with what the
        // widget shows. After "12" was copied, a new target that also says "12" leaves "stale"
        // standing, while "40" differs and is copied.
        echoText.text = "stale";
        echoShadow.shadowTarget = &MakeText("NonStriker", c.targetText);
        EXPECT_EQ(echoText.text, "stale");
        StepFrames(1);
        EXPECT_EQ(echoText.text, c.shownAfter);
    }
}

TEST_F(ShadowText, ObjectWithoutATextWidgetIsReported) {
    SceneObject& bare = SceneObject::Create("Bare", true);
    bare.AddComponent<ShadowTextMesh>().shadowTarget = striker;
    StepFrames(2);
    // The message names the object, and the target keeps its text although there is nowhere to
    // copy it.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ShadowTextMesh on 'Bare' has no Text widget to show the copy"));
    EXPECT_EQ(striker->text, "12");
}

TEST_F(ShadowText, TargetIsSetFromSceneData) {
    // The text has the id "runs" and the component refers to it by that id, so the reference must
    // be resolved across two objects of the file.
    world().SetBuildList({{"Board", WriteFile("board.json", R"({"objects": [
        {"name": "Runs", "rect": {}, "components": [{"type": "Text", "id": "runs", "fields": {"text": "7"}}]},
        {"name": "Echo", "rect": {}, "components": [{"type": "Text"},
            {"type": "ShadowTextMesh", "fields": {"shadowTarget": {"ref": "runs"}}}]}]})")}});
    world().RequestSceneLoad(0);
    // The requested load has to take place before the new component can make its first copy, so
    // one frame is not relied on.
    StepFrames(2);
    SceneObject* made = SceneObject::Find("Echo");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Text>()->text, "7");
}

}  // namespace
}  // namespace velmora
