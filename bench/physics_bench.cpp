// A physics step of the engine (placements pushed to Bullet, the step, bodies written
// back, contacts compared and reported) against a bare Bullet world stepping the same
// bodies: eight balls resting and rolling on a ground box.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/assets/resources.h"

namespace {

using namespace engine;

constexpr int kBodies = 8;
constexpr float kStep = 0.02f;

// Balls stand in rows of four, 1.5 apart, the second row one unit higher: ball 5 starts at (1.5,
// 1.5, 0), exactly one diameter above ball 1. The lower row, at 0.5, just touches the ground's
// top.
Vector3 Start(int i) { return {static_cast<float>(i % 4) * 1.5f, 0.5f + static_cast<float>(i / 4), 0.0f}; }
Vector3 Spin(int i) { return {0.5f * static_cast<float>(i), 0.0f, 1.0f}; }

void BM_EnginePhysicsStep(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles the iteration
    // count, so each call sets up its types and world again.
    Registry::Reset();
    RegisterEngineTypes();
    World world;
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().Position({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {100, 1, 100};
    for (int i = 0; i < kBodies; ++i) {
        SceneObject& ball = SceneObject::Create("Ball");
        ball.GetTransform().Position(Start(i));
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        ball.AddComponent<RigidBody>().Velocity(Spin(i));
    }
    PhysicsSystem& physics = world.AddSubsystem<PhysicsSystem>();
    // Two simulated seconds run untimed, so that the first drops and collisions stay out of the
    // figure.
    for (int i = 0; i < 100; ++i) physics.PhysicsStep(kStep);
    for (auto _ : state) physics.PhysicsStep(kStep);
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet takes half extents, so this is the same 100 × 1 × 100 box, its top at y = 0.
    btBoxShape groundShape(btVector3(50, 0.5f, 50));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> balls;
    for (int i = 0; i < kBodies; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ballShape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        Vector3 p = Start(i), v = Spin(i);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        // Without this, balls at rest would fall asleep and the timed steps would grow cheaper.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setDamping(0.0f, 0.05f);
        // The sweep applies only to a ball moving more than 0.5 in one step, which is 25 units a
        // second at 0.02.
        body->setCcdMotionThreshold(0.5f);  // continuous collision, as the engine sets it
        body->setCcdSweptSphereRadius(0.4f);
        world.addRigidBody(body.get());
        balls.push_back(std::move(body));
    }
    // With zero substeps allowed, Bullet advances by exactly the time given, one step a call, with
    // no accumulator or interpolation.
    for (int i = 0; i < 100; ++i) world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
    // The balls and the ground are destroyed before the world, which was declared earlier, so they
    // must leave it first.
    for (auto& b : balls) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BM_BareBulletStep);

}  // namespace

BENCHMARK_MAIN();
