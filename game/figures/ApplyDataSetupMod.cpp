/*
 * Swaps the base textures of a figure's body parts for the pictures stored under a mod's id. Setup
 * finds the mod in the game manager's cache, matches entries to parts by codename and restarts a
 * mesh only when its texture changes. ScaleTextureOf goes through the same lookup, so a scale is
 * reported only for an entry that also holds a picture. IdMod has to be set before either is
 * called.
 */
#include "game/figures/ApplyDataSetupMod.h"

#include "game/figures/BodyParts.h"
#include "game/figures/MeshCanBreak.h"
#include "game/resources/GameResources.h"
#include "game/save/DataSetupMod.h"
#include "game/save/GameManager.h"

namespace game {

namespace {

const ChildDataMod* PictureEntry(const DataSetupMod* setup, std::string_view codename) {
    if (!setup) return nullptr;
    const ChildDataMod* entry = setup->bodyparts.Find(std::string(codename));
    return entry && !entry->TextureRes.InformationInBytes.empty() ? entry : nullptr;
}

}  // namespace

void ApplyDataSetupMod::Reflect(bb::TypeBuilder<ApplyDataSetupMod>& t) {
    t.Field("IdMod", &ApplyDataSetupMod::IdMod).Method("Setup", &ApplyDataSetupMod::Setup);
}

// The result points into the cache, so it holds only while that entry stays there.
const DataSetupMod* ApplyDataSetupMod::dataMod() const {
    GameManager* game = GameManager::Instance();
    if (!game || IdMod.empty()) return nullptr;
    auto it = game->SetupDataCache.find(IdMod);
    return it != game->SetupDataCache.end() ? &it->second : nullptr;
}

void ApplyDataSetupMod::Setup(ActivityUnit* /*activityUnit*/) {
    const DataSetupMod* setup = dataMod();
    GameResources* resources = GameResources::Current();
    for (BodyParts* part : gameObject()->GetComponentsInChildren<BodyParts>()) {
        MeshCanBreak* mesh = part->meshBreak.Get();
        if (!mesh) mesh = part->GetComponent<MeshCanBreak>();
        if (!mesh) continue;
        // The template's own picture, kept for a copy that comes back from the pool for another mod.
        auto original = templatePictures_.try_emplace(mesh, mesh->baseTexture).first->second;
        std::shared_ptr<bb::Texture> picture;
        // Decoded once per stored picture record: a second figure of the same mod decodes nothing.
        if (const ChildDataMod* entry = PictureEntry(setup, part->Codename); entry && resources)
            picture = resources->pictures().GetInGameTexture(&entry->TextureRes);
        // try_emplace kept the first texture seen on this mesh, so a picture set by an earlier
        // Setup never becomes the fallback.
        std::shared_ptr<bb::Texture> wanted = picture ? picture : original;
        if (!wanted || wanted == mesh->baseTexture) continue;
        mesh->baseTexture = std::move(wanted);
        mesh->Begin();
    }
}

std::optional<float> ApplyDataSetupMod::ScaleTextureOf(std::string_view codename) const {
    const ChildDataMod* entry = PictureEntry(dataMod(), codename);
    // A scale of zero or less counts as not given.
    if (!entry || entry->ScaleTexture <= 0) return std::nullopt;
    return entry->ScaleTexture;
}

}  // namespace game
