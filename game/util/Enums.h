#pragma once
// The data enums stored and exchanged by constant name (config assets, the player record, store
// keys, animation layers). Names and values are part of the data format: never renumber them.
#include "game/util/EnumNames.h"

namespace game {

// clang-format off

// How long a catalogue entry stays owned; NONE never expires.
#define GAME_TYPE_TIME_HSD(X) \
    X(NONE, 99999999) X(WEEK, 7) X(TWO_WEEK, 14) X(MONTH, 30) X(YEAR, 360)
GAME_NAMED_ENUM(TypeTimeHSD, int, GAME_TYPE_TIME_HSD)

// Catalogue category: one titled grid of the sandbox screen, and a library key of the player.
#define GAME_TYPE_MOD(X) \
    X(LIVING, 0)      X(MONSTER, 1)     X(STABBING, 2)      X(BLUNT, 3)        X(SLASHING, 4) \
    X(FIREARMS, 5)    X(THROWING, 6)    X(ENERGY, 7)        X(EXPLOSIVES, 8)   X(TRAPS, 9)    \
    X(ARMOR, 10)      X(BUILDS, 11)     X(OTHERS, 12)       X(CLOTHES, 13)     X(MACHINE, 14) \
    X(LIGHT, 15)      X(SYRINGES, 16)   X(LAND_VEHICLE, 17) X(AIR_VEHICLE, 18) X(TOY, 19)     \
    X(HOUSE, 20)      X(CUSTOMIZES, 21) X(NEW, 22)          X(ROPE, -1)        X(POWER, -2)
GAME_NAMED_ENUM(TypeMod, int, GAME_TYPE_MOD)

// Catalogue tab, and the spawn kind the touch layer acts on.
#define GAME_TAB_TYPE(X) \
    X(NONE, 0)     X(UNIT, 1)     X(MELEE, 2)    X(RANGE, 3)     X(BOMB, 4)    \
    X(DRIVING, 5)  X(MATERIAL, 6) X(ROPE, 7)     X(POWER, 8)     X(CLOTHES, 9) \
    X(MACHINE, 10) X(SYRINGE, 11) X(HOUSE, 12)   X(TOY, 13)      X(CUSTOMIZES, 14)
GAME_NAMED_ENUM(TabType, int, GAME_TAB_TYPE)

// Hardness of a breakable mesh and cutting power of a blow: a blow cuts a mesh of at most its own value.
#define GAME_MESH_MATERIAL(X) \
    X(NONE, 0) X(WOODS, 1) X(PLASTIC, 2) X(FLESH, 3) X(BRICK, 4) X(METAL, 5)
GAME_NAMED_ENUM(MeshMaterial, int, GAME_MESH_MATERIAL)

#define GAME_COLLIDER_TYPE(X) \
    X(BOX, 0) X(CIRCLE, 1) X(AUTO, 2)
GAME_NAMED_ENUM(ColliderType, int, GAME_COLLIDER_TYPE)

// Per-figure parameters of a mod setup.
#define GAME_TYPE_PARAMETER(X) \
    X(DAMAGE, 0) X(RANGE, 1) X(UNIT_HP, 2) X(MOVESPEED, 3) X(ATK_IN_AWAKE, 4)
GAME_NAMED_ENUM(TypeParameter, int, GAME_TYPE_PARAMETER)

// Skill parameters of a punch setup.
#define GAME_TYPE_PARAMETER_SKILL(X) \
    X(VOLLUM, 0)       X(MIN_ANGLE, 10)     X(MAX_ANGLE, 20) X(DELAY_FIRST, 30) \
    X(RANDOM_RATE, 40) X(DMG_HIT_EXTRA, 50) X(ATK_INTERVAL, 60)
GAME_NAMED_ENUM(TypeParameterSkill, int, GAME_TYPE_PARAMETER_SKILL)

// When an effect fires relative to an attack.
#define GAME_TRIGGER_POINT(X) \
    X(INSTANT, 0)           X(BEFORE_ATTACK, 1)     X(AFTER_ATTACK, 2)     X(BEFORE_DEALDAMAGE, 3) \
    X(AFTER_DEALDAMAGE, 4)  X(BEFORE_TAKEDAMAGE, 5) X(AFTER_TAKEDAMAGE, 6)
GAME_NAMED_ENUM(TriggerPoint, int, GAME_TRIGGER_POINT)

// State of a timed package.
#define GAME_BUNDL_STATE(X) \
    X(Running, 0) X(Complete, 1) X(Finish, 2)
GAME_NAMED_ENUM(BundlState, int, GAME_BUNDL_STATE)

// Store keys of the generic save operations (the key is the constant's name).
#define GAME_SAVE_GAME_PROPS(X) \
    X(GAMERDATA, 10) X(PLAYERDATA, 20)
GAME_NAMED_ENUM(SaveGameProps, int, GAME_SAVE_GAME_PROPS)

// Store keys of the first-use guides (the key is the constant's name).
#define GAME_RAW_SAVE_GAME_KEY(X) \
    X(TUTORIAL_BEGIN, 10) X(TUTORIAL_UNIT, 20) X(TUTORIAL_WEAPON, 30) X(TUTORIAL_BEGIN_VER, 40) \
    X(TUTORIAL_ITEM_VER, 50)
GAME_NAMED_ENUM(RawSaveGameKey, int, GAME_RAW_SAVE_GAME_KEY)

// Hand poses; each name is also the name of a layer of the figure's animation set.
#define GAME_ANIM_WEAPONS(X) \
    X(NONE, 0)          X(PunchArmL, 1)     X(ChoppingArmL, 2)   X(HandGunArmL, 3)  X(PiercingArmL, 4) \
    X(StabbingArmL, 5)  X(ThrowingArmL, 6)  X(PunchArmR, 7)      X(ChoppingArmR, 8) X(HandGunArmR, 9)  \
    X(PiercingArmR, 10) X(StabbingArmR, 11) X(ThrowingArmR, 12)  X(SimplifyAttack, 13)                 \
    X(TwoHandDemo, 14)  X(MagicR, 15)       X(MagicL, 16)        X(SnowmanAtkR, 17)
GAME_NAMED_ENUM(AnimWeapons, int, GAME_ANIM_WEAPONS)

// Which object catalogue serves a lookup (NONE: the general one only).
#define GAME_TYPE_RESOURCE_OBJ(X) \
    X(NONE, 0) X(VFX, 1) X(PROJECTILE, 2) X(ITEM, 3) X(CUSTOMIZES, 4)
GAME_NAMED_ENUM(TypeResourceObj, int, GAME_TYPE_RESOURCE_OBJ)

// Which sprite catalogue serves a lookup (NONE: the all-sprites one only).
#define GAME_TYPE_RESOURCE_SPRITE(X) \
    X(NONE, 0) X(ICON, 1) X(CLOTHES, 2)
GAME_NAMED_ENUM(TypeResourceSprite, int, GAME_TYPE_RESOURCE_SPRITE)

// clang-format on

}  // namespace game
