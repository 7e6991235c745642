/*
 * Answers the scripted driver's "vehicles" query with a JSON snapshot of the registered vehicles.
 * QueryVehicles walks the registry's list and calls Vehicle for each live entry, which gathers
 * state from the vehicle's object and its children. The walk reads state and changes nothing in
 * the vehicles.
 */
#include "game/vehicles/VehicleDriver.h"

#include "engine/core/GameObject.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/figures/Unit.h"
#include "game/vehicles/ActivityDriving.h"
#include "game/vehicles/DrivingController.h"
#include "game/vehicles/LandVehicle.h"
#include "game/vehicles/PopupAvtivityDriving.h"
#include "game/vehicles/SaucerBeam.h"
#include "game/vehicles/SeatDrive.h"
#include "game/vehicles/VehicleRegistry.h"

namespace game {

namespace {
bb::Json Vehicle(const DrivingController& v) {
    const bb::Rigidbody2D* body = v.MainBody();
    // A vehicle without a main body reports its transform's position, with zero velocity and
    // rotation.
    const bb::Vec2 pos = body ? body->position() : v.transform().position().xy();
    const bb::Vec2 vel = body ? body->velocity() : bb::Vec2{};
    bb::Json seated = bb::Json::array(), blocked = bb::Json::array(), motors = bb::Json::array();
    bb::Json seats = bb::Json::array();
    for (const SeatDrive* seat : v.gameObject()->GetComponentsInChildren<SeatDrive>(true)) {
        const bb::Vec3 at = seat->transform().position();
        // Each seat adds a position here, but an empty seat adds nothing to seated or blocked.
        // With three seats and a rider only in the third, seated has one entry, so its indexes do
        // not match those of seats.
        seats.push_back({at.x, at.y});
        if (const Unit* rider = seat->Rider())
            seated.push_back(rider->id);
        else if (const Unit* u = seat->unit.Get())
            blocked.push_back(u->id);
    }
    for (const LandVehicle* land : v.gameObject()->GetComponentsInChildren<LandVehicle>(true))
        for (const bb::Ref<bb::WheelJoint2D>& ref : land->wheelJoint2s)
            if (const bb::WheelJoint2D* j = ref.Get())
                motors.push_back({{"on", j->useMotor()}, {"speed", j->motor().motorSpeed}});
    // The sum of the beams' list sizes. A collider destroyed since the beam's last prune is still
    // counted.
    int caught = 0;
    for (const SaucerBeam* beam : v.gameObject()->GetComponentsInChildren<SaucerBeam>(true))
        caught += static_cast<int>(beam->collidersStay.size());
    const ActivityDriving* activity = v.gameObject()->GetComponent<ActivityDriving>();
    const PopupAvtivityDriving* popup = PopupAvtivityDriving::Instance();
    // The popup value is true only if the vehicle's own object carries the very ActivityDriving
    // the popup holds; a vehicle without one reports false.
    return {{"codeName", v.CodeName},
            {"name", v.gameObject()->name},
            {"engineOn", v.IsActive},
            {"moving", v.IsMoving},
            {"pos", {pos.x, pos.y}},
            {"velocity", {vel.x, vel.y}},
            {"rotation", body ? body->rotation() : 0.0f},
            {"seats", seats},
            {"seated", seated},
            {"blocked", blocked},
            {"motors", motors},
            {"caught", caught},
            {"popup", popup && activity && popup->activityDriving.Get() == activity}};
}
}  // namespace

bb::Json QueryVehicles() {
    bb::Json out = bb::Json::array();
    VehicleRegistry* registry = VehicleRegistry::Instance();
    // Without a registry the answer is an empty array, not null, so a script can iterate over it
    // either way.
    if (!registry) return out;
    // Vehicles already on their way out are skipped, although the list may still hold them.
    for (const bb::Ref<DrivingController>& ref : registry->Drivings())
        if (const DrivingController* v = ref.Get(); v && !v->gameObject()->IsDestroying())
            out.push_back(Vehicle(*v));
    return out;
}

void RegisterVehicleDriver(bb::ScriptDriver& driver) {
    driver.AddQuery("vehicles", [](bb::GameHost&) { return QueryVehicles(); });
}

}  // namespace game
