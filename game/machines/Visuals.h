#pragma once
// Components that only move pictures: a spring table's coils stretching between its two plates,
// a breathing scale (glows, fields), a scrolling strip (belts, water) and a weather emitter.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class SpringTable : public bb::Component {
    BB_COMPONENT(SpringTable)
public:
    static void Reflect(bb::TypeBuilder<SpringTable>& t);

    bb::Ref<bb::Transform> target1, target2;
    float parameter = 1;
    std::vector<bb::Ref<bb::Transform>> Loxos;  // the coils

    void Update() override;
};

class PingPongScale : public bb::Component {
    BB_COMPONENT(PingPongScale)
public:
    static void Reflect(bb::TypeBuilder<PingPongScale>& t);
    static constexpr int kLoops = 100;

    bb::Vec3 min{1, 1, 1}, max{1.2f, 1.2f, 1};
    float duration = 1;

    void Start() override;
};

class TilingMaterial3D : public bb::Component {
    BB_COMPONENT(TilingMaterial3D)
public:
    static void Reflect(bb::TypeBuilder<TilingMaterial3D>& t);

    bb::Vec2 Direction{1, 0};  // texture units per second
    float tile = 1;            // the picture repeats after this many world units
    bb::Vec2 offset;

    void Start() override;
    void Update() override;

private:
    bb::Vec3 origin_;
};

class ClimateController : public bb::Component {
    BB_COMPONENT(ClimateController)
public:
    static void Reflect(bb::TypeBuilder<ClimateController>& t);

    bb::Ref<bb::ParticleSystem> particle;
    std::string sound;        // named sound played when the weather starts
    float shapeScaleX = 20;   // width of the emitting strip
    int collidesWith = 0;     // layers the particles settle on

    void Start() override;
    void Update() override;
};

}  // namespace game
