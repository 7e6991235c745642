#pragma once
// Every code name the shipped config assets (assets/Config/*.json) use, grouped by catalogue
// category. This is the one list: templates, icons and sounds are made under these names, and the
// config asset test checks the assets against it. The catalogue lists only entries whose behaviour
// is built (an empty category waits for its feature); content issues fill these lists in as they
// build them. Change an asset and this file together.
#include <array>
#include <span>
#include <string_view>

#include "game/util/Enums.h"

namespace game::catalogue {

using Names = std::span<const std::string_view>;

// ---- Figures (spawn kind UNIT) ----
inline constexpr std::string_view kLiving[] = {"Human", "Soldier", "Doctor", "Ninja", "Robot", "WoodenDummy", "Kid"};
inline constexpr std::string_view kMonster[] = {"Zombie", "Skeleton", "Giant"};
// Figures of this release, shown again on top of the UNIT tab.
inline constexpr std::string_view kNew[] = {"Ninja", "Robot", "Kid"};

// ---- Melee (MELEE tab) ----
inline constexpr std::string_view kStabbing[] = {"Knife", "Trident"};
inline constexpr std::string_view kBlunt[] = {"BaseballBat"};
inline constexpr std::string_view kSlashing[] = {"Sword", "Axe", "Chainsaw", "Katana"};

// ---- Ranged (RANGE tab) ----
inline constexpr std::string_view kFirearms[] = {"Glock", "M4A1", "Remington870", "M40S", "AK47", "Minigun"};
inline constexpr std::string_view kEnergy[] = {"LaserPistol", "Flamethrower", "SonicBlaster", "FireStaff", "IceStaff"};
inline constexpr std::string_view kThrowing[] = {"Crossbow", "ThrowingKnife", "Javelin", "GrenadeLauncher", "HomingRocket"};

// ---- Bombs (BOMB tab) ----
inline constexpr std::string_view kExplosives[] = {"Grenade", "FireBomb", "FreezeBomb", "BlackHoleBomb", "TornadoBomb", "SnowBomb", "ZombieBomb", "AntiOrganicBomb"};
inline constexpr std::string_view kTraps[] = {"ClusterBomb", "ThornBomb", "CrawlingMine", "ItemBomb", "RandomBox", "Spikes", "FireCharge", "FreezeCharge", "BurningZone", "GunDrone", "BomberDrone", "UFO"};

// ---- Vehicles (DRIVING tab) ----
inline constexpr std::string_view kLandVehicle[] = {"Car", "PickupTruck", "Motorcycle", "Tank"};
inline constexpr std::string_view kAirVehicle[] = {"Helicopter", "FlyingSaucer"};

// ---- Materials (MATERIAL tab) ----
inline constexpr std::string_view kBuilds[] = {"BeamShort", "Beam", "BeamLong", "Plate", "PlateWide", "BlockWheel", "HingeBlock", "BuildPlatform", "WoodenBox", "PlasticBarrel", "BrickBlock", "MetalBeam", "ConcreteBlock", "WoodenPlank", "IceBlock", "GlassPane"};
inline constexpr std::string_view kOthers[] = {"WoodenTable"};

// ---- Clothes (CLOTHES tab) ----
inline constexpr std::string_view kClothes[] = {"ClothesPolice", "ClothesChef", "ClothesSporty"};
inline constexpr std::string_view kArmor[] = {"ArmorKnight", "ArmorRiot"};

// ---- Machines (MACHINE tab) ----
inline constexpr std::string_view kMachine[] = {"RocketBooster", "Cannon", "TeslaCoil", "TeslaMech", "Turret", "Hwacha", "Hwasong", "SpringTable"};
inline constexpr std::string_view kLight[] = {"Lamp", "NeonLight", "Door", "OverclockField", "GravityGun", "ResizeGun"};

// ---- Syringes (SYRINGE tab) ----
inline constexpr std::string_view kSyringes[] = {"AcidSyringe", "HeartSyringe", "HeavySyringe", "WeightlessSyringe", "ZombieSyringe", "SuperSyringe"};

// ---- Toys (TOY tab) ----
inline constexpr std::string_view kToy[] = {"Ball", "BeachBall", "RubberDuck", "ToyBlock", "TeddyBear"};

// ---- Utility panel ----
inline constexpr std::string_view kRope[] = {"Rope", "SpringLink", "Rod"};
inline constexpr std::string_view kPower[] = {"PowerWire", "Battery", "TimerSwitch"};
inline constexpr std::string_view kHouse[] = {"WoodenShed", "BrickHouse", "Watchtower"};

struct CategoryNames {
    TypeMod category;
    Names names;  // in display order
};

// The categories of the memory table ("MemoryItem"), in its order.
inline constexpr CategoryNames kCategories[] = {
    {TypeMod::NEW, kNew},
    {TypeMod::LIVING, kLiving},
    {TypeMod::MONSTER, kMonster},
    {TypeMod::STABBING, kStabbing},
    {TypeMod::BLUNT, kBlunt},
    {TypeMod::SLASHING, kSlashing},
    {TypeMod::FIREARMS, kFirearms},
    {TypeMod::ENERGY, kEnergy},
    {TypeMod::THROWING, kThrowing},
    {TypeMod::EXPLOSIVES, kExplosives},
    {TypeMod::TRAPS, kTraps},
    {TypeMod::ARMOR, kArmor},
    {TypeMod::BUILDS, kBuilds},
    {TypeMod::OTHERS, kOthers},
    {TypeMod::CLOTHES, kClothes},
    {TypeMod::MACHINE, kMachine},
    {TypeMod::LIGHT, kLight},
    {TypeMod::SYRINGES, kSyringes},
    {TypeMod::LAND_VEHICLE, kLandVehicle},
    {TypeMod::AIR_VEHICLE, kAirVehicle},
    {TypeMod::TOY, kToy},
    {TypeMod::ROPE, kRope},
    {TypeMod::POWER, kPower},
    {TypeMod::HOUSE, kHouse},
};

// Entries that are not listed until owned: they arrive through daily rewards and time packages.
inline constexpr std::string_view kRewardOnly[] = {"Kid", "Giant", "Trident", "BaseballBat", "Chainsaw", "Katana", "Crossbow", "WoodenPlank", "IceBlock", "GlassPane", "WoodenTable"};

// Time packages ("TimePackages").
inline constexpr std::string_view kTimePackages[] = {"StarterPack", "WarriorPack"};

// Coin records ("CurrencyInUnit"); kNormalCurrency serves figures without their own.
inline constexpr std::string_view kNormalCurrency = "Normal";
inline constexpr std::string_view kCurrencyFigures[] = {"Soldier", "Robot",    "WoodenDummy",
                                                        "Zombie",  "Skeleton", "Giant"};

// ---- Creator ----
// Figure templates the creator offers; each has a setup asset of its name and an "Icon" + name picture.
inline constexpr std::string_view kModTemplates[] = {"Human", "Zombie", "Robot"};
// Body parts of a figure template (keys of a setup's "bodyparts").
inline constexpr std::string_view kBodyParts[] = {"Head",      "Body",      "BodyDown",  "UpperArmR", "LowerArmR",
                                                  "HandR",     "UpperArmL", "LowerArmL", "HandL",     "UpperLegR",
                                                  "LowerLegR", "FootR",     "UpperLegL", "LowerLegL", "FootL"};
// Pictures of the texture table besides the template icons.
inline constexpr std::string_view kIconCustomizesDefault = "IconCustomizesDefault";

// ---- Customize parts ("CustomizeConfigs", resource kind CUSTOMIZES) ----
inline constexpr std::string_view kCustomizeAreas[] = {"HEAD", "HAND", "LEG"};
inline constexpr std::string_view kCustomizeHead[] = {"HeadCat", "HeadKnight", "HeadPumpkin", "HeadRobot",
                                                      "HeadViking"};
inline constexpr std::string_view kCustomizeHand[] = {"HandBoxingGlove", "HandRobot", "HandClaw", "HandHook",
                                                      "HandMace"};
inline constexpr std::string_view kCustomizeLeg[] = {"LegRobot", "LegSpring", "LegSneaker", "LegBoot", "LegFlipper"};

}  // namespace game::catalogue
