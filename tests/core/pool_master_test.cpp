/*
 * Checks how PoolMaster and Pooler hand out and take back copies of a template object. With
 * pooling on, destroying a copy parks it inactive and a later request returns the same copy; with
 * pooling off, each request makes a copy and each destruction is real. The fixture builds a "Ball"
 * template whose Farewell script counts BeforeDestroy messages. PoolMaster::poolingActive is
 * static: tests that need pooling turn it on, and the first test relies on its being off at the
 * start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pool_master.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Quaternion;
using engine::Vector3;

// Counts the "BeforeDestroy" messages its object receives.
struct Farewell : engine::Script {
    // Shared by all copies, so it still counts after an object is gone and has to be reset before
    // each test.
    static inline int heard = 0;
    void BeforeDestroy() { ++heard; }
};

class Pooling : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        engine::ReflectComponent<Farewell>("Farewell").Base<engine::Script>().Method("BeforeDestroy", &Farewell::BeforeDestroy);
    }
    void SetUp() override {
        LibraryTest::SetUp();
        Farewell::heard = 0;
        auto& object = SceneObject::Create("Ball");
        object.AddComponent<Farewell>();
        // The template itself is never handed out; `templ` only identifies it, and Get returns
        // copies.
        templ = &object.AddComponent<Pooler>();
    }
    Pooler* Get(Vector3 at = {}) { return PoolMaster::GetOne(templ, at, Quaternion::Identity()); }

    Pooler* templ = nullptr;
};

TEST_F(Pooling, WithPoolingOffEveryRequestCopiesAndEveryDestructionDestroys) {
    Pooler* a = Get();
    Pooler* b = Get();
    EXPECT_NE(a, b);
    EXPECT_NE(a, templ);
    EXPECT_EQ(PoolMaster::TemplateCount(), 0u);
    // The Ref is taken before the destruction so that it can show when the object is gone. The
    // message is heard during the call, but the object disappears only once a frame has been
    // stepped.
    engine::Ref<SceneObject> gone = &a->Owner();
    PoolMaster::Destroy(&a->Owner());
    EXPECT_EQ(Farewell::heard, 1);
    StepFrames(1);
    EXPECT_FALSE(gone);
}

TEST_F(Pooling, ParkedCopyIsHandedOutAgainAtTheNewPlace) {
    PoolMaster::poolingActive = true;
    Pooler* a = Get({1, 0, 0});
    // Parking sends BeforeDestroy although the object lives on, so a script must be ready to be
    // used again after that message.
    PoolMaster::Destroy(&a->Owner());
    EXPECT_TRUE(a->isAvailable);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(Farewell::heard, 1);
    StepFrames(1);
    Pooler* again = Get({0, 7, 0});
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->isAvailable);
    EXPECT_TRUE(again->IsActive());
    EXPECT_TRUE(again->Owner().ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), Vector3(0, 7, 0));
}

TEST_F(Pooling, CopyThatStartsInactiveComesBackInactive) {
    PoolMaster::poolingActive = true;
    Pooler* a = Get();
    // The flag is set on the copy, not on the template, and reuse follows the copy's own value. A
    // caller that gets such a copy must activate it.
    a->startsInactive = true;
    PoolMaster::Destroy(a);
    EXPECT_EQ(Get(), a);
    EXPECT_FALSE(a->Owner().ActiveSelf());
}

TEST_F(Pooling, CopiesAreAppendedAndHandedOutInCreationOrder) {
    PoolMaster::poolingActive = true;
    Pooler* a = Get();
    Pooler* b = Get();
    Pooler* c = Get();
    EXPECT_EQ(PoolMaster::CopiesOf(*templ), (std::vector<Pooler*>{a, b, c}));
    // Returned in the order c, a, b but handed out as a, b, c: the first free copy in the list is
    // taken, not the one parked last. The size stays 3 because no new copy was needed.
    PoolMaster::Destroy(c);
    PoolMaster::Destroy(a);
    PoolMaster::Destroy(b);
    EXPECT_EQ(Get(), a);
    EXPECT_EQ(Get(), b);
    EXPECT_EQ(Get(), c);
    EXPECT_EQ(PoolMaster::CopiesOf(*templ).size(), 3u);
}

TEST_F(Pooling, DestroyOfNothingIsANullReference) {
    EXPECT_THROW(PoolMaster::Destroy(nullptr), engine::NullReference);
    SceneObject& object = SceneObject::Create("Short");
    // The id is kept because the reference is no longer valid after the frame. The lookup then
    // finds nothing, and its result is refused like a plain null.
    engine::ObjectId id = object.InstanceId();
    engine::Destroy(object);
    StepFrames(1);
    EXPECT_THROW(PoolMaster::Destroy(engine::Object::Find(id)), engine::NullReference);
    EXPECT_NO_THROW(PoolMaster::Destroy(nullptr, 1.0f)) << "the delayed form never raises";
}

TEST_F(Pooling, DelayedDestruction) {
    SceneObject& now = SceneObject::Create("Now");
    engine::Ref<SceneObject> nowRef = &now;
    PoolMaster::Destroy(&now, 0.0f);
    EXPECT_TRUE(now.IsBeingDestroyed()) << "a time of 0 destroys during the call";

    SceneObject& later = SceneObject::Create("Later");
    engine::Ref<SceneObject> laterRef = &later;
    // Due after 2 seconds, but deactivated after 1. The further 2 seconds bring the total to 3,
    // well past the due time, so the object survives only because the timer was cancelled.
    PoolMaster::Destroy(&later, 2.0f);
    StepSeconds(1.0f);
    later.SetActive(false);
    StepSeconds(2.0f);
    EXPECT_TRUE(laterRef) << "deactivation cancels the pending destruction";
    EXPECT_FALSE(nowRef);

    SceneObject& timed = SceneObject::Create("Timed");
    engine::Ref<SceneObject> timedRef = &timed;
    PoolMaster::Destroy(&timed, 0.5f);
    // 0.4 seconds is still short of the 0.5 limit, and another 0.2 passes it.
    StepSeconds(0.4f);
    EXPECT_TRUE(timedRef);
    StepSeconds(0.2f);
    EXPECT_FALSE(timedRef);
}

TEST_F(Pooling, DestroyingAComponentRemovesOnlyItAfterTheMessage) {
    SceneObject& object = templ->Owner();
    PoolMaster::Destroy(object.GetComponent<Farewell>());
    EXPECT_EQ(Farewell::heard, 1);
    StepFrames(1);
    EXPECT_EQ(object.GetComponent<Farewell>(), nullptr);
    EXPECT_NE(object.GetComponent<Pooler>(), nullptr);
}

TEST_F(Pooling, InstantiateGoesThroughThePool) {
    PoolMaster::poolingActive = true;
    SceneObject* copy = Pooler::Instantiate(&templ->Owner());
    ASSERT_NE(copy, nullptr);
    PoolMaster::Destroy(copy);
    // Asks through a component of the template this time. The parked copy is reused, and the
    // result is the matching component on that copy.
    Farewell* again = Pooler::Instantiate(templ->Owner().GetComponent<Farewell>());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->Owner(), copy);
}

TEST_F(Pooling, InstantiateThroughAGeneralTypeStillPools) {
    PoolMaster::poolingActive = true;
    // The static type says only Object, so the pool has to be found from the object's real type. A
    // plain copy would not appear in CopiesOf.
    const engine::Object* asObject = &templ->Owner();
    auto* copy = dynamic_cast<SceneObject*>(Pooler::Instantiate(asObject));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PoolMaster::CopiesOf(*templ), (std::vector<Pooler*>{copy->GetComponent<Pooler>()}));
}

TEST_F(Pooling, InstantiateWithoutPoolerIsAPlainCopy) {
    PoolMaster::poolingActive = true;
    SceneObject& plain = SceneObject::Create("Plain");
    plain.AddComponent<Farewell>();
    SceneObject* copy = Pooler::Instantiate(&plain, Vector3(0, 2, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &plain);
    EXPECT_NE(copy->GetComponent<Farewell>(), nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(0, 2, 0));
    // Without a Pooler the object is not recorded as a template, even with pooling on.
    EXPECT_EQ(PoolMaster::TemplateCount(), 0u);
}

TEST_F(Pooling, DestroyAfterTimeComponentRemovesItsObject) {
    SceneObject& object = SceneObject::Create("Popup");
    object.AddComponent<DestroyAfterTime>().time = 0.0f;  // acts at once when enabled
    engine::Ref<SceneObject> ref = &object;
    StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Pooling, DelayedDestructionsSurviveASceneLoad) {
    world().SetBuildList({{"Empty", WriteFile("empty.json", R"({"objects": []})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    SceneObject& kept = SceneObject::Create("Kept");
    kept.KeepAcrossLoads();
    engine::Ref<SceneObject> ref = &kept;
    PoolMaster::Destroy(&kept, 1.0f);
    // The load happens while the half second is stepped, and `kept` outlives it. The timer has to
    // outlive it too: 0.5 + 0.7 = 1.2 seconds passes the limit of 1 only if the time before the
    // load still counts.
    world().RequestSceneLoad(0);
    StepSeconds(0.5f);
    EXPECT_TRUE(ref);
    StepSeconds(0.7f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace velmora
