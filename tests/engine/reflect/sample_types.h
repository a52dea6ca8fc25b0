#pragma once
// Classes and enums the reflection tests register: a three-level hierarchy whose reflected
// base sits at a non-zero offset inside the derived object (so a missing pointer adjustment
// shows), an unrelated class, annotations and an enum with an 8-bit underlying type.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/reflect.h"

namespace engine::reflect_test {

struct ReadOnlyMark {};
struct SerializableMark {};
struct Tooltip {
    std::string text;
};

// Not reflected: only there to move Thing away from the start of Team.
struct Tagged {
    virtual ~Tagged() = default;
    std::int64_t tag = 7;
};

class Thing {
public:
    virtual ~Thing() = default;
    virtual int Grow(int by) = 0;
    int Id() const { return id; }
    virtual std::string Describe() const { return "thing " + name; }
    int Health() const { return health_; }
    void SetHealth(int health) { health_ = health; }

    std::string name = "thing";
    int id = 0;
    inline static int made = 0;

private:
    int health_ = 100;
};

class Team : public Tagged, public Thing {
public:
    int Grow(int by) override {
        count += by;
        return count;
    }
    std::string Describe() const override { return "team " + name; }
    int Strength() const { return strength_; }
    void SetStrength(int strength) { strength_ = strength; }
    float Scale(float factor, int times) const { return rating * factor * static_cast<float>(times); }
    std::string Greet(std::string_view who) const { return "hello " + std::string(who); }
    void Fail() { throw std::runtime_error("the callee failed"); }
    int Health() const { return 2 * Thing::Health(); }

    int count = 0;
    float rating = 1.5f;
    const int limit = 11;
    std::vector<int> scores;
    inline static int instances = 0;

private:
    friend void RegisterSampleTypes();
    int strength_ = 3;
    std::string secret_ = "hidden";
};

class Squad : public Team {
public:
    int Grow(int by) override {
        extra += 2 * by;
        return extra;
    }
    int extra = 0;
};

struct Bowl {
    int overs = 0;
    virtual ~Bowl() = default;
};

enum class Side : std::int8_t { Either = 0, Left = 1, Right = 2 };

inline void RegisterSampleTypes() {
    Reflect<Thing>("Thing")
        .TypeAnnotate(SerializableMark{})
        .Field("name", &Thing::name)
        .Field("id", &Thing::id)
        .StaticField("made", &Thing::made)
        .Property("Health", &Thing::Health, &Thing::SetHealth)
        .Method("Grow", &Thing::Grow)
        .Abstract()
        .Method("Id", &Thing::Id)
        .Method("Describe", &Thing::Describe);
    Reflect<Team>("Team")
        .Annotate(Tooltip{"a side"})
        .Base<Thing>()
        .Field("count", &Team::count)
        .Annotate(Tooltip{"runs"})
        .Field("rating", &Team::rating)
        .Field("limit", &Team::limit)
        .Annotate(ReadOnlyMark{})
        .Field("scores", &Team::scores)
        .Field("secret_", &Team::secret_, Access::NonPublic)
        .StaticField("instances", &Team::instances)
        .Property("Strength", &Team::Strength, &Team::SetStrength)
        .Property("Health", &Team::Health)
        .Method("Grow", &Team::Grow)
        .Method("Describe", &Team::Describe)
        .Method("Scale", &Team::Scale)
        .Method("Greet", &Team::Greet)
        .Method("Fail", &Team::Fail);
    Reflect<Squad>("Squad").Base<Team>().Field("extra", &Squad::extra).Method("Grow", &Squad::Grow);
    Reflect<Bowl>("Bowl").Field("overs", &Bowl::overs);
    ReflectEnum<Side>("StrikeType").Value("Either", Side::Either).Value("Left", Side::Left).Value("Right", Side::Right);
}

// The message of the E that fn throws; "(nothing thrown)" when it returns.
template<class E, class F>
std::string ErrorOf(F&& fn) {
    try {
        fn();
    } catch (const E& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// Every reflection test starts from an empty registry with the sample types registered.
class ReflectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::Reset();
        RegisterSampleTypes();
    }
    void TearDown() override { Registry::Reset(); }
};

}  // namespace engine::reflect_test
