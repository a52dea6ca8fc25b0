/*
 * Registers the types that describe deliveries and hits with the reflection registry: their enums,
 * the plain data classes and the components that hold them. Value enums come first, then
 * BallForce, then Pitch and Hit, which name it as their base. Types with a registration function
 * of their own are brought in by calling it, so one call to RegisterDeliveryTypes covers the whole
 * group.
 */
#include "core/annotations.h"
#include "core/serialization_attributes.h"
#include "engine/core/scene_object.h"
#include "game/ball.h"
#include "game/ball_force.h"
#include "game/hit_data.h"
#include "game/on_hit_by_ball_animate.h"
#include "game/person_message_handler.h"
#include "game/pitch_data.h"

namespace cricket {

void RegisterDeliveryTypes() {
    using H = HitData::HitType;
    // The registered name carries the enclosing class with a dot, as for the other nested types
    // here. The value names are strings of their own and do not follow a renamed enumerator.
    engine::ReflectEnum<H>("HitData.HitType")
        .Value("sixRightBack", H::sixRightBack)
        .Value("sixLeftBack", H::sixLeftBack)
        .Value("sixRightFront", H::sixRightFront)
        .Value("sixLeftFront", H::sixLeftFront)
        .Value("fourRightWall", H::fourRightWall)
        .Value("fourLeftWall", H::fourLeftWall)
        .Value("threeRight", H::threeRight)
        .Value("threeLeft", H::threeLeft)
        .Value("twoRightFielder", H::twoRightFielder)
        .Value("twoLeftFielder", H::twoLeftFielder)
        .Value("outLeft", H::outLeft)
        .Value("outRight", H::outRight)
        .Value("outRight2", H::outRight2)
        .Value("outLeft2", H::outLeft2)
        .Value("NONE", H::NONE);
    engine::ReflectEnum<Pitch::StrikeType>("Pitch.StrikeType")
        .Value("Either", Pitch::StrikeType::Either)
        .Value("Left", Pitch::StrikeType::Left)
        .Value("Right", Pitch::StrikeType::Right);
    // Annotate belongs to the Field just before it in the chain, so simming and stopsim are the
    // two marked as not serialized. A field inserted between a Field and its Annotate would take
    // over the mark.
    engine::Reflect<BallForce>("BallForce")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("name", &BallForce::name)
        .Field("simulate", &BallForce::simulate)
        .Field("ballOrigin", &BallForce::ballOrigin)
        .Field("ballVelocity", &BallForce::ballVelocity)
        .Field("ballForce", &BallForce::ballForce)
        .Field("simming", &BallForce::simming)
        .Annotate(velmora::NonSerializedAttribute{})
        .Field("stopsim", &BallForce::stopsim)
        .Annotate(velmora::NonSerializedAttribute{})
        .Method("Simulate", &BallForce::Simulate);
    engine::Reflect<Pitch::StrikeTime>("Pitch.StrikeTime")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("time", &Pitch::StrikeTime::time)
        .Field("onInputType", &Pitch::StrikeTime::onInputType)
        .Field("hitType", &Pitch::StrikeTime::hitType);
    // BallForce's fields are not repeated, as Base names the class they come from. The DisplayIf
    // on hitsWicketAtTime refers to hitsWicket by its registered name, so the two strings have to
    // be changed together.
    engine::Reflect<Pitch>("Pitch")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Base<BallForce>()
        .Field("strikeTimes", &Pitch::strikeTimes)
        .Field("pitchStartTime", &Pitch::pitchStartTime, engine::Access::NonPublic)
        .Field("hitsWicket", &Pitch::hitsWicket)
        .Field("hitsWicketAtTime", &Pitch::hitsWicketAtTime)
        .Annotate(velmora::DisplayIf("hitsWicket", true));
    // Registers no fields beyond those of its base.
    engine::Reflect<Hit>("Hit").TypeAnnotate(velmora::SerializableAttribute{}).Base<BallForce>();
    engine::ReflectComponent<HitData>("HitData")
        .Base<engine::Script>()
        .StaticField("single", &HitData::single)
        .Field("ballTemplate", &HitData::ballTemplate)
        .Field("nothing", &HitData::nothing)
        .Field("hits", &HitData::hits)
        .Method("SimulateAll", &HitData::SimulateAll);
    RegisterBallType();
    RegisterPersonMessageHandlerType();
    RegisterOnHitByBallAnimateType();
    engine::ReflectComponent<PitchData>("PitchData").Base<engine::Script>().Field("pitches", &PitchData::pitches);
}

}  // namespace cricket
